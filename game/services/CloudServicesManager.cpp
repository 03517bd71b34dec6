/*
 * Starts the cloud services on a worker thread and decides which remote configuration values the
 * game uses. The worker checks dependencies, activates values stored by an earlier launch, then
 * fetches new ones and stores them. The main thread picks up the result in update and activates it
 * only if the game scene has not been announced yet. Atomic flags publish the worker's progress,
 * and its log lines pass through a locked queue. The worker uses members of this object, so it
 * must be joined before they are destroyed.
 */
#include "game/services/CloudServicesManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/events/LoadingEvents.h"
#include "game/services/HttpClient.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

// The switch has no default; a value outside the enumerators ends at "Unknown".
std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
    }
    return "Unknown";
}

CloudServicesManager::~CloudServicesManager() {
    StopWorker();
}

void CloudServicesManager::awake() {
    // A second manager removes its whole game object and returns before it registers defaults or
    // starts a worker, so the first one stays in charge.
    if (instance()) {
        engine::destroy(gameObject());
        return;
    }
    instance() = engine::Ref<CloudServicesManager>(this);
    engine::Engine::get().dontDestroyOnLoad(gameObject());
    // Registered before the worker starts, so the defaults are in place whatever the services do.
    RemoteValue::RegisterDefaults(remoteConfig);
    // The sink is installed even when the services are disabled; the readiness test in
    // AnalyticsEvents is what holds events back.
    if (setup.analyticsSink) Analytics::SetSink(setup.analyticsSink);
    if (!setup.enabled) return;
    sceneLoaded = LoadingEvents::SceneLoaded.subscribe([this] { SceneLoadingOnEventSceneLoaded(); });
    // Read here: the platform's state belongs to the main thread.
    const bool networkReachable = engine::Application::isInternetReachable();
    worker = std::thread([this, networkReachable] { RunServices(networkReachable); });
}

void CloudServicesManager::update() {
    FlushReports();
    // The acquire load pairs with the release store at the end of RunServices, so lastFetch is
    // completely written before LoadFirstFetch reads it without a lock.
    if (!firstFetchHandled && fetchFinished.load(std::memory_order_acquire)) LoadFirstFetch();
}

void CloudServicesManager::onDestroy() {
    // Joining comes before flushing, so the worker's last lines are in the queue when it is
    // emptied.
    StopWorker();
    FlushReports();
    sceneLoaded.reset();
    // Clears the sink only while it is still this manager's own; one set by someone else in the
    // meantime stays.
    if (setup.analyticsSink && Analytics::Sink() == setup.analyticsSink) Analytics::SetSink(nullptr);
}

// Can be called repeatedly, as onDestroy and the destructor both do: after the first join the
// thread is no longer joinable. Destroying a joinable std::thread would terminate the process.
void CloudServicesManager::StopWorker() {
    stopping.store(true, std::memory_order_relaxed);
    if (worker.joinable()) worker.join();
}

CloudServicesManager::State CloudServicesManager::CurrentState() const {
    // checkFinished is read first because the worker stores it after readyToUse; once it is true,
    // the readiness answer is settled and false means Failed, not unfinished.
    if (!checkFinished.load(std::memory_order_acquire)) return State::Starting;
    if (!ReadyToUse()) return State::Failed;
    return CanUseRemoteValues() ? State::Remote : State::Ready;
}

void CloudServicesManager::RunServices(bool networkReachable) {
    // With no address to fetch from, the services need nothing more than the process has: the HTTP library
    // is not even opened.
    const bool needsHttp = !setup.remoteConfigUrl.empty();
    // A configured check decides alone. Otherwise the HTTP library matters only when there is an
    // address: with an address but no library the status is UnavailableMissing, and the worker
    // ends without reading the store or fetching.
    const DependencyStatus status = setup.dependencyCheck ? setup.dependencyCheck()
                                    : !needsHttp || HttpClient::Available()
                                        ? DependencyStatus::Available
                                        : DependencyStatus::UnavailableMissing;
    if (status != DependencyStatus::Available) {
        Report(engine::LogType::Error,
               engine::str(
                   "Could not resolve all dependencies of the cloud services: ", DependencyStatusName(status),
                   "; the game runs on its built-in values and logs no analytics"));
        readyToUse.store(false, std::memory_order_release);
        checkFinished.store(true, std::memory_order_release);
        return;
    }
    readyToUse.store(true, std::memory_order_release);
    checkFinished.store(true, std::memory_order_release);
    Report(engine::LogType::Log, "Cloud services are ready");
    // Must run before FetchData, which overwrites the stored status with Pending; in the other
    // order no earlier Success would be found.
    LoadRemoteConfig();
    lastFetch = FetchData(networkReachable);
    fetchFinished.store(true, std::memory_order_release);
}

// A fetch of an earlier launch that succeeded takes effect at once.
void CloudServicesManager::LoadRemoteConfig() {
    if (setup.storeFile.empty()) return;
    std::string problem;
    const StoredFetch stored = RemoteFetchStore::Read(setup.storeFile, problem);
    if (!problem.empty()) {
        Report(engine::LogType::Warning, engine::str("The stored remote configuration ",
                                                     setup.storeFile.string(), " is not used: ", problem));
    }
    if (stored.status != FetchStatus::Success) return;
    remoteConfig.Activate(stored.values);
    remoteLoaded.store(true, std::memory_order_release);
    Report(engine::LogType::Log, engine::str("Remote configuration: ", stored.values.size(),
                                             " values of an earlier fetch are in use"));
}

StoredFetch CloudServicesManager::FetchData(bool networkReachable) {
    std::string problem;
    // A read problem is not reported here, since LoadRemoteConfig has just read the same file and
    // reported it.
    StoredFetch previous =
        setup.storeFile.empty() ? StoredFetch{} : RemoteFetchStore::Read(setup.storeFile, problem);
    // Starts as a failure that carries the earlier values, so each failing path below writes those
    // values back and does not empty the file. Only a 200 answer with a readable document replaces
    // them.
    StoredFetch fetch{FetchStatus::Failure, std::move(previous.values)};
    auto keep = [this](const StoredFetch& f) {
        std::string writeProblem;
        if (!setup.storeFile.empty() && !RemoteFetchStore::Write(setup.storeFile, f, writeProblem)) {
            Report(engine::LogType::Warning, engine::str("The remote configuration cannot be kept in ",
                                                         setup.storeFile.string(), ": ", writeProblem));
        }
    };
    // Marks the file before the request, so a launch cut off during the fetch leaves Pending
    // behind, which LoadRemoteConfig does not activate.
    keep({FetchStatus::Pending, fetch.values});
    std::string failure;
    if (!networkReachable) {
        failure = "no network connection";
    } else if (setup.remoteConfigUrl.empty()) {
        failure = "no address is configured";
    } else {
        // Get receives the address of the stop flag, which StopWorker raises before it waits for
        // this thread. An answer of 404, for example, counts as transferred and fails on its
        // status.
        const HttpResponse response = HttpClient::Get(setup.remoteConfigUrl, setup.fetchTimeoutSeconds,
                                                      RemoteDocument::MaxBytes, &stopping);
        if (!response.transferred) {
            failure = response.error;
        } else if (response.status != 200) {
            failure = engine::str("the server answered ", response.status);
        } else if (auto values = RemoteDocument::Read(response.body, failure)) {
            fetch = {FetchStatus::Success, std::move(*values)};
        }
    }
    if (fetch.status == FetchStatus::Success) {
        Report(engine::LogType::Log, engine::str("Remote configuration fetched from ", setup.remoteConfigUrl,
                                                 ": ", fetch.values.size(), " values"));
    } else if (setup.remoteConfigUrl.empty()) {
        // Nothing is wrong: no service is configured (the shipped settings name none).
        Report(engine::LogType::Log, "No remote configuration address is set; built-in values stay");
    } else {
        Report(engine::LogType::Warning,
               engine::str("Remote configuration fetch from \"", setup.remoteConfigUrl,
                           "\" failed: ", failure, "; built-in values stay"));
    }
    keep(fetch);
    return fetch;
}

void CloudServicesManager::LoadFirstFetch() {
    // Set before the early returns, so the result is handled once whether the fetch succeeded or
    // not.
    firstFetchHandled = true;
    sceneLoaded.reset();
    if (lastFetch.status != FetchStatus::Success) return;
    // Values do not change once the scene is announced. With a store file, FetchData has already
    // tried to save them, and the next launch can load them from there.
    if (sceneWasLoaded) {
        engine::Debug::log(
            "Remote configuration arrived after the game scene was announced; it takes effect at the next "
            "launch");
        return;
    }
    remoteConfig.Activate(lastFetch.values);
    remoteLoaded.store(true, std::memory_order_release);
    engine::Debug::log(
        engine::str("Remote configuration: ", lastFetch.values.size(), " fetched values are in use"));
}

void CloudServicesManager::DisplayAllKeys() const {
    engine::Debug::log("Current Keys:");
    for (const std::string& key : remoteConfig.Keys()) {
        engine::Debug::log(engine::str("    ", key, remoteConfig.GetString(key).value_or("")));
    }
}

void CloudServicesManager::Report(engine::LogType type, std::string line) {
    const std::lock_guard lock(reportsMutex);
    reports.emplace_back(type, std::move(line));
}

// The log and its sinks belong to the main thread; the worker's lines wait here for the next frame.
void CloudServicesManager::FlushReports() {
    std::vector<std::pair<engine::LogType, std::string>> lines;
    {
        // The lock covers only the swap; writing the lines happens outside it, so slow log output
        // does not hold up the worker in Report.
        const std::lock_guard lock(reportsMutex);
        lines.swap(reports);
    }
    for (const auto& [type, line] : lines) engine::Debug::write(type, line);
}

}  // namespace hideaway
