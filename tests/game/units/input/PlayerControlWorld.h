#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CirclePlayerFollower.h"
#include "game/common/TimeManager.h"
#include "game/units/UnitsWorld.h"
#include "game/units/WallMaskAttacher.h"
#include "game/widgets/FixedJoystick.h"
#include "game/widgets/HideButton.h"

namespace hideaway::testing {

// The characters' world with what the player's controls reach for: the joystick, the hide button, the ring
// and the wall masks. The stick is steered by hand, straight through its pointer handlers.
class PlayerControlWorld : public UnitsWorld {
protected:
    PlayerControlWorld() {
        TimeManager::Init();
        engine::GameObject& hud = engine::createUIObject("Hud");
        hud.addComponent<engine::CanvasScaler>();
        hud.addComponent<engine::Canvas>();
        joystick = &FixedJoystick::Create();
        hideButton = &HideButton::Create(hud.transform());
        ring = &engine.createObject("Ring").addComponent<CirclePlayerFollower>();
        engine::GameObject& camera = engine.createObject("Main Camera");
        camera.transform().setPosition({0, 8, -8});
        masks = &engine.createObject("Wall Masks").addComponent<WallMaskAttacher>();
        masks->camera = &camera.transform();
    }

    // Holds the stick at a direction as the units read it (MappedDirection before the dead zone), length
    // 0..1.
    void HoldStick(glm::vec2 direction) {
        const glm::vec2 centre{540, 400};
        joystick->OnPointerUp();
        joystick->ResetReleaseFlag();
        joystick->OnPointerDown(centre);
        joystick->OnDrag(centre - direction * joystick->MaxDistance());
    }
    void ReleaseStick() { joystick->OnPointerUp(); }

    bool JoystickShown() const { return joystick->getComponentInParent<engine::Canvas>()->enabled(); }
    float Yaw(const engine::Transform& t) const { return t.eulerAngles().y; }

    FixedJoystick* joystick = nullptr;
    HideButton* hideButton = nullptr;
    CirclePlayerFollower* ring = nullptr;
    WallMaskAttacher* masks = nullptr;
};

}  // namespace hideaway::testing
