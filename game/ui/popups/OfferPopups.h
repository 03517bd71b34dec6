#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hideaway {

class PopupLauncher;

// The offer panels on their canvas, registered under their names where they are launched by name.
void BuildOffers(engine::Transform& canvas, PopupLauncher& launcher);

// An offer's panel grows from nothing to its size, on the unscaled clock: offers come over a paused round.
void GrowOfferIn(engine::Transform& panel, float seconds, engine::Ease ease);
// ... and shrinks back to nothing, then `hidden` runs; without a panel it runs at once.
void ShrinkOfferAway(engine::GameObject* panel, float seconds, engine::Ease ease,
                     std::function<void()> hidden);

}  // namespace hideaway
