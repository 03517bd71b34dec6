#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "game/services/Analytics.h"
#include "game/services/RemoteConfigValues.h"
#include "game/services/RemoteFetchStore.h"

namespace hideaway {

// What the start-up check of the cloud services reports.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing };
std::string_view DependencyStatusName(DependencyStatus status);

// Where the services of this build reach.
struct CloudServicesSetup {
    // Off: this build has no cloud services; both flags stay false (a game scene built without the loading
    // scene, as the tests and benchmarks do).
    bool enabled = false;
    std::string remoteConfigUrl;
    float fetchTimeoutSeconds = 5.0f;
    // The last fetch is kept here across launches; empty keeps it for this launch only.
    std::filesystem::path storeFile;
    // The start-up check; empty means the built-in one (the HTTP library starts).
    std::function<DependencyStatus()> dependencyCheck;
    // The analytics service of this build, in use while this manager lives.
    std::shared_ptr<AnalyticsSink> analyticsSink;
};

// Brings up the remote configuration and analytics services and publishes whether they may be used.
// The dependency check, the loading of an earlier fetch and this launch's fetch run on a worker thread, which
// only ever sets the two flags (and activates values before setting the second); the rest is main-thread
// work.
class CloudServicesManager : public engine::Component {
public:
    enum class State { Starting, Failed, Ready, Remote };

    CloudServicesManager() = default;
    explicit CloudServicesManager(CloudServicesSetup setup) : setup(std::move(setup)) {}
    ~CloudServicesManager() override;

    static CloudServicesManager* Instance() { return instance().get(); }

    bool ReadyToUse() const { return readyToUse.load(std::memory_order_acquire); }
    bool CanUseRemoteValues() const { return ReadyToUse() && remoteLoaded.load(std::memory_order_acquire); }
    RemoteConfigValues& RemoteConfig() { return remoteConfig; }
    const RemoteConfigValues& RemoteConfig() const { return remoteConfig; }
    State CurrentState() const;
    // This launch's fetch has been looked at on the main thread (whether or not it was activated).
    bool FirstFetchHandled() const { return firstFetchHandled; }
    void DisplayAllKeys() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Tests stand in for the services' outcome.
    void SetReadyToUse(bool ready) { readyToUse.store(ready, std::memory_order_release); }
    void SetRemoteLoaded(bool loaded) { remoteLoaded.store(loaded, std::memory_order_release); }

protected:
    bool wantsFrameCallbacks() const override { return true; }

private:
    static engine::Ref<CloudServicesManager>& instance() {
        static engine::Ref<CloudServicesManager> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }

    void RunServices(bool networkReachable);  // the worker thread
    void LoadRemoteConfig();
    StoredFetch FetchData(bool networkReachable);
    void LoadFirstFetch();
    void SceneLoadingOnEventSceneLoaded() { sceneWasLoaded = true; }
    void Report(engine::LogType type, std::string line);
    void FlushReports();
    void StopWorker();

    CloudServicesSetup setup;
    RemoteConfigValues remoteConfig;
    std::atomic<bool> readyToUse{false};
    std::atomic<bool> remoteLoaded{false};
    std::atomic<bool> checkFinished{false};
    std::atomic<bool> fetchFinished{false};
    std::atomic<bool> stopping{false};
    StoredFetch lastFetch;  // written by the worker before fetchFinished
    bool sceneWasLoaded = false;
    bool firstFetchHandled = false;
    engine::Subscription sceneLoaded;
    std::mutex reportsMutex;
    std::vector<std::pair<engine::LogType, std::string>> reports;
    std::thread worker;
};

}  // namespace hideaway
