#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/units/InputMethod.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {

// A tails bot: without a tail it runs at the carrier it was given; with one it runs straight away from the
// nearest enemy until the mesh stops it, steps aside to the side that reaches farther, and runs again.
class TailsPlayerInputAI final : public InputMethod<TailsPlayer> {
public:
    static constexpr float magnitudeTreshold = 0.03f;  // arrival distance
    static constexpr float multiplyK = 60.0f;          // farther than any arena is wide: run until the edge
    // Bots run a shade slower than the player's full stick, which loses speed in every turn and the agents
    // do not: the autoplay then wins about half of its rounds (52% over 150 rounds); at the player's full
    // speed it wins 42%, at 0.95 two in three.
    static constexpr float SpeedFactor = 0.975f;

    explicit TailsPlayerInputAI(TailsPlayer* target);
    ~TailsPlayerInputAI() override;
    void Cleanup() override;

    bool IsRunning() const;
    bool IsFleeing() const { return isRunning; }
    bool SideStepDue() const { return avoidNeeded; }

    // The mesh point nearest to the unit's position moved `distance` straight away from `from` on the floor.
    static glm::vec3 FlightGoal(const glm::vec3& position, const glm::vec3& from, float distance);
    // Of the mesh points nearest to a and b, the one closer to its own candidate (b's on a tie).
    static glm::vec3 SideStepGoal(const glm::vec3& a, const glm::vec3& b);

private:
    engine::Routine DecisionRoutine();
    engine::Routine Flight();
    engine::Routine SideStep();
    void MovementDecision();
    void AnimationUpdate();
    bool ArrivedAtPathEnd(size_t minimumCorners) const;
    void TimeManagerEventHunterTimeChange(float timeScale);

    engine::Ref<TailsPlayer> player;
    engine::RoutineHandle updateRoutine;
    engine::RoutineHandle flightRoutine;
    engine::RoutineHandle sideStepRoutine;
    bool avoidNeeded = false;
    bool isRunning = false;
    engine::Subscription hunterTimeChange;
};

}  // namespace hideaway
