#pragma once

#include <cstdint>

#include "engine/core/StaticEvent.h"

namespace hideaway {

// The round's events that are heard beneath the classes that raise them: units, widgets, pools and the
// economy react to the stages without knowing them. Each stage keeps its own name for its event
// (`SeekStageBot:: EventStageStart`) as a reference to the one here, so the stage machine and the screens
// read as before.
struct RoundEvents {
    static inline engine::StaticEvent<> MenuStageStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> LocationsRouletteStageStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> RollStageStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> HideStageBotStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> HideStagePlayerStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> SeekStageBotStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> SeekStagePlayerStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> WinStageStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> LoseStageStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> TailsStageStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> TailsWinStageStart{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> TailsLoseStageStart{engine::withNoOpSubscriber};

    // The player's seek stage opened the extra-seconds offer; the offer granted seconds or was given up.
    static inline engine::StaticEvent<> ExtraSecondsPopupShowed{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<float> ApplyExtraSeconds{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> SkipExtraSecondsAd{engine::withNoOpSubscriber};

    // A timed stage started (or restarted) the countdown that the HUD shows.
    static inline engine::StaticEvent<uint64_t> RoundCountdownStarted{engine::withNoOpSubscriber};
};

}  // namespace hideaway
