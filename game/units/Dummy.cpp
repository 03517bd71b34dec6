/*
 * Turns a standing, animated character into a falling ragdoll and then back into one that can be
 * used again. AttachText settles the name and tells the label's followers. StartRagdoll either
 * frees the model's own bones a frame later or swaps in the separate limp copy, depending on
 * newRagdoll, and ReturnToPool undoes the same branch. The bone poses recorded during awake link
 * the two ends, so awake has to run while the model still stands.
 */
#include "game/units/Dummy.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/pools/DummyHunterPool.h"
#include "game/pools/NamesPool.h"

namespace hideaway {

void Dummy::awake() {
    SetInputMethod(std::make_unique<BlankInput<Dummy>>());
    if (newRagdoll) SetBonesKinematic(true);
}

void Dummy::AttachText(bool playerDummy) {
    if (playerDummy) {
        myName = NamesPool::PlayerName();
    } else if (NamesPool* pool = NamesPool::Instance()) {
        myName = pool->GetRandomName();
    } else {
        engine::Debug::warning(engine::str("No names pool in the scene; dummy \"", name(),
                                           "\" keeps the name \"", myName, "\""));
    }
    // Raised once the name is settled, so a subscriber that reads MyName gets the new one.
    EventAttachText.raise(this);
}

void Dummy::DetachText() {
    if (NamesPool* pool = NamesPool::Instance()) pool->ReturnName(myName);
    EventDetachText.raise(this);
}

void Dummy::StartRagdoll() {
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (newRagdoll) {
        // A repeated call restarts the wait instead of leaving two routines pending. IsRagdoll
        // stays false until the routine has run.
        if (limpRoutine.valid()) stopRoutine(limpRoutine);
        limpRoutine = startRoutine(GoLimpAfterAFrame());
        return;
    }
    // The pose is copied before the animated model is hidden and the limp copy shown, so the fall
    // starts from the pose last seen.
    if (animated && ragdoll) CopyTransformData(*animated, *ragdoll);
    if (animated) animated->gameObject().setActive(false);
    if (animator) animator->setEnabled(false);
    if (ragdoll) ragdoll->gameObject().setActive(true);
    isRagdoll = true;
}

engine::Routine Dummy::GoLimpAfterAFrame() {
    // The animation shows one more frame, so the limp bones start from its last pose.
    co_await engine::nextFrame;
    // The animator goes off before the bones are freed; left on, it would compete with physics for
    // the same transforms.
    if (animator) animator->setEnabled(false);
    SetBonesKinematic(false);
    isRagdoll = true;
    limpRoutine = {};
}

void Dummy::ReturnToPool() {
    if (newRagdoll) {
        // A routine still waiting for its frame would otherwise turn a dummy limp after it was put
        // back.
        if (limpRoutine.valid()) stopRoutine(limpRoutine);
        limpRoutine = {};
        if (animator) animator->setEnabled(true);
        SetBonesKinematic(true);
        // The limp bones lie wherever they fell; the next round needs them back in the standing pose.
        for (size_t i = 0; i < allRigidbodies.size() && i < restPoses.size(); ++i) {
            if (engine::Rigidbody* body = allRigidbodies[i].get()) {
                body->transform().setLocalPosition(restPoses[i].position);
                body->transform().setLocalRotation(restPoses[i].rotation);
            }
        }
    } else {
        if (animated) animated->gameObject().setActive(true);
        if (ragdoll) ragdoll->gameObject().setActive(false);
        if (animator) animator->setEnabled(true);
    }
    isRagdoll = false;
    if (DummyHunterPool* pool = DummyHunterPool::Instance()) {
        pool->ReturnDummy(this);
    } else {
        engine::Debug::warning(
            engine::str("No dummy and hunter pool in the scene; dummy \"", name(), "\" is only put away"));
        gameObject().setActive(false);
    }
}

void Dummy::SetBonesKinematic(bool kinematic) {
    // Poses are recorded once, on the first kinematic call, and later calls leave them alone. A
    // missing body still gets a default entry, so index i means the same bone in both lists.
    if (kinematic && restPoses.empty()) {
        restPoses.reserve(allRigidbodies.size());
        for (const auto& body : allRigidbodies) {
            restPoses.push_back(
                body ? RestPose{body->transform().localPosition(), body->transform().localRotation()}
                     : RestPose{});
        }
    }
    for (const auto& body : allRigidbodies) {
        if (!body) continue;
        body->setIsKinematic(kinematic);
        // The dummy was moved to its prop in one jump; none of that may carry into the fall.
        if (!kinematic) {
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
        }
    }
}

void Dummy::CopyTransformData(const engine::Transform& source, engine::Transform& destination) {
    if (source.childCount() != destination.childCount()) return;
    for (int i = 0; i < source.childCount(); ++i) {
        const engine::Transform& from = *source.child(i);
        engine::Transform& to = *destination.child(i);
        // World poses go in from the top down: moving a parent carries its children along, and the
        // recursion then places those.
        to.setPosition(from.position());
        to.setRotation(from.rotation());
        CopyTransformData(from, to);
    }
}

}  // namespace hideaway
