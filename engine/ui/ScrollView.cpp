/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position. While
 * a drag lasts, the pointer events place the content and lateUpdate only tracks its speed;
 * afterwards lateUpdate carries it on with inertia, springs it back or stops it at the edge. Edges
 * are compared in screen pixels, while positions and speeds are in the units of the content's
 * parent, so the parent's screen scale converts between them. Code that moves the content takes
 * the normalized position first, so that listeners hear only of a real change, and
 * previousPosition_ is the base from which the next speed is measured.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine {

namespace {

// How much larger the content is than the view, 0 on an axis where it fits.
glm::vec2 overflowOf(const Rect& content, const Rect& view) {
    return glm::max(content.size() - view.size(), 0.0f);
}

// How far content pulled `overStretch` past its edge shows it: half as far at first, never more than a
// viewport.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // In a viewport of 400, a pull of 100 past the edge shows as about 48 and a pull of 1000 as
    // about 232.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`: the spring-back of an overstretched list.
float springTowards(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 however long the frame is.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (result > target)) {
        // The test holds when a rising step ends above the target or a falling one ends at or
        // below it. The speed is cleared too, or the next step would start by leaving the target
        // again.
        result = target;
        speed = 0.0f;
    }
    return result;
}

bool finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// Without a viewport the view's own rectangle serves; that can be missing too, so callers check
// for null.
RectTransform* ScrollView::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

// False as soon as one canvas on this object or above it is disabled. The list of canvases is kept
// while the layout environment and the hierarchy stand still, but their enabled flags are read on
// every call. With no canvas above, the answer is true.
bool ScrollView::onShownCanvas() const {
    const uint64_t environment = RectTransform::layoutEnvironment();
    const uint64_t reparents = Engine::get().reparentCount();
    if (canvasesEnvironment_.value != environment || canvasesReparents_ != reparents) {
        canvasesEnvironment_.value = environment;
        canvasesReparents_ = reparents;
        const UIInput& input = UIInput::current();
        int count = 0;
        for (const Transform* t = &transform(); t && count >= 0; t = t->parent()) {
            if (const Canvas* canvas = input.canvasOn(t->gameObject())) {
                if (count == KeptCanvases) {
                    // More canvases than the array holds: -1 ends the walk, and the branch below
                    // then walks the parents on every call.
                    count = -1;
                } else {
                    canvasesAbove_[count++] = canvas;
                }
            }
        }
        canvasesAboveCount_ = count;
    }
    if (canvasesAboveCount_ < 0) {
        const UIInput& input = UIInput::current();
        for (const Transform* t = &transform(); t; t = t->parent()) {
            if (const Canvas* canvas = input.canvasOn(t->gameObject()); canvas && !canvas->enabled())
                return false;
        }
        return true;
    }
    for (int i = 0; i < canvasesAboveCount_; ++i) {
        if (!canvasesAbove_[i]->enabled()) return false;
    }
    return true;
}

bool ScrollView::measure(Extents& out) const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return false;
    const RectTransform* parent = c->parentRect();
    // The anchored position is counted in the parent's units, so it is the parent's scale that
    // turns pixels into it. A zero scale is refused because callers divide by it.
    out.scale = parent ? parent->screenScale() : glm::vec2(1.0f);
    if (out.scale.x == 0.0f || out.scale.y == 0.0f || !finite(out.scale)) return false;
    const Rect vr = v->screenRect();
    const Rect cr = c->screenRect();
    out.viewMin = vr.min;
    out.viewMax = vr.max;
    out.contentMin = cr.min;
    out.contentMax = cr.max;
    // Content smaller than the viewport behaves as a viewport-sized block hanging from its pivot's side.
    const glm::vec2 excess = vr.size() - cr.size();
    const glm::vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        // In a view from 0 to 400, content from 0 to 100 with pivot 0 has an excess of 300 and a
        // centre of 50 + 150 = 200, so it counts as 0 to 400 and is already at rest.
        const float centre = (cr.min[axis] + cr.max[axis]) * 0.5f - excess[axis] * (pivot[axis] - 0.5f);
        out.contentMin[axis] = centre - vr.size()[axis] * 0.5f;
        out.contentMax[axis] = centre + vr.size()[axis] * 0.5f;
    }
    return true;
}

// How far, in units, the content must go back after moving by `delta` to leave no gap in the view.
// With a view of 0 to 400, content of 0 to 1000 and scale 2, a delta of 50 puts the left edge at
// pixel 100, and the result is -50. measure makes the content at least as large as the view, so
// one correction per axis is enough.
glm::vec2 ScrollView::offsetFor(const Extents& e, const glm::vec2& delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 min = e.contentMin + delta * e.scale;
    const glm::vec2 max = e.contentMax + delta * e.scale;
    if (horizontal) {
        if (min.x > e.viewMin.x) {
            offset.x = e.viewMin.x - min.x;
        } else if (max.x < e.viewMax.x) {
            offset.x = e.viewMax.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < e.viewMax.y) {
            offset.y = e.viewMax.y - max.y;
        } else if (min.y > e.viewMin.y) {
            offset.y = e.viewMin.y - min.y;
        }
    }
    return offset / e.scale;
}

// Unlike setContentPosition this does not hold back a locked axis: callers pass 0 for it.
void ScrollView::moveContentPixels(const glm::vec2& pixels) {
    RectTransform* c = content.get();
    if (!c) return;
    const RectTransform* parent = c->parentRect();
    const glm::vec2 scale = parent ? parent->screenScale() : glm::vec2(1.0f);
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    c->setAnchoredPosition(c->anchoredPosition() + pixels / scale);
}

void ScrollView::setContentPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!c || !finite(position)) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    c->setAnchoredPosition(position);
}

// The normalized position is clamped, so content pulled further past an edge it already reached
// raises nothing.
void ScrollView::notifyIfMoved(const glm::vec2& before) {
    const glm::vec2 now = normalizedPosition();
    if (now != before) onValueChanged.raise(now);
}

// x runs from 0 at the left to 1 at the right, y from 1 at the top to 0 at the bottom. With an
// overflow of 600 and the content's top 150 pixels above the view's, y is 1 - 150 / 600 = 0.75. An
// axis that fits reports its start, 0 or 1.
glm::vec2 ScrollView::normalizedPosition() const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return glm::vec2(0.0f, 1.0f);
    const Rect cr = c->screenRect();
    const Rect vr = v->screenRect();
    const glm::vec2 overflow = overflowOf(cr, vr);
    const float x = overflow.x > 0.0f ? (vr.min.x - cr.min.x) / overflow.x : 0.0f;
    const float y = overflow.y > 0.0f ? 1.0f - (cr.max.y - vr.max.y) / overflow.y : 1.0f;
    return glm::clamp(glm::vec2(x, y), 0.0f, 1.0f);
}

void ScrollView::setNormalizedPosition(const glm::vec2& position) {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v || !finite(position)) return;
    const glm::vec2 before = normalizedPosition();
    const glm::vec2 target = glm::clamp(position, 0.0f, 1.0f);
    const Rect cr = c->screenRect();
    const Rect vr = v->screenRect();
    const glm::vec2 overflow = overflowOf(cr, vr);
    glm::vec2 move(0.0f);
    // The reverse of normalizedPosition: the wanted edge minus the present one. On an axis without
    // overflow this lines up the left or top edges.
    if (horizontal) move.x = (vr.min.x - target.x * overflow.x) - cr.min.x;
    if (vertical) move.y = (vr.max.y + (1.0f - target.y) * overflow.y) - cr.max.y;
    moveContentPixels(move);
    // The jump becomes the new base, so that trackVelocity does not take it for speed.
    if (RectTransform* moved = content.get()) previousPosition_ = moved->anchoredPosition();
    notifyIfMoved(before);
}

void ScrollView::setHorizontalNormalizedPosition(float x) {
    // The other axis gets its own clamped value back, so content overstretched along it is put on
    // its edge as well.
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::scrollToTop() {
    // setNormalizedPosition leaves velocity_ alone, and inertia would carry the list away from the
    // top again.
    stopMovement();
    setNormalizedPosition({0.0f, 1.0f});
}

void ScrollView::scrollBy(const glm::vec2& pixels) {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v || !finite(pixels)) return;
    const glm::vec2 before = normalizedPosition();
    const Rect cr = c->screenRect();
    const Rect vr = v->screenRect();
    const glm::vec2 overflow = overflowOf(cr, vr);
    glm::vec2 move(0.0f);
    if (horizontal) {
        // The left edge may lie between the view's left minus the overflow and the view's left:
        // -600 to 0 for content of 1000 in a view of 0 to 400.
        const float minX = std::clamp(cr.min.x + pixels.x, vr.min.x - overflow.x, vr.min.x);
        move.x = minX - cr.min.x;
    }
    if (vertical) {
        const float maxY = std::clamp(cr.max.y + pixels.y, vr.max.y, vr.max.y + overflow.y);
        move.y = maxY - cr.max.y;
    }
    moveContentPixels(move);
    if (RectTransform* moved = content.get()) previousPosition_ = moved->anchoredPosition();
    notifyIfMoved(before);
}

void ScrollView::setVelocity(const glm::vec2& v) {
    // A NaN speed would survive every later frame, and setContentPosition would refuse the
    // positions it leads to, so the list would hang.
    if (!finite(v)) {
        Debug::warning(str("UI: scroll speed ", v.x, ", ", v.y, " refused on ", gameObject().name()));
        return;
    }
    velocity_ = v;
}

void ScrollView::onBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) {
        if (!warnedNoContent_) {
            warnedNoContent_ = true;
            Debug::warning(str("UI: scroll view ", gameObject().name(), " has no content to drag"));
        }
        return;
    }
    dragging_ = true;
    // Measured from the press, not from where the threshold was crossed, so the content catches up
    // with the pointer in the first onDrag below.
    pointerStart_ = e.pressPosition;
    contentStart_ = c->anchoredPosition();
    previousPosition_ = contentStart_;
    onDrag(e);
}

void ScrollView::onDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    Extents ex;
    if (!dragging_ || !c || !measure(ex)) return;
    // Worked out from the start of the drag each time instead of adding up deltas, so the rubber
    // band's shortening does not build up from event to event.
    glm::vec2 position = contentStart_ + (e.position - pointerStart_) / ex.scale;
    const glm::vec2 current = c->anchoredPosition();
    const glm::vec2 offset = offsetFor(ex, position - current);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = (ex.viewMax - ex.viewMin) / ex.scale;
        for (int axis = 0; axis < 2; ++axis) {
            // `offset` has already put the content on its edge; this lets part of the pull show
            // again. An offset of -100 in a view of 400 units gives a rubberDelta of about -48, so
            // the content stands 48 past the edge.
            if (offset[axis] != 0.0f) position[axis] -= rubberDelta(offset[axis], viewSize[axis]);
        }
    }
    const glm::vec2 before = normalizedPosition();
    setContentPosition(position);
    notifyIfMoved(before);
}

void ScrollView::onEndDrag(const PointerEventData&) {
    // A drag that began without content never set dragging_, and its end must not touch the speed.
    if (!dragging_) return;
    // The release's own frame counts towards the speed, so a flick within one frame still carries on.
    trackVelocity(Time::unscaledDeltaTime());
    dragging_ = false;
}

void ScrollView::trackVelocity(float dt) {
    const RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 position = c->anchoredPosition();
    if (inertia && dt > 0.0f) {
        const glm::vec2 frameVelocity = (position - previousPosition_) / dt;
        // Smooths out uneven pointer events: a frame of 1/60 s counts for a sixth, one of 0.1 s or
        // longer replaces the speed altogether. A pointer held still before the release lets the
        // speed die away.
        velocity_ = glm::mix(velocity_, frameVelocity, std::min(dt * 10.0f, 1.0f));
        if (!horizontal) velocity_.x = 0.0f;
        if (!vertical) velocity_.y = 0.0f;
    }
    previousPosition_ = position;
}

void ScrollView::lateUpdate() {
    RectTransform* c = content.get();
    // A list on a hidden screen neither moves nor is seen: measuring it every frame would be wasted.
    if (!c || !onShownCanvas()) return;
    Extents ex;
    if (!measure(ex)) return;
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        trackVelocity(dt);
        return;
    }
    const glm::vec2 offset = offsetFor(ex, glm::vec2(0.0f));
    if (offset == glm::vec2(0.0f) && velocity_ == glm::vec2(0.0f)) {
        // Follows content that other code has moved, so that a later drag or step does not count
        // that move as speed.
        previousPosition_ = c->anchoredPosition();
        return;
    }
    if (dt <= 0.0f) return;
    const glm::vec2 before = normalizedPosition();
    const glm::vec2 current = c->anchoredPosition();
    glm::vec2 position = current;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) {
            velocity_[axis] = 0.0f;
            continue;
        }
        if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            float speed = velocity_[axis];
            const float target = current[axis] + offset[axis];
            // The spring starts from the present speed, so a flick that crosses the edge runs on a
            // little before it turns back.
            position[axis] = springTowards(current[axis], target, speed, elasticity, dt);
            // Close enough to rest: no endless creeping by fractions of a pixel.
            if (std::abs(target - position[axis]) * ex.scale[axis] < 0.05f) {
                position[axis] = target;
                speed = 0.0f;
            }
            velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
        } else if (inertia) {
            const float rate =
                std::clamp(std::isfinite(decelerationRate) ? decelerationRate : 0.0f, 0.0f, 1.0f);
            // The rate is the share of the speed left after one second, whatever the frame rate:
            // at 0.1, a speed of 1000 falls to 100. 0 stops the list at once and 1 never slows it.
            velocity_[axis] *= std::pow(rate, dt);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) {
        // Checked for the position after this step, so the content stops on the edge within the
        // same frame, and an axis that hit it loses its speed.
        const glm::vec2 back = offsetFor(ex, position - current);
        for (int axis = 0; axis < 2; ++axis) {
            if (back[axis] != 0.0f) velocity_[axis] = 0.0f;
        }
        position += back;
    }
    setContentPosition(position);
    // Read back instead of copied from `position`, since setContentPosition keeps locked axes and
    // refuses values that are not finite.
    previousPosition_ = c->anchoredPosition();
    notifyIfMoved(before);
}

void ScrollView::onDisable() {
    // The rest of an interrupted drag is ignored from here on, and lateUpdate is not left waiting
    // for an end that may not come.
    dragging_ = false;
    stopMovement();
}

}  // namespace engine
