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
    // The common start of the won and lost hide-and-seek rounds: both sides freeze, the camera rests, an
    // interstitial may play, and `onInterEnded` runs once it has closed (or at once). "Ads_Shown" is logged
    // when the advertisement is asked for, or, with `logAdWhenClosed`, after it has closed.
    static void StartRound(const char* state, void (*onInterEnded)(), bool logAdWhenClosed);
};

}  // namespace hideaway
