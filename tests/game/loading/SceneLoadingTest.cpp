/*
 * Drives the loading screen frame by frame, from the consent question to the active game scene.
 * Nothing advances on its own: engine.tick moves time on by a sixtieth of a second, and the tests
 * count those frames. The stored consent decides the path, so it has to be set before the loading
 * object is made. The game scene itself is reduced to three steps that create one object each.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIInput.h"
#include "game/loading/SceneLoading.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        // The running test's name is part of the path, so each test starts with an empty store and
        // thus without stored consent.
        dir = fs::temp_directory_path() / ("hideaway-loading-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
    }
    // The body runs before the members are destroyed, so the store is closed while the engine
    // still exists.
    ~SceneLoadingTest() override {
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }

    SceneLoading& MakeLoading() {
        // Hands over a function that builds the steps, not the steps themselves. Both lambdas
        // capture the fixture, which outlives them because it owns the engine.
        return SceneLoading::Create([this] {
            SceneLoading::SceneSteps steps;
            for (int i = 0; i < 3; ++i)
                steps.push_back([this](engine::Scene&) { engine.createObject("game part"); });
            return steps;
        });
    }
    // Frames until the game scene is active, or -1.
    int FramesUntilGame(int limit) {
        for (int i = 0; i < limit; ++i) {
            engine.tick(1.0f / 60.0f);
            if (engine.activeScene().name() == "Game") return i + 1;
        }
        return -1;
    }

    fs::path dir;
    engine::Engine engine;
};

TEST_F(SceneLoadingTest, FirstLaunchAsksForConsentAndLoadsNothingUntilAccepted) {
    MakeLoading();
    // 300 frames are 5 seconds, well past the minimum loading time, so only the missing consent
    // can be holding the game back.
    EXPECT_EQ(FramesUntilGame(300), -1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::getInt("gdprAccepted", -1), 0);
    EXPECT_NE(engine::UIInput::find("Consent Popup"), nullptr);
    ASSERT_TRUE(engine::UIInput::current().click("Accept Button"));
    EXPECT_GT(FramesUntilGame(600), 0);
    EXPECT_EQ(engine::PlayerPrefs::getInt("gdprAccepted"), 1);
    EXPECT_NE(engine.find("game part"), nullptr);
    EXPECT_EQ(engine.find("Loading Screen"), nullptr);
}

TEST_F(SceneLoadingTest, AcceptedConsentLoadsAtOnceButNotFasterThanTheMinimumTime) {
    engine::PlayerPrefs::setInt(SceneLoading::PrefGdprAccepted, 1);
    SceneLoading& loading = MakeLoading();
    // A Ref turns false once the bar is destroyed with its scene, which the loop checks before
    // each read.
    engine::Ref<engine::Slider> bar = loading.progressBar;
    int announced = -1;
    int frame = 0;
    // The lambda reads frame by reference, which is why the counter is declared outside the loop.
    auto s = SceneLoading::EventSceneLoaded.subscribe([&] { announced = frame; });
    float highest = 0.0f;
    int frames = -1;
    for (frame = 1; frame <= 600; ++frame) {
        engine.tick(1.0f / 60.0f);
        if (bar) highest = std::max(highest, bar->value());
        if (engine.activeScene().name() == "Game") {
            frames = frame;
            break;
        }
    }
    // 0.3 s of waiting, then more than 2 s of counted frame time.
    EXPECT_GT(frames, static_cast<int>((0.3f + 2.0f) * 60.0f));
    EXPECT_EQ(announced, frames) << "announced in the frame the scene is allowed to activate";
    EXPECT_LE(highest, 0.83f + 1e-4f) << "the bar never fills";
    EXPECT_GT(highest, 0.8f);
}

}  // namespace
}  // namespace hideaway
