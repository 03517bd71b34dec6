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

    const std::string& text() const { return text_; }
    void setText(std::string_view text) {
        if (text_ != text) text_.assign(text.data(), text.size());
    }

private:
    std::string text_;
};

}  // namespace engine
