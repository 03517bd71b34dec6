/*
 * Runs the hunter's punch as a chain of two timed routines. Punch starts PunchSwing, which looks
 * for props half-way through and ends by starting PunchCooldown. The two routine handles double as
 * the state: while either is valid, Punch does nothing, so each routine empties its own handle
 * when it finishes. The start of a seek stage also triggers a cooldown, and disabling the hunter
 * drops both routines and the subscriptions.
 */
#include "game/units/Hunter.h"

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/events/RoundEvents.h"
#include "game/tools/Waiters.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/Prop.h"

namespace hideaway {

namespace {

constexpr float PunchImpulse = 10.0f;
constexpr const char* PunchSound = "Punch";
// Characters and props stand on their pivots at floor height, where a ray would only graze the bottom edge of
// a wall; both ends are lifted alike, so the distances compared stay the same.
const glm::vec3 WallCheckLift{0.0f, 0.5f, 0.0f};

}  // namespace

void Hunter::awake() {
    wallLayerMask = engine::LayerMask::getMask({"Wall"});
    propLayerMask = engine::LayerMask::getMask({"Prop"});
    hitZone.reserve(16);
    hitTargets.reserve(16);
    if (hideaway::PropInRangeTester* tester = propInRangeTester.get()) {
        tester->SetColliderSize(punchParameters.PunchCenterOffset(), punchParameters.punchSize,
                                transform().localScale().x);
    }
}

void Hunter::onEnable() {
    SetObstacleActive(true);
    seekBotStart = RoundEvents::SeekStageBotStart.subscribe([this] { StartCooldown(); });
    seekPlayerStart = RoundEvents::SeekStagePlayerStart.subscribe([this] { StartCooldown(); });
}

void Hunter::onDisable() {
    stopRoutine(punchRoutine);
    stopRoutine(delayRoutine);
    // IsPunching and IsDelaying read these handles, so they are emptied along with the stop; the
    // next enable then starts ready to punch.
    punchRoutine = {};
    delayRoutine = {};
    seekBotStart.reset();
    seekPlayerStart.reset();
}

void Hunter::Punch() {
    if (!CanPunch || IsPunching() || IsDelaying()) return;
    if (!gameObject().activeInHierarchy()) return;
    punchRoutine = startRoutine(PunchSwing());
    // Without a running swing there is neither event nor sound. When the event is raised,
    // IsPunching is already true.
    if (!punchRoutine.valid()) return;
    EventPunch.raise(this);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(PunchSound);
}

engine::Routine Hunter::PunchSwing() {
    if (animator) animator->setTrigger(AnimatorParameters::Punch);
    // With the default duration of 1 and delay of 0.5, the hit falls at 0.5 s, the swing ends at 1
    // s and the next punch is possible at 1.5 s.
    co_await CashedWait::ForSeconds(punchParameters.PunchHalfDuration());
    // The hit is decided once, half-way through the swing.
    HitPropsInZone();
    co_await CashedWait::ForSeconds(punchParameters.PunchHalfDuration());
    punchRoutine = {};
    StartCooldown();
}

engine::Routine Hunter::PunchCooldown() {
    co_await CashedWait::ForSeconds(punchParameters.PunchDelay());
    delayRoutine = {};
}

void Hunter::StartCooldown() {
    if (!gameObject().activeInHierarchy()) return;
    // A cooldown already running is replaced, so the full delay counts again from now.
    stopRoutine(delayRoutine);
    delayRoutine = {};
    delayRoutine = startRoutine(PunchCooldown());
}

const std::vector<engine::Collider*>& Hunter::GetCollidersInHitZone() {
    const engine::Transform& t = transform();
    // The offset turns with the hunter but ignores its scale. With the default parameters, an
    // unturned hunter at (2, 0, 3) gets a box centred on (2, 0, 4), reaching from z 3.5 to 4.5.
    const glm::vec3 center = t.position() + t.rotation() * punchParameters.PunchCenterOffset();
    const glm::quat orientation = engine::eulerToQuat(punchParameters.PunchOrientation() + t.eulerAngles());
    engine::Physics::overlapBox(center, punchParameters.PunchHalfSize(), orientation, hitZone, propLayerMask);
    return hitZone;
}

void Hunter::HitPropsInZone() {
    // Refs, because a prop that dies deactivates, and its handlers may change the world meanwhile.
    hitTargets.clear();
    for (engine::Collider* collider : GetCollidersInHitZone()) hitTargets.emplace_back(collider);

    const glm::vec3 origin = transform().position() + WallCheckLift;
    const float reach = 2.0f * punchParameters.PunchHalfSize().z;
    for (const engine::Ref<engine::Collider>& target : hitTargets) {
        engine::Collider* collider = target.get();
        if (!collider) continue;
        Prop* prop = collider->gameObject().getComponent<Prop>();
        if (!prop) continue;

        const glm::vec3 toProp = prop->transform().position() + WallCheckLift - origin;
        const float propDistance = glm::length(toProp);
        engine::RaycastHit wall;
        // A prop on the hunter's own pivot gives no direction to normalise, so it skips the wall
        // check and is hit.
        if (propDistance > 1e-5f &&
            engine::Physics::raycast(origin, toProp / propDistance, wall, reach, wallLayerMask)) {
            engine::Debug::log(
                "While hitting the ", prop->name(), ", we hit the wall ",
                wall.collider ? std::string_view(wall.collider->name()) : std::string_view("?"));
            // The ray may run on past the prop, so a wall counts only when it is nearer. For a
            // prop 0.9 away, a wall at 0.6 shields it and one at 0.95 does not.
            if (propDistance > wall.distance) continue;
        }
        prop->TakeDamage();
        if (engine::Rigidbody* body = prop->Rigidbody()) {
            // Static props stay active after TakeDamage and can still be shoved. The push follows
            // the hunter's facing, not the line to the prop.
            body->addForce(transform().forward() * PunchImpulse, engine::ForceMode::Impulse);
        }
    }
}

void Hunter::SetObstacleActive(bool enabled) {
    if (obstacle) obstacle->setEnabled(enabled);
}

// ModelPart multiplies this into its palette colour, so white brings the plain palette back.
void Hunter::SetRenderersColor(const glm::vec4& color) {
    for (const engine::Ref<ModelPart>& part : renderers) {
        if (part) part->materialColor = color;
    }
}

void Hunter::SetCustomHunterColor() {
    SetRenderersColor(customRendererColor);
}

}  // namespace hideaway
