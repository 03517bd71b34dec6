/*
 * Lays out the children of a group in two independent passes, one along its axis and one across.
 * Sizes are gathered first: groupSizes combines childSizes, which may ask layoutSizesOf, which in
 * turn may ask a nested group for its groupSizes. The place methods then share out the rectangle's
 * real size and write anchors, size and position through setChildAlongAxis. They all walk
 * cachedChildren and skip what takesPart rejects, so measuring and placing count the same
 * children. layoutInputHash digests the settings and the children to show when this has to run
 * again.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

const LayoutElement* elementOf(const RectTransform& rect) {
    const auto* element = rect.gameObject().getComponent<LayoutElement>();
    return element && element->enabled() ? element : nullptr;
}

// Infinite and NaN settings count as 0, so one bad value does not spread through the sums into the
// children's positions.
float orZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

float horizontalOf(const RectOffset& p) {
    return orZero(p.left) + orZero(p.right);
}

float verticalOf(const RectOffset& p) {
    return orZero(p.top) + orZero(p.bottom);
}

// The room left over from `padding` at the start, along an axis where the content takes `required`.
float startOffset(float available, float required, float leading, float alignment) {
    return leading + (available - required) * alignment;
}

// A child's place along an axis, in distances from the parent's left or top edge, turned into anchors at that
// edge and an anchored position.
void setChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Both components are read and written back, so the other axis keeps what its own pass gave
    // it.
    glm::vec2 anchorMin = child.anchorMin();
    glm::vec2 anchorMax = child.anchorMax();
    glm::vec2 sizeDelta = child.sizeDelta();
    glm::vec2 anchored = child.anchoredPosition();
    const glm::vec2& pivot = child.pivot();
    sizeDelta[axis] = size;
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0f;
        anchored.x = position + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        // Anchored y grows upwards, position downwards from the top edge: position 10, size 40 and
        // pivot 0.25 give -(10 + 40 * 0.75) = -40.
        anchored.y = -(position + size * (1.0f - pivot.y));
    }
    child.setAnchors(anchorMin, anchorMax);
    child.setSizeDelta(sizeDelta);
    child.setAnchoredPosition(anchored);
}

}  // namespace

void LayoutElement::tellParentGroup() {
    const Transform* parent = transform().parent();
    if (!parent) return;
    // Drops the group's cached component references, because a new LayoutElement leaves the list
    // of children itself unchanged and cachedChildren would not notice it.
    if (auto* group = parent->gameObject().getComponent<LayoutGroup>()) group->childrenChanged();
    if (auto* rect = getComponent<RectTransform>()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

const std::vector<LayoutGroup::Child>& LayoutGroup::cachedChildren() const {
    const auto& kids = transform().children();
    bool known = childrenKnown_ && kids.size() == children_.size();
    for (size_t i = 0; known && i < kids.size(); ++i) {
        const Child& c = children_[i];
        // Compared by position, so reordered children count as a change. hadRect tells a child
        // that had no rectangle from one whose rectangle has since gone; the latter forces a new
        // lookup.
        known = c.transform == kids[i] && (!c.hadRect || c.rect);
    }
    if (!known) {
        children_.clear();
        for (const Transform* kid : kids) {
            auto* rect = kid->gameObject().getComponent<RectTransform>();
            children_.push_back(
                {kid, rect, kid->gameObject().getComponent<LayoutElement>(), rect != nullptr});
        }
        childrenKnown_ = true;
    }
    return children_;
}

bool LayoutGroup::takesPart(const Child& child) {
    if (!child.rect || !child.transform->gameObject().activeSelf()) return false;
    const LayoutElement* e = child.element.get();
    return !e || !e->enabled() || !e->ignoreLayout;
}

LayoutSizes layoutSizesOf(const RectTransform& rect, int axis) {
    LayoutSizes sizes;
    if (const auto* group = rect.gameObject().getComponent<LayoutGroup>();
        group && group->isActiveAndEnabled()) {
        sizes = group->groupSizes(axis);
    }
    if (const LayoutElement* e = elementOf(rect)) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero is a real override; negative values and NaN fail the test and keep the group's
        // figure.
        if (min >= 0.0f) sizes.min = min;
        if (preferred >= 0.0f) sizes.preferred = preferred;
        if (flexible >= 0.0f) sizes.flexible = flexible;
    }
    sizes.min = std::max(orZero(sizes.min), 0.0f);
    // The minimum is settled first because it is the floor here: minimum 50 with preferred 20
    // gives preferred 50. The interpolation and the clamp in the place methods rely on that order.
    sizes.preferred = std::max(orZero(sizes.preferred), sizes.min);
    sizes.flexible = std::max(orZero(sizes.flexible), 0.0f);
    return sizes;
}

// A child's size along an axis from its anchors inside this group's size: no walk up to the canvas per child.
float LayoutGroup::childExtent(const RectTransform& child, int axis, float ownSize) {
    return std::max((child.anchorMax()[axis] - child.anchorMin()[axis]) * ownSize + child.sizeDelta()[axis],
                    0.0f);
}

LayoutSizes LayoutGroup::childSizes(const RectTransform& child, int axis, float ownSize) const {
    LayoutSizes sizes;
    if (controls(axis)) {
        sizes = layoutSizesOf(child, axis);
    } else {
        // An uncontrolled child asks for exactly its present size, so a shortage of room does not
        // squeeze it.
        sizes.min = sizes.preferred = childExtent(child, axis, ownSize);
    }
    // Raises smaller shares to 1 and leaves larger ones, so a child with flexible 3 still gets
    // three times the share of a plain neighbour.
    if (forcesExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LayoutGroup::groupSizes(int axis) const {
    const float pad = axis == 0 ? horizontalOf(padding) : verticalOf(padding);
    const auto* own = controls(axis) ? nullptr : getComponent<RectTransform>();
    const float ownSize = own ? own->rect().size()[axis] : 0.0f;
    LayoutSizes total;
    int count = 0;
    for (const Child& child : cachedChildren()) {
        if (!takesPart(child)) continue;
        const LayoutSizes s = childSizes(*child.rect, axis, ownSize);
        if (axis == axis_) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
        ++count;
    }
    // Three children of 100 with spacing 10 and padding 5 on both sides ask for 300 + 20 + 10 =
    // 330.
    if (axis == axis_ && count > 1) {
        total.min += orZero(spacing) * static_cast<float>(count - 1);
        total.preferred += orZero(spacing) * static_cast<float>(count - 1);
    }
    total.min += pad;
    total.preferred += pad;
    return total;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    const int index = static_cast<int>(childAlignment);
    // Columns of TextAnchor go left to right, rows top to bottom; distances grow rightwards and downwards.
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

void LayoutGroup::placeAlongAxis(const RectTransform& own, int axis) const {
    const float size = own.rect().size()[axis];
    const LayoutSizes total = groupSizes(axis);
    const float leading = orZero(axis == 0 ? padding.left : padding.top);
    float position = leading;
    // Alignment applies when nothing is flexible, since flexible children take up the spare room.
    // With size 300, preferred 200, leading 10 and alignment 0.5 the first child starts at 60.
    if (total.flexible == 0.0f && total.preferred < size) {
        position = startOffset(size, total.preferred, leading, alignmentOnAxis(axis));
    }
    // Between the minimum and the preferred sizes when short of room; flexible shares of any room beyond.
    float toPreferred = 0.0f;
    // Equal sums would divide by zero. Minimum 100, preferred 200 and size 150 give 0.5, so each
    // child gets half of its own gap; below the minimum it is 0 and the children overflow.
    if (total.min != total.preferred) {
        toPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    float perFlexible = 0.0f;
    // With 60 units beyond the preferred total and 3 shares, a share is 20, so a child with
    // flexible 2 grows by 40.
    if (size > total.preferred && total.flexible > 0.0f)
        perFlexible = (size - total.preferred) / total.flexible;

    const auto& children = cachedChildren();
    const int count = static_cast<int>(children.size());
    for (int k = 0; k < count; ++k) {
        const Child& child = children[static_cast<size_t>(reverseArrangement ? count - 1 - k : k)];
        if (!takesPart(child)) continue;
        RectTransform& rect = *child.rect;
        const LayoutSizes s = childSizes(rect, axis, size);
        const float room = s.min + (s.preferred - s.min) * toPreferred + s.flexible * perFlexible;
        if (controls(axis)) {
            setChildAlongAxis(rect, axis, position, room);
        } else {
            // A child that keeps its size is aligned inside its slot instead of filling it; the
            // next child still starts after the whole slot.
            const float current = childExtent(rect, axis, size);
            setChildAlongAxis(rect, axis, position + (room - current) * alignmentOnAxis(axis), current);
        }
        position += room + orZero(spacing);
    }
}

void LayoutGroup::placeAcrossAxis(const RectTransform& own, int axis) const {
    const float size = own.rect().size()[axis];
    const float pad = axis == 0 ? horizontalOf(padding) : verticalOf(padding);
    const float leading = orZero(axis == 0 ? padding.left : padding.top);
    const float inner = size - pad;
    for (const Child& child : cachedChildren()) {
        if (!takesPart(child)) continue;
        RectTransform& rect = *child.rect;
        const LayoutSizes s = childSizes(rect, axis, size);
        // A flexible child fills the inner room, another stops at its preferred size: inner 200,
        // minimum 50 and preferred 120 give 200 or 120. An inner room of 30 still gives 50. The
        // max keeps the upper bound from falling below the lower, which std::clamp does not allow.
        const float room = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(inner, s.min) : s.preferred);
        const float start = startOffset(size, room + pad, leading, alignmentOnAxis(axis));
        if (controls(axis)) {
            setChildAlongAxis(rect, axis, start, room);
        } else {
            const float current = childExtent(rect, axis, size);
            setChildAlongAxis(rect, axis, start + (room - current) * alignmentOnAxis(axis), current);
        }
    }
}

void LayoutGroup::applyLayout() {
    const auto* own = getComponent<RectTransform>();
    if (!own) return;
    // The check ends with the first warning, so a group complains once however many times it is
    // laid out.
    if (!warnedBadSettings_) {
        for (float v : {padding.left, padding.right, padding.top, padding.bottom, spacing}) {
            if (std::isfinite(v)) continue;
            warnedBadSettings_ = true;
            Debug::warning(str("UI: layout group on ", gameObject().name(),
                               " has padding or spacing that is not a number; laid out as 0"));
            break;
        }
    }
    placeAlongAxis(*own, axis_);
    placeAcrossAxis(*own, 1 - axis_);
}

uint64_t LayoutGroup::layoutInputHash() const {
    LayoutDigest d;
    for (float v : {padding.left, padding.right, padding.top, padding.bottom, spacing}) d.add(v);
    d.add(static_cast<uint64_t>(childAlignment));
    for (bool b : {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
                   reverseArrangement}) {
        d.add(b);
    }
    if (const auto* own = getComponent<RectTransform>()) d.addWithSize(*own);
    for (const Child& child : cachedChildren()) {
        // The pointer makes a reordered, added or replaced child change the digest, even when the
        // rectangles are alike.
        d.add(static_cast<const void*>(child.transform));
        if (!takesPart(child)) {
            d.add(false);
            continue;
        }
        // The child's position is not part of this, nor are the sizes a nested group asks for:
        // that group's own digest changes, and layoutRootOf climbs from it to the group placing
        // it.
        d.add(*child.rect);
        if (const LayoutElement* e = child.element.get(); e && e->enabled()) {
            for (float v : {e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight,
                            e->flexibleWidth, e->flexibleHeight}) {
                d.add(v);
            }
        }
    }
    return d.result();
}

}  // namespace engine
