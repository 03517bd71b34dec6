#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "game/services/RemoteConfigValues.h"

namespace hideaway {

// Brings up the remote configuration and analytics services and publishes whether they may be used.
// Until the services exist in this build both flags stay false: every reader uses the built-in defaults.
class CloudServicesManager : public engine::Component {
public:
    static CloudServicesManager* Instance() { return instance().get(); }

    bool ReadyToUse() const { return readyToUse; }
    bool CanUseRemoteValues() const { return readyToUse && remoteLoaded; }
    RemoteConfigValues& RemoteConfig() { return remoteConfig; }
    const RemoteConfigValues& RemoteConfig() const { return remoteConfig; }

    void awake() override;

    // The services' outcome, set by the services layer (and by tests).
    void SetReadyToUse(bool ready) { readyToUse = ready; }
    void SetRemoteLoaded(bool loaded) { remoteLoaded = loaded; }

private:
    static engine::Ref<CloudServicesManager>& instance() {
        static engine::Ref<CloudServicesManager> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }

    RemoteConfigValues remoteConfig;
    bool readyToUse = false;
    bool remoteLoaded = false;
};

}  // namespace hideaway
