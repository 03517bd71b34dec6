#pragma once

#include "game/stages/Stage.h"

namespace hideaway {

// Shared steps of the stages that end a round.
struct ResultStage {
    // An interstitial follows a round once the shown level number reaches the remote threshold, when one is
    // ready and the network is there.
    static bool InterstitialGate();
    static void ClearCameraTargets();
    static void LogAdShown();
    static bool AnalyticsReady();
};

}  // namespace hideaway
