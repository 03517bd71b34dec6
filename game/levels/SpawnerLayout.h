#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace hideaway {

// The circle the characters gather on before a round; its spawn points are the children "Spawn Point i" of
// the same object, in slot order, and "Roulette" marks where the roulette stands.
class SpawnerLayout : public engine::Component {
public:
    glm::vec3 center{0.0f};  // in the level's space
    float radius = 2.5f;
    int amountOfCharacters = 6;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
