#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/units/CommonWallMask.h"

namespace hideaway {

class LevelBalance;
class FixedJoystick;

// What the player's controls need from the rest of the game, each with a sound fallback when it is missing.
namespace PlayerControlServices {

const LevelBalance& CurrentBalance();
float PropFixedDeltaTime();
float HunterFixedDeltaTime();
// The joystick singleton; an error line names the control that has none.
FixedJoystick* Joystick(std::string_view owner);
void StartRing(engine::Transform& target, float size);
void StopRing();
engine::Ref<CommonWallMask> AttachWallMask(engine::GameObject& character);
void DetachWallMask(engine::Ref<CommonWallMask>& mask);

}  // namespace PlayerControlServices

}  // namespace hideaway
