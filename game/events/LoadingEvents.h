#pragma once

#include "engine/core/StaticEvent.h"

namespace hideaway {

// The loading screen's announcement, heard by the services beneath it. `SceneLoading::EventSceneLoaded` is a
// reference to the one here.
struct LoadingEvents {
    // The minimum loading time has passed; the game scene is about to activate.
    static inline engine::StaticEvent<> SceneLoaded;
};

}  // namespace hideaway
