/*
 * Switches a unit between its walking body and a limp ragdoll, and looks after its tail, its
 * target and its name. A stun is one routine on the unit: SetRagdoll makes it limp, Fall pushes
 * it, and after the wait SetRagdoll and GetUp return it to the poses that awake recorded.
 * RefreshTarget and RefreshEnemy both fill nearestPlayer, which Fall reads, so the push depends on
 * the last refresh before the stun.
 */
#include "game/units/TailsPlayer.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/pools/NamesPool.h"
#include "game/tools/Waiters.h"

namespace hideaway {

void TailsPlayer::awake() {
    restPoses.reserve(ragdollBodies.size());
    for (const engine::Ref<engine::Rigidbody>& body : ragdollBodies) {
        // An empty body still gets an entry, as RestoreRagdollPose matches bodies and poses by
        // index.
        restPoses.push_back(
            body ? RestPose{body->transform().localPosition(), body->transform().localRotation()}
                 : RestPose{});
        if (!body) continue;
        body->setIsKinematic(true);
        body->setDetectCollisions(false);
    }
    SetRagdoll(false);
}

// A unit without a tail controller counts as one without a tail, also in FindNearestPlayer.
bool TailsPlayer::HasTail() const {
    const hideaway::TailController* tail = tailController.get();
    return tail && tail->TailState();
}

void TailsPlayer::SetTeam(bool withTail) {
    if (hideaway::TailController* tail = tailController.get()) tail->SetTail(withTail);
}

void TailsPlayer::UpdateTailStatus(bool status) {
    if (hideaway::TailController* tail = tailController.get()) {
        if (status) {
            tail->PickTail();
        } else {
            tail->DropTail();
        }
    }
    // Raised after the controller's call, and even when there is no controller.
    EventTailStatusChanged.raise(this);
}

void TailsPlayer::StartStunRoutine(float duration) {
    // A second stun replaces the first, so its duration counts from now and the old routine cannot
    // stand the unit up early.
    if (stunRoutine.valid()) stopRoutine(stunRoutine);
    stunRoutine = {};
    stunRoutine = startRoutine(Stun(duration));
}

engine::Routine TailsPlayer::Stun(float duration) {
    isActive = false;
    if (hideaway::TailController* tail = tailController.get()) tail->setEnabled(false);
    // Limp first, then pushed: SetRagdoll clears the velocities and makes the bodies
    // non-kinematic, and a kinematic body would not answer to the impulse.
    SetRagdoll(true);
    Fall();
    co_await CashedWait::ForSeconds(duration);
    SetRagdoll(false);
    GetUp();
    if (vfxSpawner) vfxSpawner->PlaySmokeVFX();
    isActive = true;
    if (hideaway::TailController* tail = tailController.get()) tail->setEnabled(true);
    // StartStunRoutine and ResetBeforePooling test this handle, so a finished stun leaves it
    // empty.
    stunRoutine = {};
}

void TailsPlayer::Fall() {
    if (ragdollBodies.empty() || !ragdollBodies.front()) return;
    glm::vec3 away(0.0f);
    if (const TailsPlayer* from = nearestPlayer.get()) {
        const glm::vec3 d = Position() - from->Position();
        const float length = glm::length(d);
        // On the same spot there is no direction to divide out, so the vector stays zero and the
        // impulse with it, as it does without a nearest player.
        if (length > 1e-5f) away = d / length;
    }
    ragdollBodies.front()->addRelativeForce(away * forceAmount, engine::ForceMode::Impulse);
}

void TailsPlayer::GetUp() {
    // The bodies' world positions are summed before RestoreRagdollPose moves them back. Bodies at
    // x 2 and 4 put the unit at x 3, with its own height kept.
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const engine::Ref<engine::Rigidbody>& body : ragdollBodies) {
        if (!body) continue;
        sum += body->transform().position();
        ++count;
    }
    RestoreRagdollPose();
    // No body, no middle: the unit stays where it is, and the division by zero is avoided.
    if (count == 0) return;
    // The unit's pivot is at its feet, so it stands up where the limp body lay, on the floor it lay on.
    const glm::vec3 middle = sum / static_cast<float>(count);
    const glm::vec3 at = transform().position();
    transform().setPosition({middle.x, at.y, middle.z});
}

void TailsPlayer::RestoreRagdollPose() {
    for (size_t i = 0; i < ragdollBodies.size() && i < restPoses.size(); ++i) {
        engine::Rigidbody* body = ragdollBodies[i].get();
        if (!body) continue;
        body->transform().setLocalPosition(restPoses[i].position);
        body->transform().setLocalRotation(restPoses[i].rotation);
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

// The unit's own body and the ragdoll bodies take turns: one side is kinematic and without
// collisions while the other is simulated. The animator is off while limp, so that it does not
// pose the bodies against the physics.
void TailsPlayer::SetRagdoll(bool ragdoll) {
    isRagdoll = ragdoll;
    if (engine::Rigidbody* body = ownBody.get()) {
        body->setIsKinematic(ragdoll);
        body->setDetectCollisions(!ragdoll);
    }
    if (engine::Animator* a = animator.get()) a->setEnabled(!ragdoll);
    for (const engine::Ref<engine::Rigidbody>& body : ragdollBodies) {
        if (!body) continue;
        body->setIsKinematic(!ragdoll);
        body->setDetectCollisions(ragdoll);
        // The limp fall starts from standing, whatever the animation's kinematic moves left behind.
        if (ragdoll) {
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
        }
    }
}

TailsPlayer* TailsPlayer::FindNearestPlayer(const glm::vec3& origin, std::span<TailsPlayer* const> players,
                                            bool withTail) {
    TailsPlayer* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (TailsPlayer* player : players) {
        // For a seeker without a tail that looks for carriers, this test also drops the seeker
        // itself should the list hold it.
        if (!player || player->HasTail() != withTail) continue;
        const float d = glm::distance(player->Position(), origin);
        if (d < best) {
            best = d;
            nearest = player;
        }
    }
    return nearest;
}

void TailsPlayer::RefreshTarget(std::span<TailsPlayer* const> targetsList) {
    nearestPlayer = engine::Ref<TailsPlayer>(FindNearestPlayer(Position(), targetsList, true));
}

void TailsPlayer::RefreshEnemy(std::span<TailsPlayer* const> enemiesList) {
    nearestPlayer = engine::Ref<TailsPlayer>(FindNearestPlayer(Position(), enemiesList, false));
}

void TailsPlayer::AttachText(bool player) {
    if (player) {
        // The name is set before the event, so a listener can already read it through MyName.
        myName = NamesPool::PlayerName();
    } else if (NamesPool* pool = NamesPool::Instance()) {
        myName = pool->GetRandomName();
    } else {
        engine::Debug::warning(engine::str("No names pool in the scene; tails player \"", name(),
                                           "\" keeps the name \"", myName, "\""));
    }
    EventAttachText.raise(this);
}

void TailsPlayer::DetachText() {
    if (NamesPool* pool = NamesPool::Instance()) pool->ReturnName(myName);
    EventDetachText.raise(this);
}

void TailsPlayer::ResetBeforePooling() {
    // The stun is stopped first, or it would wake later and change a unit that is already pooled.
    // The steps after it repeat the end of Stun, without the smoke.
    if (stunRoutine.valid()) stopRoutine(stunRoutine);
    stunRoutine = {};
    SetRagdoll(false);
    GetUp();
    isActive = true;
    if (hideaway::TailController* tail = tailController.get()) tail->setEnabled(true);
    nearestPlayer.reset();
    DetachText();
    SetInputMethod(std::make_unique<BlankInput<TailsPlayer>>());
}

}  // namespace hideaway
