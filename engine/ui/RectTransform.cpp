#include "engine/ui/RectTransform.h"

#include <cmath>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parentCached_ || parent != cachedParent_ || (parent && !cachedParentRect_)) {
        cachedParent_ = parent;
        cachedParentRect_ = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
        parentCached_ = true;
    }
    return cachedParentRect_.get();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
    }
    return root;
}

RectTransform::Frame RectTransform::rootFrame(const RectTransform& top) {
    const glm::vec2 screen = UIInput::currentScreenSize();
    if (const Canvas* canvas = UIInput::current().canvasOn(top.gameObject())) {
        const float factor = canvas->scaleFactor();
        return Frame{top.pivot_ * screen, glm::vec2(factor), screen / factor, top.pivot_};
    }
    // A loose element is laid out on the bare screen.
    return top.childFrame(Frame{screen * 0.5f, glm::vec2(1.0f), screen, glm::vec2(0.5f)});
}

glm::vec2 RectTransform::anchorReference(const Frame& parent) const {
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 low = parentMin + anchorMin_ * parent.size;
    const glm::vec2 high = parentMin + anchorMax_ * parent.size;
    return low + (high - low) * pivot_;
}

RectTransform::Frame RectTransform::childFrame(const Frame& parent) const {
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
    const glm::vec2 pivotInParent = anchorReference(parent) + anchoredPosition_;
    const glm::vec3& scale = transform().localScale();
    return Frame{parent.origin + pivotInParent * parent.scale,
                 parent.scale * glm::vec2(scale.x, scale.y) * feedbackScale_, size, pivot_};
}

// Walks up once and lays out down the chain, so the cost grows with the depth and no more.
RectTransform::Frame RectTransform::frameBelow(int skip) const {
    constexpr int MaxDepth = 64;
    const RectTransform* chain[MaxDepth];
    int depth = 0;
    for (const RectTransform* r = this; r && depth < MaxDepth; r = r->parentRect()) chain[depth++] = r;
    Frame f = rootFrame(*chain[depth - 1]);
    for (int i = depth - 2; i >= skip; --i) f = chain[i]->childFrame(f);
    return f;
}

RectTransform::Frame RectTransform::frame() const {
    return frameBelow(0);
}

RectTransform::Frame RectTransform::parentFrame() const {
    if (!parentRect()) {
        const glm::vec2 screen = UIInput::currentScreenSize();
        return Frame{screen * 0.5f, glm::vec2(1.0f), screen, glm::vec2(0.5f)};
    }
    return frameBelow(1);
}

Rect RectTransform::rect() const {
    const Frame f = frame();
    const glm::vec2 min = -f.pivot * f.size;
    return Rect{min, min + f.size};
}

Rect RectTransform::screenRect() const {
    const Frame f = frame();
    const glm::vec2 a = f.origin - f.pivot * f.size * f.scale;
    const glm::vec2 b = f.origin + (1.0f - f.pivot) * f.size * f.scale;
    // A negative scale mirrors the element; the rectangle stays well formed.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RectTransform::screenPosition() const {
    return frame().origin;
}

glm::vec2 RectTransform::screenScale() const {
    return frame().scale;
}

void RectTransform::setScreenPosition(const glm::vec2& pixels) {
    if (!parentRect() && gameObject().getComponent<Canvas>())
        return;  // a root canvas always fills the screen
    const Frame parent = parentFrame();
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;
    anchoredPosition_ = (pixels - parent.origin) / parent.scale - anchorReference(parent);
}

void RectTransform::setAnchorPreset(AnchorPreset preset, bool alsoPivot) {
    struct Anchors {
        glm::vec2 min, max;
    };
    static constexpr Anchors table[] = {
        {{0.0f, 1.0f}, {0.0f, 1.0f}}, {{0.5f, 1.0f}, {0.5f, 1.0f}}, {{1.0f, 1.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.5f}, {0.0f, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1.0f, 0.5f}, {1.0f, 0.5f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}}, {{0.5f, 0.0f}, {0.5f, 0.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 1.0f}, {1.0f, 1.0f}}, {{0.0f, 0.5f}, {1.0f, 0.5f}}, {{0.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 1.0f}}, {{0.5f, 0.0f}, {0.5f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    const auto index = static_cast<size_t>(preset);
    if (index >= std::size(table)) {
        Debug::warning(
            str("UI: unknown anchor preset ", index, " on ", gameObject().name(), "; anchors kept"));
        return;
    }
    setAnchors(table[index].min, table[index].max);
    if (alsoPivot) pivot_ = (table[index].min + table[index].max) * 0.5f;
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    if ((axis != 0 && axis != 1) || !std::isfinite(size)) {
        Debug::warning(str("UI: size ", size, " along axis ", axis, " refused on ", gameObject().name()));
        return;
    }
    const float parentSize = parentFrame().size[axis];
    sizeDelta_[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
}

GameObject& createUIObject(std::string name, Transform* parent) {
    GameObject& object = Engine::get().createObject(std::move(name), parent);
    object.setLayer(Layers::UI);
    object.addComponent<RectTransform>();
    return object;
}

GameObject& createStretchedUIObject(std::string name, Transform* parent) {
    GameObject& object = createUIObject(std::move(name), parent);
    auto* rect = object.getComponent<RectTransform>();
    rect->setAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect->setSizeDelta(glm::vec2(0.0f));
    return object;
}

}  // namespace engine
