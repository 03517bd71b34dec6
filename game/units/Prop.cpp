/*
 * Carries a prop through a round: free to move in the hide stage, stripped of its input in the
 * seek stage, marked or killed by a punch, then reset for the pool. The stage events drive the
 * body constraints and the input method, while TakeDamage leads to Die for props that are not
 * static. Die and ResetProp share the job of keeping the active prop count right, and GetMyWeight
 * turns the same state into a target weight for the bot hunter.
 */
#include "game/units/Prop.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/events/RoundEvents.h"
#include "game/levels/Level.h"
#include "game/levels/LevelPropInfo.h"
#include "game/levels/PolygonLocation.h"
#include "game/pools/PropsPool.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/Dummy.h"

namespace hideaway {

namespace {

// The fallback is static because callers receive a reference that must outlive this call.
const LevelBalance& CurrentBalance() {
    static const LevelBalance defaults;
    const Level* level = Level::Current();
    return level ? level->LevelBalance() : defaults;
}

ActivePropsCounter* Counter() {
    ActivePropsCounter* counter = ActivePropsCounter::Instance();
    if (!counter) engine::Debug::error("ActivePropsCounter is not set up; the prop count is not kept");
    return counter;
}

}  // namespace

void Prop::awake() {
    rigidbody = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
    if (const LevelPropInfo* info = getComponent<LevelPropInfo>()) {
        if (!info->areaTypes.empty()) areaTypes = info->areaTypes;
        isThrowable = info->isThrowable;
    }
    // An empty list would match no area in GetMyWeight, so it becomes Any, which matches them all.
    if (areaTypes.empty()) areaTypes.push_back(AreaType::Any);
    SetConstraints(isThrowable ? engine::RigidbodyConstraints::None
                               : engine::RigidbodyConstraints::FreezeAll);
}

void Prop::onEnable() {
    hideBotStart = RoundEvents::HideStageBotStart.subscribe([this] { OnHideStageStart(); });
    hidePlayerStart = RoundEvents::HideStagePlayerStart.subscribe([this] { OnHideStageStart(); });
    seekBotStart = RoundEvents::SeekStageBotStart.subscribe([this] { OnSeekStageStart(); });
    seekPlayerStart = RoundEvents::SeekStagePlayerStart.subscribe([this] { OnSeekStageStart(); });
}

void Prop::onDisable() {
    hideBotStart.reset();
    hidePlayerStart.reset();
    seekBotStart.reset();
    seekPlayerStart.reset();
}

float Prop::GetMyWeight() const {
    // The order of the checks matters: a punched prop weighs nothing even if static, and a static
    // one skips the area and player factors. If the default weight were 2 and the player modifier
    // 1.5, the player's prop in a fitting area would weigh 3.
    if (wasPunched) return 0.0f;
    const LevelBalance& balance = CurrentBalance();
    if (isStatic) return balance.StaticPropWeight();
    const bool belongsHere =
        std::find(areaTypes.begin(), areaTypes.end(), myCurrentArea) != areaTypes.end() ||
        std::find(areaTypes.begin(), areaTypes.end(), AreaType::Any) != areaTypes.end();
    const float weight = belongsHere ? balance.DefaultPropWeight() : balance.AnotherAreaPropWeight();
    return PlayerProp() == this ? weight * balance.PlayerWeightModifier() : weight;
}

void Prop::SetMyDummy(Dummy* dummy) {
    myDummy = engine::Ref<Dummy>(dummy);
}

void Prop::TakeDamage() {
    wasPunched = true;
    if (!isStatic) Die();
}

void Prop::Die() {
    if (isDead) return;
    EventPropDied.raise(this);
    isDead = true;
    const glm::vec3 position = transform().position();
    gameObject().setActive(false);
    if (Dummy* dummy = myDummy.get()) {
        // The dummy appears one unit above the prop's last position and is activated before
        // StartRagdoll, which may start a routine on it.
        dummy->transform().setPosition(position + glm::vec3(0.0f, 1.0f, 0.0f));
        dummy->gameObject().setActive(true);
        dummy->StartRagdoll();
    }
    ActivePropsCounter* counter = Counter();
    // The player's own death raises its event before the count drops, and is counted as a normal
    // removal, not as one from a punch.
    if (isPlayer) {
        EventPlayerDiedAsProp.raise();
        if (counter) counter->RemovePropNormally();
    } else if (counter) {
        counter->RemovePropFromPunch();
    }
}

void Prop::ResetProp() {
    // A prop that died is already inactive and was counted out in Die; checking for an active one
    // keeps it from being subtracted twice.
    if (gameObject().activeSelf()) {
        if (ActivePropsCounter* counter = Counter()) counter->RemovePropNormally();
    }
    myDummy.reset();
    // The per-round state returns to its initial values before the pool gets the prop. The area
    // list, isThrowable and the animator belong to the template and stay.
    isStatic = true;
    isPlayer = false;
    wasPunched = false;
    isDead = false;
    SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    myCurrentArea = AreaType::Any;
    SetInputMethod(std::make_unique<BlankInput<Prop>>());
    if (PropsPool* pool = PropsPool::Instance()) {
        pool->ReturnObject(this);
    } else {
        engine::Debug::warning(
            engine::str("No props pool in the scene; prop \"", name(), "\" is only put away"));
        gameObject().setActive(false);
    }
}

void Prop::OnHideStageStart() {
    // Replaces FreezeAll as well, so props can be moved while hiding but do not tip over.
    SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void Prop::OnSeekStageStart() {
    // Throwable props keep the looser hide-stage constraints, so a punch can still send them
    // sliding.
    if (!isThrowable) SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    SetInputMethod(std::make_unique<BlankInput<Prop>>());
    // The hop may have left the model off centre; it snaps back onto the prop.
    if (animator) animator->transform().setLocalPosition(glm::vec3(0.0f));
}

void Prop::onTriggerEnter(engine::Collider& other) {
    if (const PolygonLocation* location = other.gameObject().getComponent<PolygonLocation>()) {
        // The area entered last wins, and leaving one changes nothing; the value holds until
        // another is entered or ResetProp runs.
        myCurrentArea = location->Area();
    }
}

void Prop::SetConstraints(uint32_t constraints) {
    if (engine::Rigidbody* body = rigidbody.get()) body->setConstraints(constraints);
}

}  // namespace hideaway
