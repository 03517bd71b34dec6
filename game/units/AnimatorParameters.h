#pragma once

#include "engine/animation/Animator.h"

namespace hideaway {

// The animation parameters every character's and prop's animator understands.
struct AnimatorParameters {
    static constexpr int VelocityX = engine::Animator::hash("Velocity X");  // float
    static constexpr int VelocityY = engine::Animator::hash("Velocity Y");  // float
    static constexpr int Punch = engine::Animator::hash("Punch");           // trigger
    static constexpr int Jumping = engine::Animator::hash("Jumping");       // bool
    static constexpr int JumpOnce = engine::Animator::hash("Jump Once");    // trigger
    static constexpr int StunIdle = engine::Animator::hash("Stun Idle");    // declared, unused
};

}  // namespace hideaway
