#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace hideaway {

// Granted coins burst out of a source point as coin sprites, drift outwards, fly to the coin counter and
// credit the wallet one share per coin as each lands; the counter pulses while they arrive, and the end event
// comes once the last coin is in.
class CoinCounterAnimator : public engine::Component {
public:
    // Raised once per burst, when its pulses have ended (the whole reward is in the wallet by then).
    engine::Event<> EventAnimationEnded{engine::withNoOpSubscriber};

    // Where the coins come from (this object when empty) and go to (the coin counter; may be empty).
    engine::Ref<engine::RectTransform> sourceTransform;
    engine::Ref<engine::RectTransform> targetTransform;
    float minCircleFlyTime = 0.15f, maxCircleFlyTime = 0.3f;
    float minLineFlyTime = 0.35f, maxLineFlyTime = 0.5f;
    float minCoinSize = 0.8f, maxCoinSize = 1.2f;
    float endSize = 0.6f;
    float circleRadius = 180.0f;  // canvas units
    engine::Ease circleEase = engine::Ease::OutQuad;
    engine::Ease lineEase = engine::Ease::InQuad;
    float coinPixels = 90.0f;     // a coin sprite's side at size 1, canvas units
    engine::Prefab coinTemplate;  // a plain coin icon when empty
    int coinsAmount = 10;
    bool useDynamicAmounts = true;
    int onePaperPrice = 50;
    int maxCoins = 40;  // a huge reward still flies a handful, each worth more
    float maxScale = 1.5f;
    float scaleDuration = 0.2f;
    engine::Ease scaleEase = engine::Ease::Linear;

    void SetTargetTransform(engine::RectTransform* target);
    // Starts a burst worth `reward` coins; bursts may overlap. A reward of 0 still flies one coin and ends
    // with the event. An amount that is not a finite number credits nothing and ends at once.
    void AnimateCoins(float reward);
    int RunningBursts() const { return static_cast<int>(bursts.size()); }
    int CoinsInFlight() const;
    // The number of coins a burst of this reward flies.
    int CoinCount(float reward) const;

    void awake() override;
    // A burst cut short by deactivation credits what it still owed at once and ends; one cut short by the
    // object's destruction credits it without announcing.
    void onDisable() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    struct Coin {
        engine::Ref<engine::GameObject> object;
        glm::vec2 burstOffset{0.0f};
        float burstTime = 0.0f;
        float flightTime = 0.0f;
        float size = 1.0f;
        glm::vec2 burstEnd{0.0f};
        bool flying = false;
        bool landed = false;
    };
    struct Burst {
        uint32_t id = 0;
        double owed = 0.0;
        double share = 0.0;
        int sharesLeft = 0;
        std::vector<Coin> coins;
        glm::vec2 source{0.0f};
        float firstLanding = 0.0f;
        float end = 0.0f;
        engine::RoutineHandle routine;
    };

    engine::Routine Fly(uint32_t id);
    Burst* Find(uint32_t id);
    void Credit(Burst& burst, double amount);
    void Finish(uint32_t id, bool announce);
    void PulseTarget(float scale);
    void SettleAll();
    engine::GameObject& TakeCoin();
    void ReturnCoin(engine::GameObject& coin);
    void GrowPool(int count);
    glm::vec2 SourcePoint() const;
    glm::vec2 TargetPoint() const;

    std::vector<Burst> bursts;
    std::deque<engine::Ref<engine::GameObject>> coinsPool;
    uint32_t nextId = 1;
};

}  // namespace hideaway
