#include "game/services/CloudServicesManager.h"

#include "engine/core/Engine.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

void CloudServicesManager::awake() {
    if (instance()) {
        engine::destroy(gameObject());
        return;
    }
    instance() = engine::Ref<CloudServicesManager>(this);
    engine::Engine::get().dontDestroyOnLoad(gameObject());
    RemoteValue::RegisterDefaults(remoteConfig);
}

}  // namespace hideaway
