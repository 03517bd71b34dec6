#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "game/levels/Level.h"
#include "game/progression/LevelChanger.h"

namespace hideaway::testing {

// A level that is nothing but its Level component, for driving the level changer without building levels.
inline LevelTemplate EmptyLevelTemplate(std::string id) {
    LevelTemplate t;
    t.id = id;
    t.name = id;
    t.Spawn = [id](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::Engine::get().createObject("Level " + id, parent);
        root.addComponent<Level>();
        return root;
    };
    return t;
}

// The persistent store opened in a fresh folder of the running test's own, closed and removed at the end.
class ScopedPrefsDir {
public:
    explicit ScopedPrefsDir(const std::string& prefix)
        : dir_(std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(dir_);
        engine::PlayerPrefs::open(dir_);
    }
    ~ScopedPrefsDir() {
        engine::PlayerPrefs::close();
        std::filesystem::remove_all(dir_);
    }
    ScopedPrefsDir(const ScopedPrefsDir&) = delete;
    ScopedPrefsDir& operator=(const ScopedPrefsDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace hideaway::testing
