#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. Setting the same text again is free, so per-frame displays can write every frame.
class Text : public Graphic {
public:
    int fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // A dark rim and a drop shadow keep labels readable over the 3D scene. Canvas units; 0 leaves them out.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.6f};
    float outlineWidth = 0.0f;
    float shadowOffset = 0.0f;

    const std::string& text() const { return text_; }
    void setText(std::string_view text) {
        if (text_ != text) text_.assign(text.data(), text.size());
    }

private:
    std::string text_;
};

}  // namespace engine
