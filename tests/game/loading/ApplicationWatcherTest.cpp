#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/loading/ApplicationWatcher.h"

namespace hideaway {
namespace {

TEST(ApplicationWatcherTest, SavesTheStoreWhenTheAppMayStop) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hideaway-watch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::PlayerPrefs::open(dir);
    engine::Engine engine;
    engine.createObject("Watcher").addComponent<ApplicationWatcher>();
    EXPECT_TRUE(ApplicationWatcher::ScreenNeverSleeps());

    const int before = engine::PlayerPrefs::saveCount();
    engine::Application::notifyFocus(true);
    engine::Application::notifyPause(false);
    EXPECT_EQ(engine::PlayerPrefs::saveCount(), before) << "gaining focus or resuming saves nothing";
    engine::PlayerPrefs::setInt("Keys", 4);
    engine::Application::notifyFocus(false);
    engine::Application::notifyPause(true);
    engine::Application::notifyQuit();
    EXPECT_EQ(engine::PlayerPrefs::saveCount(), before + 3);
    engine::PlayerPrefs::close();
    engine::PlayerPrefs::open(dir);
    EXPECT_EQ(engine::PlayerPrefs::getInt("Keys"), 4);
    engine::PlayerPrefs::close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hideaway
