#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/widgets/Popup.h"

namespace hideaway {

// The offer of extra seconds to the player as hunter when the seek time has run out, paid by a rewarded
// video.
class GetExtraSecondsPopup : public Popup {
public:
    static inline engine::Event<float>& EventApplyExtraSeconds = RoundEvents::ApplyExtraSeconds;
    static inline engine::Event<>& EventSkipAd = RoundEvents::SkipExtraSecondsAd;

    float extraTimeReward = 10.0f;

    // Without a network or a rewarded video nothing opens and the offer is given up at once.
    void Launch() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
