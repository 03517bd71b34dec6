/*
 * Computes what colour a graphic shows and whether a point hits it, both by walking from its own
 * object up to the top of the hierarchy, so changes to groups and masks there take effect without
 * the graphic being told. UIInput lists the graphic from its first enabling until its destruction.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return getComponentInParent<Canvas>(true);
}

void Graphic::setTint(Component* owner, const GraphicTint* tint) {
    tintOwner_ = owner;
    tint_ = owner ? tint : nullptr;
}

// Another component's tint stays: a late clear from a former owner changes nothing.
void Graphic::clearTint(const Component* owner) {
    if (tintOwner_.get() == owner) setTint(nullptr, nullptr);
}

glm::vec4 Graphic::visibleColor() const {
    glm::vec4 result = color;
    // tint_ is a plain pointer, so the owner reference has to be checked before it is used.
    if (tint_ && tintOwner_) result *= tint_->tintColor();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (const auto* group = t->gameObject().getComponent<CanvasGroup>(); group && group->enabled()) {
            // Groups multiply: two at 0.5 leave a quarter of the alpha.
            result.a *= group->alpha;
        }
    }
    return result;
}

void Graphic::onEnable() {
    UIInput::current().addGraphic(*this);
}

// A graphic stays listed while hidden (the draw and hit passes skip what is not active): showing and hiding
// screens and buttons then costs no heap traffic.
void Graphic::onDestroy() {
    if (Engine* engine = Engine::tryGet()) {
        if (auto* input = engine->persistentScene().findModule<UIInput>()) input->removeGraphic(*this);
    }
}

bool Graphic::hitTest(const glm::vec2& screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rect = rectTransform();
    if (!rect || !rect->screenRect().contains(screenPoint)) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (const auto* group = object.getComponent<CanvasGroup>();
            group && group->enabled() && !group->blocksRaycasts) {
            return false;
        }
        // Each enabled mask on the way up must contain the point, including one on the graphic's
        // own object; a mask without a rectangle clips nothing.
        if (const auto* mask = object.getComponent<RectMask>(); mask && mask->enabled()) {
            const auto* maskRect = object.getComponent<RectTransform>();
            if (maskRect && !maskRect->screenRect().contains(screenPoint)) return false;
        }
    }
    return true;
}

}  // namespace engine
