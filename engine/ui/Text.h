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
// GCC 12 warns of overlapping copies in std::string::assign inlined at -O2 and above, where none can happen
// (its bug 105329); the warning is silenced for this one call only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    void setText(std::string_view text) {
        if (text_ != text) text_.assign(text.data(), text.size());
    }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

private:
    std::string text_;
};

}  // namespace engine
