#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

glm::vec2 overflowOf(const Rect& content, const Rect& view) {
    return glm::max(content.size() - view.size(), 0.0f);
}

}  // namespace

RectTransform* ScrollView::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollView::moveContentPixels(const glm::vec2& pixels) {
    RectTransform* c = content.get();
    if (!c) return;
    const RectTransform* parent = c->parentRect();
    const glm::vec2 scale = parent ? parent->screenScale() : glm::vec2(1.0f);
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    c->setAnchoredPosition(c->anchoredPosition() + pixels / scale);
}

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
    if (!c || !v || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    const glm::vec2 before = normalizedPosition();
    const glm::vec2 target = glm::clamp(position, 0.0f, 1.0f);
    const Rect cr = c->screenRect();
    const Rect vr = v->screenRect();
    const glm::vec2 overflow = overflowOf(cr, vr);
    glm::vec2 move(0.0f);
    if (horizontal) move.x = (vr.min.x - target.x * overflow.x) - cr.min.x;
    if (vertical) move.y = (vr.max.y + (1.0f - target.y) * overflow.y) - cr.max.y;
    moveContentPixels(move);
    if (normalizedPosition() != before) onValueChanged.raise(normalizedPosition());
}

void ScrollView::scrollBy(const glm::vec2& pixels) {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return;
    const glm::vec2 before = normalizedPosition();
    const Rect cr = c->screenRect();
    const Rect vr = v->screenRect();
    const glm::vec2 overflow = overflowOf(cr, vr);
    glm::vec2 move(0.0f);
    if (horizontal) {
        const float minX = std::clamp(cr.min.x + pixels.x, vr.min.x - overflow.x, vr.min.x);
        move.x = minX - cr.min.x;
    }
    if (vertical) {
        const float maxY = std::clamp(cr.max.y + pixels.y, vr.max.y, vr.max.y + overflow.y);
        move.y = maxY - cr.max.y;
    }
    moveContentPixels(move);
    if (normalizedPosition() != before) onValueChanged.raise(normalizedPosition());
}

}  // namespace engine
