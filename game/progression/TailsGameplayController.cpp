/*
 * Runs the chase on the units the spawner lists. Targets and enemies are chosen again every
 * RefreshFrames frames and when a tail is picked, while the theft check runs every frame against
 * the targets last chosen. The unit lists are scratch members refilled by each pass, and without a
 * current spawner the passes do nothing.
 */
#include "game/progression/TailsGameplayController.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/progression/TailsGameplaySpawner.h"

namespace hideaway {

namespace {

// Room for a full arena, so the per-frame lists never grow mid-round.
constexpr size_t ReservedUnits = 16;

}  // namespace

TailsGameplaySpawner* TailsGameplayController::Spawner() const {
    return TailsGameplaySpawner::Current();
}

void TailsGameplayController::start() {
    // Subscriptions are made only here, so a unit the spawner lists later would not trigger a
    // refresh when it picks up a tail.
    hunters.reserve(ReservedUnits);
    carriers.reserve(ReservedUnits);
    enemies.reserve(ReservedUnits);
    passing.reserve(ReservedUnits);
    const TailsGameplaySpawner* spawner = Spawner();
    if (!spawner) return;
    for (TailsPlayer* unit : spawner->AllPlayers()) {
        if (hideaway::TailController* tail = unit->TailController())
            tailPicked.push_back(tail->EventOnTailPicked.subscribe([this] { OnTailPickedEvent(); }));
    }
    RefreshTargets();
    RefreshEnemies();
}

void TailsGameplayController::update() {
    if (engine::Time::frameCount() % RefreshFrames == 0) {
        RefreshTargets();
        RefreshEnemies();
    }
    RefreshTails();
}

void TailsGameplayController::OnTailPickedEvent() {
    RefreshTargets();
    RefreshEnemies();
}

void TailsGameplayController::RefreshTargets() {
    const TailsGameplaySpawner* spawner = Spawner();
    if (!spawner) return;
    spawner->SelectPlayers(false, true, hunters);
    spawner->SelectPlayers(true, false, carriers);
    // From the last hunter to the first, each takes the nearest carrier nobody has taken yet.
    for (auto it = hunters.rbegin(); it != hunters.rend(); ++it) {
        TailsPlayer* hunter = *it;
        hunter->RefreshTarget(carriers);
        // Three hunters that each find a carrier choose from 3, 2 and then 1. This eats into
        // carriers, so RefreshEnemies has to select that list afresh.
        if (TailsPlayer* taken = hunter->NearestPlayer()) std::erase(carriers, taken);
    }
}

void TailsGameplayController::RefreshEnemies() {
    const TailsGameplaySpawner* spawner = Spawner();
    if (!spawner) return;
    spawner->SelectPlayers(false, false, enemies);
    spawner->SelectPlayers(true, false, carriers);
    for (TailsPlayer* carrier : carriers) carrier->RefreshEnemy(enemies);
}

void TailsGameplayController::RefreshTails() {
    const TailsGameplaySpawner* spawner = Spawner();
    if (!spawner) return;
    spawner->SelectPlayers(false, true, passing);
    // A pick event raised inside this loop refills hunters, carriers and enemies but not passing,
    // so the iteration stays valid.
    for (TailsPlayer* thief : passing) {
        TailsPlayer* carrier = thief->NearestPlayer();
        // The target may have lost its tail since it was chosen, even earlier in this pass.
        if (!carrier || !carrier->HasTail()) continue;
        const glm::vec3 d = thief->Position() - carrier->Position();
        // Both sides are squared, which saves a root: 0.3 stands for a distance of about 0.55.
        if (glm::dot(d, d) > minimalInteractingDistanceSqr) continue;
        carrier->UpdateTailStatus(false);
        thief->UpdateTailStatus(true);
        carrier->StartStunRoutine(stunDuration);
        if (TailsVFXSpawner* effects = thief->VFXSpawner()) {
            effects->PlayClashVFX();
            effects->PlayTailVFX();
        }
        ++thefts;
    }
}

}  // namespace hideaway
