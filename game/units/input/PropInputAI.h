#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "game/levels/AreaType.h"
#include "game/tools/Waiters.h"
#include "game/units/InputMethod.h"
#include "game/units/Prop.h"

namespace hideaway {

// The bot prop. In the hide stage it picks a hiding spot, preferably in an area where it belongs, wanders
// through random points while the hide time allows, then walks to the spot and stays there. At the seek
// stage it freezes where it is, or, when the player seeks, is put at its spot at once.
class PropInputAI final : public InputMethod<Prop> {
public:
    static constexpr int PATH_PRECISION_RECALCULATIONS = 5;
    static constexpr float PATH_FINAL_DESTINATION_PRECISION = 0.2f;
    static constexpr int PATH_DESTIONATION_RECALCULATIONS = 5;
    static constexpr float TIME_ADDITIONAL = 1.0f;
    static constexpr float WaiterResolution = 0.2f;

    // No areas means the prop belongs anywhere.
    PropInputAI(Prop* target, std::span<const AreaType> areas);
    ~PropInputAI() override;
    void Cleanup() override;

    const std::vector<AreaType>& Areas() const { return areas; }
    bool IsHiding() const;
    glm::vec3 FinalDestination() const { return finalDestination; }
    // Seconds of hide time left at the last booking.
    float TimeAvailable() const { return timeAvailable; }
    // Detours that may still be turned down for lack of time before the prop heads straight for its spot.
    int DestinationRecalculationsLeft() const { return destinationRecalculationsAmount; }
    bool GoingToSpot() const { return goingToSpot; }

    // Holds the prop where it stands for five frames with gravity off, then lets it settle.
    static engine::Routine DisableAndEnableGravity(engine::Ref<Prop> prop);

private:
    void HideStateEventStageStart(bool playerHides);
    void Hide();
    void InstaHide();
    void TimeManagerEventPropTimeChange(float timeScale);

    engine::Routine HidingRoutine(bool playerHides);
    glm::vec3 ChooseSpot();
    glm::vec3 PickPoint(AreaType area);
    bool PathFrom(const glm::vec3& from, const glm::vec3& to, engine::NavMeshPath& path);
    void BookTime();
    void StopAtSpot();
    void SetJumping(bool jumping);
    const std::string& AgentName() const;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::NavMeshObstacle> obstacle;
    engine::Ref<engine::Animator> animator;
    std::vector<AreaType> areas;
    engine::RoutineHandle routine;
    engine::Ref<engine::Transform> transform;
    glm::vec3 finalDestination{0.0f};
    DynamicWaiter dynamicWaiter{WaiterResolution};

    float moveSpeed = 0.0f;
    float timeAvailable = 0.0f;
    double timeCkeck = 0.0;
    double startTime = 0.0;
    int destinationRecalculationsAmount = PATH_DESTIONATION_RECALCULATIONS;
    float timeToReachDestination = 0.0f;
    engine::NavMeshPath pathToIntermediate;
    engine::NavMeshPath pathOnwards;
    engine::NavMeshPath pathToFinalDestination;
    int i = 0;
    bool goingToSpot = false;

    engine::Subscription propTimeChange;
    engine::Subscription hideBotStart;
    engine::Subscription hidePlayerStart;
    engine::Subscription seekPlayerStart;
    engine::Subscription seekBotStart;
};

}  // namespace hideaway
