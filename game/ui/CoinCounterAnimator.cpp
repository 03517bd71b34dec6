#include "game/ui/CoinCounterAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Money.h"
#include "game/tools/Waiters.h"

namespace hideaway {

void CoinCounterAnimator::SetTargetTransform(engine::RectTransform* target) {
    targetTransform =
        target ? engine::Ref<engine::RectTransform>(*target) : engine::Ref<engine::RectTransform>();
}

void CoinCounterAnimator::AnimateCoins(float reward) {
    if (!std::isfinite(reward)) {
        engine::Debug::error(
            engine::str("CoinCounterAnimator: a reward of ", reward, " coins cannot fly; nothing credited"));
        EventAnimationEnded.raise();
        return;
    }
    const uint32_t id = nextId++;
    const int shares = std::max(1, sharesPerBurst);
    bursts.push_back(Burst{id, static_cast<double>(reward), shares, {}});
    if (!gameObject().activeInHierarchy()) {
        // Nothing can run on an inactive object: the coins land at once rather than never.
        Finish(id, true);
        return;
    }
    const engine::RoutineHandle handle =
        startRoutine(Fly(id, std::max(0.0f, burstDuration) / static_cast<float>(shares)));
    if (Burst* burst = Find(id)) burst->routine = handle;
}

engine::Routine CoinCounterAnimator::Fly(uint32_t id, float interval) {
    // Each share lands a whole interval after the one before; the counter swells for half of it.
    const engine::WaitForSeconds& halfInterval = CashedWait::ForSeconds(interval * 0.5f);
    co_await halfInterval;
    for (;;) {
        co_await halfInterval;
        Burst* burst = Find(id);
        if (!burst) co_return;
        Credit(*burst, burst->sharesLeft <= 1 ? burst->owed : burst->owed / burst->sharesLeft);
        PulseTarget(maxScale);
        const bool last = burst->sharesLeft <= 0;
        co_await halfInterval;
        PulseTarget(1.0f);
        if (last) {
            Finish(id, true);
            co_return;
        }
    }
}

CoinCounterAnimator::Burst* CoinCounterAnimator::Find(uint32_t id) {
    auto it = std::find_if(bursts.begin(), bursts.end(), [id](const Burst& b) { return b.id == id; });
    return it == bursts.end() ? nullptr : &*it;
}

void CoinCounterAnimator::Credit(Burst& burst, double amount) {
    burst.owed -= amount;
    --burst.sharesLeft;
    if (Money* money = Money::Instance()) {
        money->AddMoney(static_cast<float>(amount));
    } else {
        engine::Debug::error(engine::str("CoinCounterAnimator: no wallet for ", amount, " coins"));
    }
}

void CoinCounterAnimator::Finish(uint32_t id, bool announce) {
    Burst* burst = Find(id);
    if (!burst) return;
    if (burst->owed != 0.0 || burst->sharesLeft > 0) {
        const double rest = burst->owed;
        burst->sharesLeft = 1;
        Credit(*burst, rest);
    }
    bursts.erase(bursts.begin() + (burst - bursts.data()));
    if (announce) EventAnimationEnded.raise();
}

void CoinCounterAnimator::PulseTarget(float scale) {
    if (engine::RectTransform* target = targetTransform.get())
        target->transform().setLocalScale(glm::vec3(scale));
}

void CoinCounterAnimator::SettleAll() {
    PulseTarget(1.0f);
    // While the object goes away its listeners go with it: the coins are still credited, but nobody is told.
    const bool announce = !gameObject().isDestroyed();
    while (!bursts.empty()) {
        const Burst burst = bursts.front();
        if (burst.routine.valid()) stopRoutine(burst.routine);
        Finish(burst.id, announce);
    }
}

void CoinCounterAnimator::onDisable() {
    SettleAll();
}

void CoinCounterAnimator::onDestroy() {
    SettleAll();
}

}  // namespace hideaway
