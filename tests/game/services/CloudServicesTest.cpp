/*
 * Runs the cloud services manager in a live engine against a loopback HTTP server and checks the
 * state it reaches, the values RemoteValue then gives and whether analytics events get through.
 * The fixture gives a test its own directory, a fixed network reachability and a counting sink,
 * and undoes the process-wide settings afterwards. Tests tick the engine until a condition holds,
 * because the check and the fetch finish outside the test's thread. The store file carries a fetch
 * from one manager to the next within a test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/loading/SceneLoading.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/LocalHttpServer.h"
#include "game/services/RemoteValue.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;
using State = CloudServicesManager::State;

struct CountingSink : AnalyticsSink {
    int events = 0;
    void Write(const AnalyticsEvent&) override { ++events; }
};

// The remote document of these tests: one value per kind that matters, and one of the wrong kind.
constexpr const char* RemoteBody =
    R"({"time_for_hide":12.5,"level_wheel":false,"games_without_internet":"three",)"
    R"("level_reward_win":{"Rewards":[1,2,3]}})";

class CloudServicesTest : public ::testing::Test {
protected:
    CloudServicesTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir =
            fs::temp_directory_path() / ("hideaway-cloud-" + std::to_string(::getpid()) + "-" + test->name());
        // A reused process id can meet an old directory, and a store file left in it would be
        // activated as an earlier launch's fetch.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Analytics::SetSink(sink);
    }
    ~CloudServicesTest() override {
        Analytics::SetSink(nullptr);
        engine::Application::clearReachabilityOverride();
        fs::remove_all(dir);
    }

    // Managers set up within one test share the store file, so a second one sees what the first
    // one saved. The dependency check stays at its default unless the test replaces it.
    CloudServicesSetup Setup(std::string url) {
        CloudServicesSetup setup;
        setup.enabled = true;
        setup.remoteConfigUrl = std::move(url);
        setup.fetchTimeoutSeconds = 5.0f;
        setup.storeFile = dir / "remote_config.json";
        return setup;
    }
    // A dependency check that answers only when the test lets it.
    std::function<DependencyStatus()> HeldCheck(DependencyStatus status) {
        // A promise hands out its future once, so this can be called once per test. The shared
        // future makes the lambda copyable, which std::function requires.
        auto answer = checkGate.get_future().share();
        return [answer, status] {
            // The limit keeps a test that returns early, with the gate still shut, from blocking
            // the worker for good; after ten seconds the status is returned anyway.
            answer.wait_for(std::chrono::seconds(10));
            return status;
        };
    }
    template <typename Condition>
    static bool TickUntil(engine::Engine& engine, Condition condition) {
        // The sleeps add up to at least 10 seconds of real time (5000 x 2 ms) for the worker and
        // the server, while the engine sees about 83 seconds (5000 / 60). The condition is tested
        // after a tick, so at least one frame runs even if it already holds.
        for (int frame = 0; frame < 5000; ++frame) {
            engine.tick(1.0f / 60.0f);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static CloudServicesManager& Create(engine::Engine& engine, CloudServicesSetup setup) {
        return engine.createObject("Cloud Services").addComponent<CloudServicesManager>(std::move(setup));
    }
    // Shows which source is in effect: 30 is the built-in value and 12.5 the one in RemoteBody.
    static float HideTime() {
        return RemoteValue::GetFloat(RemoteKeys::TimeForHide, DefaultRemoteConfigValues::TimeHideStage);
    }

    fs::path dir;
    std::shared_ptr<CountingSink> sink = std::make_shared<CountingSink>();
    std::promise<void> checkGate;
};

TEST_F(CloudServicesTest, StartingThenReadyThenRemoteValuesOnceTheFetchIsIn) {
    testing::LocalHttpServer server(RemoteBody);
    ASSERT_TRUE(server.Running());
    // Declared after the server and so destroyed before it: the manager is gone before the server
    // thread is joined.
    engine::Engine engine;
    CloudServicesSetup setup = Setup(server.Url());
    setup.dependencyCheck = HeldCheck(DependencyStatus::Available);
    CloudServicesManager& cloud = Create(engine, std::move(setup));

    // The gate is still shut, so the state after this frame does not depend on how fast the worker
    // runs.
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(cloud.CurrentState(), State::Starting);
    EXPECT_FALSE(cloud.ReadyToUse());
    AnalyticsEvents::StartGame();
    EXPECT_EQ(sink->events, 0) << "nothing is logged before the services are up";
    EXPECT_FLOAT_EQ(HideTime(), 30.0f);

    checkGate.set_value();
    ASSERT_TRUE(TickUntil(engine, [&] { return cloud.FirstFetchHandled(); }));
    EXPECT_EQ(cloud.CurrentState(), State::Remote);
    EXPECT_EQ(server.Requests(), 1);
    AnalyticsEvents::StartGame();
    EXPECT_EQ(sink->events, 1);
    EXPECT_FLOAT_EQ(HideTime(), 12.5f);
    EXPECT_FALSE(RemoteValue::GetBool(RemoteKeys::LevelWheel, DefaultRemoteConfigValues::UseWheel));
    EXPECT_EQ(RemoteValue::GetString(RemoteKeys::LevelRewardWin, DefaultRemoteConfigValues::EndLvlRewardWin),
              R"({"Rewards":[1,2,3]})")
        << "an object value is read as its JSON text";

    engine::LogCapture log;
    EXPECT_EQ(RemoteValue::GetInt(RemoteKeys::GamesWithoutInternet,
                                  DefaultRemoteConfigValues::GamesWithoutInternet),
              3)
        << "a value of the wrong kind gives the built-in default";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("games_without_internet"));
}

TEST_F(CloudServicesTest, AFailedCheckKeepsTheBuiltInValuesAndLogsNoAnalytics) {
    testing::LocalHttpServer server(RemoteBody);
    engine::Engine engine;
    engine::LogCapture log;
    CloudServicesSetup setup = Setup(server.Url());
    setup.dependencyCheck = [] { return DependencyStatus::UnavailableMissing; };
    CloudServicesManager& cloud = Create(engine, std::move(setup));
    ASSERT_TRUE(TickUntil(engine, [&] { return cloud.CurrentState() != State::Starting; }));
    engine.tick(1.0f / 60.0f);  // the worker's lines reach the log on the main thread
    EXPECT_EQ(cloud.CurrentState(), State::Failed);
    EXPECT_TRUE(log.contains("UnavailableMissing"));
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    AnalyticsEvents::LevelStart(AnalyticsEvents::Role::Stuff);
    EXPECT_EQ(sink->events, 0);
    EXPECT_FLOAT_EQ(HideTime(), 30.0f);
    EXPECT_EQ(server.Requests(), 0) << "no fetch without the services";
}

// Each way a fetch can fail leaves the services ready (analytics logged) on the built-in values.
TEST_F(CloudServicesTest, AFailedFetchLeavesTheServicesReadyOnBuiltInValues) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool offline;
        const char* logged;
    };
    // The deep body is 40 nested arrays, past the limit of 32; it is no object either, yet the
    // depth message is the one expected. The large body is 1,048,586 spaces, ten bytes over 1 MiB.
    const Case cases[] = {
        {"server error", RemoteBody, 500, false, "answered 500"},
        {"not a document", "[1,2,3]", 200, false, "not a JSON object"},
        {"too deep", std::string(40, '[') + std::string(40, ']'), 200, false, "deeper than 32"},
        {"too large", std::string(1024 * 1024 + 10, ' '), 200, false, "larger than"},
        {"offline", RemoteBody, 200, true, "no network connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LocalHttpServer server(c.body, c.status);
        engine::Application::overrideReachability(
            c.offline ? engine::NetworkReachability::NotReachable
                      : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // A store file would be activated at start and give Remote instead of Ready, so no case
        // may inherit one.
        fs::remove_all(dir / "remote_config.json");
        engine::Engine engine;
        engine::LogCapture log;
        CloudServicesManager& cloud = Create(engine, Setup(server.Url()));
        ASSERT_TRUE(TickUntil(engine, [&] { return cloud.FirstFetchHandled(); }));
        EXPECT_EQ(cloud.CurrentState(), State::Ready);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FLOAT_EQ(HideTime(), 30.0f);
        const int before = sink->events;
        AnalyticsEvents::ShowHunterArrow();
        EXPECT_EQ(sink->events, before + 1);
        // Offline the manager must not even connect; otherwise one request is expected, with no
        // second try by this point.
        EXPECT_EQ(server.Requests(), c.offline ? 0 : 1);
    }
}

// A fetch that lands after the loading screen's announcement waits for the next launch, which uses it at
// once.
TEST_F(CloudServicesTest, AFetchAfterTheAnnouncementTakesEffectAtTheNextLaunch) {
    {
        testing::LocalHttpServer server(RemoteBody);
        // Held before the manager exists, so the answer cannot arrive ahead of the announcement
        // raised below.
        server.Hold();
        engine::Engine engine;
        engine::LogCapture log;
        CloudServicesManager& cloud = Create(engine, Setup(server.Url()));
        // The server counts a request before it answers, so a count of 1 means the fetch is under
        // way and still unanswered.
        ASSERT_TRUE(TickUntil(engine, [&] { return server.Requests() == 1; }));
        EXPECT_EQ(cloud.CurrentState(), State::Ready);
        SceneLoading::EventSceneLoaded.raise();
        server.Release();
        ASSERT_TRUE(TickUntil(engine, [&] { return cloud.FirstFetchHandled(); }));
        EXPECT_EQ(cloud.CurrentState(), State::Ready) << "this launch keeps the built-in values";
        EXPECT_FLOAT_EQ(HideTime(), 30.0f);
        EXPECT_TRUE(log.contains("next launch"));
    }
    {
        // The second launch: the first engine is gone and just the store file remains. This server
        // answers 503, so 12.5 can come from that file alone.
        testing::LocalHttpServer failing("{}", 503);
        engine::Engine engine;
        CloudServicesSetup setup = Setup(failing.Url());
        setup.dependencyCheck = HeldCheck(DependencyStatus::Available);
        CloudServicesManager& cloud = Create(engine, std::move(setup));
        checkGate.set_value();
        ASSERT_TRUE(TickUntil(engine, [&] { return cloud.CurrentState() == State::Remote; }));
        EXPECT_FLOAT_EQ(HideTime(), 12.5f) << "the earlier launch's fetch, activated at start";
        ASSERT_TRUE(TickUntil(engine, [&] { return cloud.FirstFetchHandled(); }));
        EXPECT_EQ(cloud.CurrentState(), State::Remote) << "nothing goes back to an earlier state";
    }
}

TEST_F(CloudServicesTest, AnUnreadableStoredFetchIsIgnoredWithOneLine) {
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before a manager looks for it.
    std::ofstream(dir / "remote_config.json") << "{\"last_fetch_status\":";
    testing::LocalHttpServer failing("{}", 404);
    engine::Engine engine;
    engine::LogCapture log;
    CloudServicesManager& cloud = Create(engine, Setup(failing.Url()));
    ASSERT_TRUE(TickUntil(engine, [&] { return cloud.FirstFetchHandled(); }));
    EXPECT_EQ(cloud.CurrentState(), State::Ready);
    EXPECT_TRUE(log.contains("is not used"));
}

TEST_F(CloudServicesTest, ASecondManagerRemovesItself) {
    engine::Engine engine;
    CloudServicesManager& first = engine.createObject("Cloud").addComponent<CloudServicesManager>();
    engine::GameObject& second = engine.createObject("Cloud 2");
    second.addComponent<CloudServicesManager>(Setup("http://127.0.0.1:1/"));
    // The Ref turns false when its object is destroyed, whereas the plain reference must not be
    // touched after the tick.
    engine::Ref<engine::GameObject> ref(second);
    engine.tick(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(CloudServicesManager::Instance(), &first);
}

}  // namespace
}  // namespace hideaway
