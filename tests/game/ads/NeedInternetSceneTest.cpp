// The offline allowance in the real game scene: once it is used up, the start button says why it refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/common/GameCounter.h"
#include "game/loading/GameScene.h"
#include "game/stages/GameStagesController.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// Runs the full scene with the network reported as unreachable from the start, on a preference
// store of its own.
class NeedInternetSceneTest : public ::testing::Test {
protected:
    NeedInternetSceneTest() {
        dir = fs::temp_directory_path() / ("hideaway-need-internet-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        // A fixed seed makes the scene's random choices repeat from run to run.
        engine::Random::initState(5);
        engine::Application::overrideReachability(engine::NetworkReachability::NotReachable);
    }
    ~NeedInternetSceneTest() override {
        engine::Application::clearReachabilityOverride();
        // The fixture does not own the checker, so it is torn down by hand here, while the store
        // is still open.
        InternetConnectionChecker::DestroyForTests();
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }
    // Kept out of the constructor so that a test can prepare the checker and the stored count
    // before the scene is built.
    void Load() {
        GameSceneSettings settings;
        settings.assetsDir = fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
        engine.loadScene("Game", [&](engine::Scene& scene) { BuildGameScene(scene, settings); });
        engine.tickFrames(2, 1.0f / 60.0f);
    }

    fs::path dir;
    engine::Engine engine;
};

TEST_F(NeedInternetSceneTest, TheStartPressAfterThreeOfflineGamesShowsTheNeedInternetNotice) {
    // The connection went missing when no game had been played; three have been played since.
    InternetConnectionChecker::Init();
    // This check has to come before the count is written. It is made with no games stored, so the
    // 3 written next stands for three games since the connection was lost.
    ASSERT_TRUE(InternetConnectionChecker::Instance()->IsInternetAvailable());
    engine::PlayerPrefs::setInt(GameCounter::PrefPlayedGameCount, 3);
    Load();
    ASSERT_EQ(GameStagesController::Instance()->CurrentStage(), Stages::Menu);
    engine::LogCapture log;
    engine::UIInput::current().click("Start Button");
    // Half a second gives a start time to show itself, so still being in the menu means it was
    // refused.
    engine.tickFrames(30, 1.0f / 60.0f);

    EXPECT_EQ(GameStagesController::Instance()->CurrentStage(), Stages::Menu) << "no game starts";
    // The count shows that the launch was asked for; the lookup below shows that a notice actually
    // answered it.
    EXPECT_EQ(PopupLauncher::Instance()->LaunchCount("NeedInternet"), 1);
    const engine::RectTransform* notice = engine::UIInput::find("Need Internet Notice");
    ASSERT_NE(notice, nullptr) << "a notice is registered under the name the checker launches";
    EXPECT_TRUE(notice->gameObject().activeInHierarchy()) << "and it is on screen";
    EXPECT_TRUE(log.contains("No network connection"));
}

}  // namespace
}  // namespace hideaway
