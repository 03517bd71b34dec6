#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch (sound, music, vibration): a click flips it while interactable. The check graphic is shown
// only while it is on.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    Graphic* checkGraphic() const { return check_.get(); }
    void setCheckGraphic(Graphic* graphic);

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | PointerClick; }
    void onPointerClick(const PointerEventData&) override;

private:
    void showCheck() const;

    Ref<Graphic> check_;
    bool isOn_ = false;
};

}  // namespace engine
