/*
 * Plays the clash effect of a tails player that hits this object and ignores other bodies.
 */
#include "game/common/ObstacleVFX.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {

void ObstacleVFX::onCollisionEnter(const engine::Collision& collision) {
    // The search below climbs to the parents, so a body or collider on a child object still leads
    // to its player.
    engine::Component* other = collision.rigidbody ? static_cast<engine::Component*>(collision.rigidbody)
                                                   : static_cast<engine::Component*>(collision.collider);
    if (!other) return;
    TailsPlayer* player = other->gameObject().getComponentInParent<TailsPlayer>();
    if (!player) return;
    if (TailsVFXSpawner* effects = player->VFXSpawner()) effects->PlayClash2VFX();
}

}  // namespace hideaway
