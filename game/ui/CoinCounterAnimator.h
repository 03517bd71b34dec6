#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace hideaway {

// Brings granted coins into the wallet in a few shares over about a second, so that the coin counter visibly
// counts up, then tells the caller. Flying coin sprites will replace the plain shares.
class CoinCounterAnimator : public engine::Component {
public:
    // Raised once per burst, when its last share has been credited.
    engine::Event<> EventAnimationEnded{engine::withNoOpSubscriber};

    int sharesPerBurst = 5;
    float burstDuration = 1.0f;  // game time from the call to the last share
    // The coin counter that pulses as the shares land; may be empty.
    engine::Ref<engine::RectTransform> targetTransform;
    float maxScale = 1.25f;

    void SetTargetTransform(engine::RectTransform* target);
    // Starts a burst worth `reward` coins; bursts may overlap. A reward of 0 still ends with the event. An
    // amount that is not a finite number credits nothing and ends at once.
    void AnimateCoins(float reward);
    int RunningBursts() const { return static_cast<int>(bursts.size()); }

    // A burst cut short by deactivation credits what it still owed at once and ends; one cut short by the
    // object's destruction credits it without announcing.
    void onDisable() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    struct Burst {
        uint32_t id = 0;
        double owed = 0.0;
        int sharesLeft = 0;
        engine::RoutineHandle routine;
    };

    engine::Routine Fly(uint32_t id, float interval);
    Burst* Find(uint32_t id);
    void Credit(Burst& burst, double amount);
    void Finish(uint32_t id, bool announce);
    void PulseTarget(float scale);
    void SettleAll();

    std::vector<Burst> bursts;
    uint32_t nextId = 1;
};

}  // namespace hideaway
