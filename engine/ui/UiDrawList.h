#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class RawImage;

enum class UiDrawKind : uint8_t { Rect, Panel, Icon, Text, Raw };

// One thing the UI pass draws, in screen pixels (origin bottom left, y up). `rect` is the element's
// unrotated rectangle; the screen point of a point p of it is R(angle) * p + translation, which turns the
// element with the rotated elements above it. Views point into the UI elements and are good for the frame
// they were collected in.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Rect;
    Rect rect;
    float angle = 0.0f;  // radians, counter-clockwise
    glm::vec2 translation{0.0f};
    bool clipped = false;  // by the overlap of the rect masks above
    Rect clip;
    glm::vec4 color{1.0f};
    std::string_view name;  // of the element, for log lines

    // Panels and icons, in pixels.
    float shadow = 0.0f;
    float cornerRadius = 0.0f;
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
    float lipHeight = 0.0f;
    std::string_view icon;

    // Raw images: a texture of the GL context and the part of it shown (x, y, width, height).
    uint32_t texture = 0;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Labels: rasterised at `pixels` and stretched by `stretch`, so that scaling does not make new pictures.
    // `label` tells one label's cached picture from another's.
    const void* label = nullptr;
    std::string_view text;
    int pixels = 0;
    bool bold = false;
    int rim = 0;   // outline pixels
    int wrap = 0;  // line length in pixels; 0: one line
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float stretch = 1.0f;

    glm::vec2 toScreen(const glm::vec2& p) const;
};

// What the UI looks like this frame, in drawing order.
struct UiDrawList {
    std::vector<UiDrawItem> items;
    void clear() { items.clear(); }
};

// Fills a UiDrawList from the shown canvases of the running engine, in sorting order. Keeps its buffers
// from frame to frame, so a steady UI collects without allocating.
class UiDrawListCollector {
public:
    void collect(UiDrawList& out);

private:
    void collectCanvases();
    void addGraphic(const Graphic& graphic, UiDrawList& out);
    static void describeImage(const Image& image, UiDrawItem& item);
    static bool describeText(const engine::Text& label, UiDrawItem& item);
    static void describeRaw(const RawImage& raw, UiDrawItem& item);

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    bool badRectLogged_ = false;
};

}  // namespace engine
