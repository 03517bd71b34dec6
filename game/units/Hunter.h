#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/StaticEvent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "game/units/ControllableUnit.h"
#include "game/units/HunterPunchParameters.h"
#include "game/units/ModelPart.h"
#include "game/units/PropInRangeTester.h"

namespace hideaway {

// The seeker. Its one weapon is the punch: a swing that, half-way through, hits every prop in a box in front
// of it unless a wall stands between them, followed by a cooldown.
class Hunter : public ControllableUnit<Hunter> {
public:
    // A swing has started; the audio plays "Punch" on it.
    static inline engine::StaticEvent<Hunter*> EventPunch{engine::withNoOpSubscriber};

    // Set up by the template.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshObstacle> obstacle;
    HunterPunchParameters punchParameters;
    engine::Ref<hideaway::PropInRangeTester> propInRangeTester;
    std::vector<engine::Ref<ModelPart>> renderers;
    glm::vec4 customRendererColor{1.0f};

    // Punches are ignored while false.
    bool CanPunch = true;

    // Starts a swing when allowed: not swinging, not cooling down, CanPunch.
    void Punch();
    // The volumes inside the hit box now, in the physics engine's order. The list is reused by the next call.
    const std::vector<engine::Collider*>& GetCollidersInHitZone();
    void SetObstacleActive(bool enabled);
    void SetRenderersColor(const glm::vec4& color);
    void SetCustomHunterColor();

    bool IsPunching() const { return punchRoutine.valid(); }
    bool IsDelaying() const { return delayRoutine.valid(); }
    engine::Animator* Animator() const { return animator.get(); }
    hideaway::PropInRangeTester* PropInRangeTester() const { return propInRangeTester.get(); }
    engine::LayerMask WallLayerMask() const { return wallLayerMask; }
    engine::LayerMask PropLayerMask() const { return propLayerMask; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine PunchSwing();
    engine::Routine PunchCooldown();
    void HitPropsInZone();
    void StartCooldown();

    engine::LayerMask wallLayerMask;
    engine::LayerMask propLayerMask;
    engine::RoutineHandle punchRoutine;
    engine::RoutineHandle delayRoutine;
    std::vector<engine::Collider*> hitZone;
    std::vector<engine::Ref<engine::Collider>> hitTargets;
    engine::Subscription seekBotStart;
    engine::Subscription seekPlayerStart;
};

}  // namespace hideaway
