#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Space kept free inside a rectangle's edges, canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// How much room an element asks for along one axis: at least `min`, ideally `preferred`, and a share
// (`flexible`, relative to its siblings) of whatever room is left over.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Overrides the sizes a layout reads for its element; negative values leave that one alone. An element that
// ignores layout keeps its own place inside a group.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void onEnable() override { tellParentGroup(); }
    void onDisable() override { tellParentGroup(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void tellParentGroup();
};

// The sizes an element asks for along an axis (0 x, 1 y): its own layout group's totals, overridden by its
// LayoutElement. A plain element asks for nothing.
LayoutSizes layoutSizesOf(const RectTransform& rect, int axis);

// Places the active children of its object one after another along an axis, top to bottom or left to right,
// inside the padding and with spacing between them. A child's size along an axis is left alone unless the
// group controls it; then the child gets its preferred size, grown by its flexible share of what is left.
// Force-expand makes every child flexible on that axis. The alignment places the children when they take
// less room than there is.
class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    // The room this group asks for along an axis: its children's and the padding.
    LayoutSizes groupSizes(int axis) const;

    uint64_t layoutInputHash() const override;
    void applyLayout() override;
    int layoutOrder() const override { return 1; }
    // A child gained or lost a LayoutElement: look the children's components up again.
    void childrenChanged() { childrenKnown_ = false; }

protected:
    explicit LayoutGroup(int axis) : axis_(axis) {}

private:
    struct Child {
        const Transform* transform = nullptr;
        Ref<RectTransform> rect;
        Ref<LayoutElement> element;
        bool hadRect = false;
    };
    // The children with their rectangles and layout elements, looked up again only when the children change:
    // the digest runs every frame and component lookups are what it would spend its time on.
    const std::vector<Child>& cachedChildren() const;
    static bool takesPart(const Child& child);

    static float childExtent(const RectTransform& child, int axis, float ownSize);
    LayoutSizes childSizes(const RectTransform& child, int axis, float ownSize) const;
    void placeAlongAxis(const RectTransform& own, int axis) const;
    void placeAcrossAxis(const RectTransform& own, int axis) const;
    float alignmentOnAxis(int axis) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool forcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    int axis_;  // 0: a row, 1: a column
    mutable std::vector<Child> children_;
    mutable bool childrenKnown_ = false;
    bool warnedBadSettings_ = false;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace engine
