// The services as the loading scene brings them up: the settings file, the remote address and analytics file
// of the run, and a remote value that changes how a game starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIInput.h"
#include "game/ads/AdsManager.h"
#include "game/loading/GameScene.h"
#include "game/loading/SceneLoading.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/GameSettings.h"
#include "game/services/LocalHttpServer.h"
#include "game/stages/GameStagesController.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

TEST(ServicesStartupTest, AFetchBeforeTheAnnouncementSteersTheGameAndEventsReachTheRunsFile) {
    const fs::path dir = fs::temp_directory_path() / ("hideaway-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Outside the block below, so the engine and its manager are gone before the server stops.
    testing::LocalHttpServer server(R"({"level_wheel":false})");
    {
        // Opened before the engine exists, on the test's own directory, where the store file is
        // also looked for at the end.
        engine::PlayerPrefs::open(dir);
        engine::PlayerPrefs::setInt(SceneLoading::PrefGdprAccepted, 1);
        engine::Random::initState(11);
        engine::Engine engine;
        GameSceneSettings settings;
        settings.assetsDir = fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
        // The shipped settings carry no address, so the one given for this run is what makes a
        // fetch happen.
        settings.remoteConfigUrl = server.Url();
        settings.analyticsFile = dir / "events.jsonl";
        settings.adsPolicy = AdPolicy::Unfilled;
        engine.loadScene("Loading", [&](engine::Scene& scene) { BuildLoadingScene(scene, settings); });
        // Real time for the worker between the frames of the two-second loading screen.
        for (int i = 0; i < 2000 && engine.activeScene().name() != "Game"; ++i) {
            engine.tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        ASSERT_EQ(engine.activeScene().name(), "Game");
        // The game scene has only just become active; a few frames pass before its singletons are
        // looked up.
        engine.tickFrames(3, 1.0f / 60.0f);
        ASSERT_NE(CloudServicesManager::Instance(), nullptr);
        // Remote, not Ready, shows that the fetch came in before the announcement; a later one
        // would wait for the next launch.
        EXPECT_EQ(CloudServicesManager::Instance()->CurrentState(), CloudServicesManager::State::Remote);
        ASSERT_NE(PublisherSettings::Instance(), nullptr);
        EXPECT_FALSE(PublisherSettings::Instance()->Settings().ads.rewardedAdUnit.empty());
        EXPECT_TRUE(AdsManager::Instance()->Network().BannerVisible());

        engine::UIInput::current().click("Start Button");
        engine.tickFrames(2, 1.0f / 60.0f);
        EXPECT_EQ(GameStagesController::Instance()->CurrentStage(), Stages::Roll)
            << "the remote switch turned the location wheel off";
        EXPECT_TRUE(fs::exists(dir / "remote_config.json"));
        engine::PlayerPrefs::close();
    }
    EXPECT_EQ(Analytics::Sink(), nullptr) << "the sink leaves with the services";
    // Read after the engine and the sink are gone, so nothing is still writing to the file. The
    // first line must be the game start, ahead of any other event.
    std::ifstream in(dir / "events.jsonl");
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find(R"("event":"Start_Game")"), std::string::npos) << first;
    engine::Application::clearReachabilityOverride();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hideaway
