#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A coloured panel: plain or with rounded corners, optionally showing a named icon.
class Image : public Graphic {
public:
    float cornerRadius = 0.0f;  // canvas units
    std::string icon;           // empty: a plain panel
    float fillAmount = 1.0f;    // 0..1, for bars and timers
    bool preserveAspect = false;
    // Finish of a panel: an outline inside its edge, a darker band along its bottom (the 3D lip of a mobile
    // button) and a soft drop shadow. All in canvas units; 0 leaves the effect out.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    float lipHeight = 0.0f;
    float shadowOffset = 0.0f;
};

}  // namespace engine
