#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class CanvasScaler;
class GameObject;

// Where an element hangs in its parent: a corner, an edge's middle, the centre, or stretched along one or
// both axes.
enum class AnchorPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    StretchTop,     // full width along the top edge
    StretchMiddle,  // full width through the middle
    StretchBottom,
    StretchLeft,  // full height along the left edge
    StretchCenter,
    StretchRight,
    StretchAll,
};

// A value that a copy of its owner starts without: what was kept for one element says nothing of its copy,
// which has a transform and a parent of its own.
template <typename T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) {
        value = T{};
        return *this;
    }
};

// An axis-aligned rectangle given by its corners.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// The layout of one UI element inside its parent's rectangle. Sizes and positions are canvas units; screen
// rectangles are pixels with the origin at the bottom left and y up. The object's local scale (x, y) scales
// the element and its children about its pivot. Rotation is not part of the UI layout.
class RectTransform : public Component {
public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    void setAnchorMin(const glm::vec2& v) { change(anchorMin_, v); }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void setAnchorMax(const glm::vec2& v) { change(anchorMax_, v); }
    void setAnchors(const glm::vec2& min, const glm::vec2& max) {
        change(anchorMin_, min);
        change(anchorMax_, max);
    }
    const glm::vec2& pivot() const { return pivot_; }
    void setPivot(const glm::vec2& v) { change(pivot_, v); }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(const glm::vec2& v) { change(anchoredPosition_, v); }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(const glm::vec2& v) { change(sizeDelta_, v); }

    // Sets both anchors for a preset; with `alsoPivot` the pivot moves to the same place (stretched axes keep
    // the middle). The rectangle keeps its size delta and anchored position.
    void setAnchorPreset(AnchorPreset preset, bool alsoPivot = false);
    // Sets the size along an axis (0 x, 1 y) to `size` canvas units whatever the anchors stretch over.
    void setSizeWithCurrentAnchors(int axis, float size);

    // An extra scale about the pivot on top of the object's local scale, kept by the element's own feedback
    // (a pressed button shrinks a little) so that tweens of the local scale are left alone.
    float feedbackScale() const { return feedbackScale_; }
    void setFeedbackScale(float scale) {
        feedbackScale_ = scale;
        frameKept_.value = false;
    }

    // The element's rectangle in its own canvas units, relative to its pivot.
    Rect rect() const;
    // Where the element lies on the screen, in pixels, with the scales of its parents and its own.
    Rect screenRect() const;
    // The pivot's place on the screen, in pixels.
    glm::vec2 screenPosition() const;
    // Moves the element (through its anchored position) so that its pivot lands on a screen point.
    void setScreenPosition(const glm::vec2& pixels);
    // Pixels per canvas unit of this element on the screen.
    glm::vec2 screenScale() const;

    RectTransform* parentRect() const;
    // The outermost canvas above this element, or null.
    Canvas* rootCanvas() const;

    // Every kept frame is laid out again at its next query: the screen, a canvas or a scaler changed.
    static void layoutEnvironmentChanged() { ++environment_; }
    static uint64_t layoutEnvironment() { return environment_; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    struct Frame {
        glm::vec2 origin;  // the pivot on the screen, pixels
        glm::vec2 scale;   // pixels per canvas unit
        glm::vec2 size;    // canvas units
        glm::vec2 pivot;
    };
    static Frame rootFrame(const RectTransform& top);
    Frame childFrame(const Frame& parent) const;
    Frame frameBelow(int skip) const;
    Frame frame() const;
    Frame parentFrame() const;
    glm::vec2 anchorReference(const Frame& parent) const;
    // Brings the kept frame up to date, the parent's (or, at the top, the screen's) being up to date already.
    void refreshTopFrame() const;
    // The slow paths stay out of line: the checks run for every level of every query, and are cheapest
    // without their stack frames.
    [[gnu::noinline]] void layOutTop(uint64_t environment, uint64_t reparents) const;
    [[gnu::noinline]] void layOutChild(const RectTransform& parent) const;
    [[gnu::noinline]] RectTransform* lookUpParentRect(const Transform* parent) const;
    void refreshChildFrame(const RectTransform& parent) const;
    void keepFrame(const Frame& f) const;

    // The same value bit for bit keeps the frame: a label over a character standing still is set to the
    // same place every frame.
    void change(glm::vec2& field, const glm::vec2& value) {
        if (std::memcmp(&field, &value, sizeof(glm::vec2)) == 0) return;
        field = value;
        frameKept_.value = false;
    }

    // The parent's rectangle, looked up again only when the parent changes.
    mutable const Transform* cachedParent_ = nullptr;
    mutable Ref<RectTransform> cachedParentRect_;
    mutable bool parentCached_ = false;

    // The frame of the last query, kept with what it was laid out from: this element's values (cleared by
    // its setters), its transform's change count (its scale and parent), the parent's frame stamp, and at the
    // top the screen, canvas and scaler environment. Frames are asked for many times a frame (labels, hit
    // tests, scroll views) and change rarely.
    mutable Frame kept_{};
    mutable const RectTransform* keptParent_ = nullptr;
    mutable uint64_t keptParentStamp_ = 0;
    mutable uint64_t keptEnvironment_ = 0;
    mutable uint64_t keptReparents_ = 0;
    // The top frame's root canvas and scaler; either ending, or the scaler's switch moving, lays it out
    // again.
    mutable Ref<const Canvas> keptRoot_;
    mutable Ref<const CanvasScaler> keptScaler_;
    mutable bool keptHasRoot_ = false;
    mutable bool keptHasScaler_ = false;
    mutable bool keptScalerEnabled_ = false;
    mutable uint32_t keptChanges_ = 0;
    mutable NotCopied<bool> frameKept_;
    // Unique over every element and moved only when the kept frame changes, so that children lay out again
    // exactly when their parent's frame moved.
    mutable uint64_t stamp_ = 0;
    static inline uint64_t environment_ = 1;
    static inline uint64_t nextStamp_ = 0;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    float feedbackScale_ = 1.0f;
};

// A new object on the UI layer with a rectangle, under `parent` (which may be null).
GameObject& createUIObject(std::string name, Transform* parent = nullptr);
// The same with the rectangle anchored to stretch over the whole parent.
GameObject& createStretchedUIObject(std::string name, Transform* parent);

}  // namespace engine
