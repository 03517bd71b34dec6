#pragma once

namespace hideaway {

// Shared steps of the two stages that end a tails round.
struct TailsResultStage {
    // The tails players freeze, the camera rests, an interstitial may play, and `onInterEnded` runs once it
    // has closed (or at once). "Ads_Shown" is logged when the advertisement is asked for, or, with
    // `logAdWhenClosed`, after it has closed.
    static void Start(void (*onInterEnded)(), bool logAdWhenClosed);
    // The round's units stand up and go back to their pool.
    static void ClearTailsPlayers();
};

}  // namespace hideaway
