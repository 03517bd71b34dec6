#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace hideaway {

// The round's events that are heard beneath the classes that raise them: units, widgets, pools and the
// economy react to the stages without knowing them. Each stage keeps its own name for its event
// (`SeekStageBot:: EventStageStart`) as a reference to the one here, so the stage machine and the screens
// read as before.
struct RoundEvents {
    static inline engine::Event<> MenuStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> LocationsRouletteStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> RollStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> HideStageBotStart{engine::withNoOpSubscriber};
    static inline engine::Event<> HideStagePlayerStart{engine::withNoOpSubscriber};
    static inline engine::Event<> SeekStageBotStart{engine::withNoOpSubscriber};
    static inline engine::Event<> SeekStagePlayerStart{engine::withNoOpSubscriber};
    static inline engine::Event<> WinStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> LoseStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> TailsStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> TailsWinStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> TailsLoseStageStart{engine::withNoOpSubscriber};

    // The player's seek stage opened the extra-seconds offer; the offer granted seconds or was given up.
    static inline engine::Event<> ExtraSecondsPopupShowed{engine::withNoOpSubscriber};
    static inline engine::Event<float> ApplyExtraSeconds{engine::withNoOpSubscriber};
    static inline engine::Event<> SkipExtraSecondsAd{engine::withNoOpSubscriber};

    // A timed stage started (or restarted) the countdown that the HUD shows.
    static inline engine::Event<uint64_t> RoundCountdownStarted{engine::withNoOpSubscriber};
};

}  // namespace hideaway
