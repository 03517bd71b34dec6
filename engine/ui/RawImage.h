#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

// Shows a texture that something else renders into (a character preview, a render target).
class RawImage : public Graphic {
public:
    uint32_t texture = 0;                      // 0: no texture yet
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
};

}  // namespace engine
