/*
 * Pays a reward into the wallet in shares, each tied to a pooled sprite that drifts out from a
 * source and then flies to the counter. AnimateCoins records a Burst and starts a Fly routine for
 * it, which moves the coins by elapsed time and credits them as they land. Finish pays whatever is
 * still owed, removes the burst and raises the end event; disabling or destroying the component
 * sends every running burst there early. Bursts live in a vector that grows and shrinks while
 * routines are suspended, so they are looked up by id rather than held by pointer. The sprite pool
 * is shared by all bursts.
 */
#include "game/ui/CoinCounterAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Money.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void CoinCounterAnimator::SetTargetTransform(engine::RectTransform* target) {
    targetTransform =
        target ? engine::Ref<engine::RectTransform>(*target) : engine::Ref<engine::RectTransform>();
}

void CoinCounterAnimator::awake() {
    // Enough for the largest burst from the start: a pool that grew at a big reward late in a session would
    // read as objects left behind.
    GrowPool(std::max(CoinCount(std::numeric_limits<float>::max()), std::max(1, coinsAmount)));
}

void CoinCounterAnimator::GrowPool(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = nullptr;
        if (coinTemplate.valid()) {
            made = &engine::Engine::get().instantiate(coinTemplate, &transform());
        } else {
            made = &theme::Icon("Coin", transform(),
                                theme::Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {coinPixels, coinPixels}),
                                theme::icon::Coin, theme::Yellow)
                        .gameObject();
            // The sprites fly over the UI and must not catch presses meant for what lies below.
            if (auto* image = made->getComponent<engine::Image>()) image->raycastTarget = false;
        }
        made->setActive(false);
        coinsPool.emplace_back(*made);
    }
}

engine::GameObject& CoinCounterAnimator::TakeCoin() {
    while (!coinsPool.empty() && !coinsPool.front()) coinsPool.pop_front();
    // Runs only when overlapping bursts have used up the pool. Entries whose object is gone were
    // dropped above, so the front is live after this.
    if (coinsPool.empty()) GrowPool(std::max(1, coinsAmount));
    engine::GameObject& coin = *coinsPool.front().get();
    coinsPool.pop_front();
    coin.setActive(true);
    return coin;
}

void CoinCounterAnimator::ReturnCoin(engine::GameObject& coin) {
    coin.setActive(false);
    coinsPool.emplace_back(coin);
}

// With a price of 50, a reward of 49 flies 1 coin, 50 flies 2 and 120 flies 3, up to maxCoins.
int CoinCounterAnimator::CoinCount(float reward) const {
    if (!useDynamicAmounts) return std::max(1, coinsAmount);
    const int most = std::max(1, maxCoins);
    // Written as a negation so that NaN lands here too, along with zero and negative rewards.
    if (!(reward > 0.0f)) return 1;
    // In floating point: a reward beyond any integer's range still flies the most coins.
    const double count = std::floor(static_cast<double>(reward) / std::max(1, onePaperPrice)) + 1.0;
    // Compared before the cast, since converting a double outside int's range is undefined.
    return count >= most ? most : static_cast<int>(count);
}

int CoinCounterAnimator::CoinsInFlight() const {
    int count = 0;
    for (const Burst& burst : bursts)
        for (const Coin& coin : burst.coins) count += coin.landed ? 0 : 1;
    return count;
}

glm::vec2 CoinCounterAnimator::SourcePoint() const {
    if (const engine::RectTransform* source = sourceTransform.get()) return source->screenPosition();
    if (const auto* own = gameObject().getComponent<engine::RectTransform>()) return own->screenPosition();
    return glm::vec2(0.0f);
}

glm::vec2 CoinCounterAnimator::TargetPoint() const {
    if (const engine::RectTransform* target = targetTransform.get()) return target->screenPosition();
    // Without a target the coins drift out and return to where they started.
    return SourcePoint();
}

void CoinCounterAnimator::AnimateCoins(float reward) {
    if (!std::isfinite(reward)) {
        engine::Debug::error(
            engine::str("CoinCounterAnimator: a reward of ", reward, " coins cannot fly; nothing credited"));
        // Raised even here, so that a listener waiting for the end is not left waiting.
        EventAnimationEnded.raise();
        return;
    }
    const uint32_t id = nextId++;
    const int count = CoinCount(reward);
    Burst burst;
    burst.id = id;
    burst.owed = reward;
    burst.share = static_cast<double>(reward) / count;
    burst.sharesLeft = count;
    // Stored before the activity check because Finish looks the burst up by id. With no coins made
    // yet, it pays the whole reward in one sum.
    bursts.push_back(std::move(burst));
    if (!gameObject().activeInHierarchy()) {
        // Nothing can run on an inactive object: the coins land at once rather than never.
        Finish(id, true);
        return;
    }
    Burst& made = bursts.back();
    made.source = SourcePoint();
    const auto* own = gameObject().getComponent<engine::RectTransform>();
    // Screen positions are in pixels but circleRadius is in canvas units, so the distance is
    // scaled.
    const float pixelsPerUnit = own ? own->screenScale().x : 1.0f;
    float smallest = 0.0f, largest = 0.0f;
    for (int i = 0; i < count; ++i) {
        Coin coin;
        const float angle = engine::Random::range(0.0f, 6.2831853f);
        // An even spread over the radius, not the area, so the coins gather more densely near the
        // centre.
        const float distance = engine::Random::range(0.0f, circleRadius) * pixelsPerUnit;
        coin.burstTime = engine::Random::range(minCircleFlyTime, maxCircleFlyTime);
        coin.flightTime = engine::Random::range(minLineFlyTime, maxLineFlyTime);
        coin.size = engine::Random::range(minCoinSize, maxCoinSize);
        coin.burstOffset = {distance * std::cos(angle), distance * std::sin(angle)};
        engine::GameObject& object = TakeCoin();
        coin.object = engine::Ref<engine::GameObject>(object);
        object.transform().setLocalScale(glm::vec3(endSize));
        if (auto* rect = object.getComponent<engine::RectTransform>()) rect->setScreenPosition(made.source);
        const float landing = coin.burstTime + coin.flightTime;
        // The earliest and latest landings bound the time in which the counter pulses.
        smallest = i == 0 ? landing : std::min(smallest, landing);
        largest = i == 0 ? landing : std::max(largest, landing);
        made.coins.push_back(coin);
    }
    // One pulse is up and down, 0.4 s for a scaleDuration of 0.2. Landings at 0.5 and 0.8 s need
    // 0.3 / 0.4 rounded up, so one pulse, ending at 0.9 s. The small subtraction stops rounding
    // error from adding a pulse to an exact fit. A single coin gives no pulses.
    const float pulse = 2.0f * std::max(scaleDuration, 1e-4f);
    const int pulses = static_cast<int>(std::ceil((largest - smallest) / pulse - 1e-5f));
    made.firstLanding = smallest;
    made.end = smallest + static_cast<float>(std::max(0, pulses)) * pulse;
    const engine::RoutineHandle handle = startRoutine(Fly(id));
    // Looked up afresh instead of through made, which would dangle if the list had changed
    // meanwhile.
    if (Burst* b = Find(id)) b->routine = handle;
}

engine::Routine CoinCounterAnimator::Fly(uint32_t id) {
    float elapsed = 0.0f;
    for (;;) {
        co_await engine::nextFrame;
        // Fetched anew after every wait, as another burst starting or ending can move this one in
        // memory. None found means it was already finished elsewhere.
        Burst* burst = Find(id);
        if (!burst) co_return;
        elapsed += engine::Time::deltaTime();
        // Read every frame, so the coins follow a counter that moves.
        const glm::vec2 target = TargetPoint();
        for (Coin& coin : burst->coins) {
            if (coin.landed) continue;
            engine::GameObject* object = coin.object.get();
            // A sprite that has gone only loses its drawing; its coin still lands on time and pays
            // its share.
            auto* rect = object ? object->getComponent<engine::RectTransform>() : nullptr;
            if (elapsed < coin.burstTime) {
                const float t = evaluateEase(circleEase, elapsed / std::max(coin.burstTime, 1e-4f));
                if (rect) rect->setScreenPosition(burst->source + coin.burstOffset * t);
                if (object) object->transform().setLocalScale(glm::vec3(endSize + (coin.size - endSize) * t));
                continue;
            }
            // Fixes the start of the flight at the full offset, even if a long frame jumped past
            // the end of the drift.
            if (!coin.flying) {
                coin.flying = true;
                coin.burstEnd = burst->source + coin.burstOffset;
            }
            const float x = (elapsed - coin.burstTime) / std::max(coin.flightTime, 1e-4f);
            if (x < 1.0f) {
                const float t = evaluateEase(lineEase, x);
                if (rect) rect->setScreenPosition(Lerp(coin.burstEnd, target, t));
                if (object)
                    object->transform().setLocalScale(glm::vec3(coin.size + (endSize - coin.size) * t));
                continue;
            }
            coin.landed = true;
            if (object) ReturnCoin(*object);
            // The last coin takes all that is owed instead of its share. A reward of 100 over 3
            // coins does not divide evenly, and this brings owed to exactly 0, which Finish tests.
            Credit(*burst, burst->sharesLeft <= 1 ? burst->owed : burst->share);
        }
        // Pulses from the first landing on, each up and back down.
        if (elapsed >= burst->firstLanding && elapsed < burst->end) {
            const float half = std::max(scaleDuration, 1e-4f);
            // Runs from 0 to 2 over a pulse, and the second half is mirrored. At 0.3 s after the
            // first landing, with a half of 0.2, phase is 1.5 and t is 0.5 under a linear ease, so
            // a maxScale of 1.5 gives 1.25.
            const float phase = std::fmod(elapsed - burst->firstLanding, 2.0f * half) / half;
            const float t = evaluateEase(scaleEase, phase < 1.0f ? phase : 2.0f - phase);
            PulseTarget(1.0f + (maxScale - 1.0f) * t);
        }
        const bool allLanded =
            std::all_of(burst->coins.begin(), burst->coins.end(), [](const Coin& c) { return c.landed; });
        // The last coin may land mid-pulse, so the end waits for the pulse to finish too.
        if (allLanded && elapsed >= burst->end) {
            PulseTarget(1.0f);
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
    // The burst's books are settled before the wallet is called, so anything AddMoney sets off
    // sees this share as paid.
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
    // Coins still in the air go back to the pool without paying one by one; their shares are paid
    // together below.
    for (Coin& coin : burst->coins) {
        if (coin.landed) continue;
        coin.landed = true;
        if (engine::GameObject* object = coin.object.get(); object && !object->isDestroyed())
            ReturnCoin(*object);
    }
    // Skipped after a full flight, where both are zero. Otherwise the rest goes as a single last
    // share, which brings sharesLeft to 0.
    if (burst->owed != 0.0 || burst->sharesLeft > 0) {
        const double rest = burst->owed;
        burst->sharesLeft = 1;
        Credit(*burst, rest);
    }
    // The burst pointer is dead after this. Raising the event afterwards means a listener no
    // longer finds this burst counted and may start another.
    bursts.erase(bursts.begin() + (burst - bursts.data()));
    if (announce) EventAnimationEnded.raise();
}

void CoinCounterAnimator::PulseTarget(float scale) {
    if (engine::RectTransform* target = targetTransform.get())
        target->transform().setLocalScale(glm::vec3(scale));
}

void CoinCounterAnimator::SettleAll() {
    // A routine stopped mid-pulse would otherwise leave the counter enlarged.
    PulseTarget(1.0f);
    // While the object goes away its listeners go with it: the coins are still credited, but nobody is told.
    const bool announce = !gameObject().isDestroyed();
    while (!bursts.empty()) {
        const uint32_t id = bursts.front().id;
        // Stopped first, so the routine does not run on for a burst that is about to be removed.
        // Finish erases the front entry, which moves the loop on.
        if (bursts.front().routine.valid()) stopRoutine(bursts.front().routine);
        Finish(id, announce);
    }
}

void CoinCounterAnimator::onDisable() {
    SettleAll();
}

void CoinCounterAnimator::onDestroy() {
    // If onDisable has already run, the list is empty and nothing is paid twice.
    SettleAll();
}

}  // namespace hideaway
