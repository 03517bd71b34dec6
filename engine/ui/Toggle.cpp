/*
 * Keeps the check graphic's enabled flag equal to the switch, updating it before listeners hear of
 * a change.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.raise(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    // Stored first, because showCheck() reads it.
    isOn_ = on;
    showCheck();
}

void Toggle::setCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    showCheck();
}

void Toggle::showCheck() const {
    if (Graphic* g = check_.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
