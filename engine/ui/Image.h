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
};

}  // namespace engine
