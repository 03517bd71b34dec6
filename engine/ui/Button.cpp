#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool groupsAllowInteraction(const Component& component) {
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        if (const auto* group = t->gameObject().getComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

bool Button::isInteractable() const {
    return interactable_ && groupsAllowInteraction(*this);
}

void Button::onPointerClick(const PointerEventData&) {
    if (isInteractable()) onClick.raise();
}

}  // namespace engine
