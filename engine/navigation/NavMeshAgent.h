#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshWorld;

// Walks its object over the scene's navigation mesh along path corners. Moved by the scene's NavMeshWorld
// once per frame, after the update routines, with scaled time. A disabled agent neither moves nor counts as
// being on the mesh, and forgets its path.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    // Copies take the settings only; the copy has its own place on the mesh and no path.
    NavMeshAgent(const NavMeshAgent& other);
    NavMeshAgent& operator=(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void setAngularSpeed(float degreesPerSecond);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres);
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);
    bool autoBraking() const { return autoBraking_; }
    void setAutoBraking(bool on) { autoBraking_ = on; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }
    int agentTypeID() const { return agentTypeID_; }
    void setAgentTypeID(int id) { agentTypeID_ = id; }

    // Plans at once (pathPending is always false). False, with no path, when the agent is off the mesh or no
    // path leads towards the target; an unreachable target gives a partial path to the nearest reachable
    // point.
    bool setDestination(const glm::vec3& target);
    // Follows the given corners from where the agent stands; false for an empty or invalid path.
    bool setPath(const NavMeshPath& path);
    void resetPath();

    const NavMeshPath& path() const { return path_; }
    bool hasPath() const { return !path_.corners.empty(); }
    bool pathPending() const { return false; }
    // Where the path ends (the mesh point nearest to the requested target), or the agent's position without
    // one.
    glm::vec3 destination() const;
    // The corner the agent is heading for.
    glm::vec3 steeringTarget() const;
    // Along the remaining corners; 0 without a path.
    float remainingDistance() const;

    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped);

    glm::vec3 velocity() const { return velocity_; }
    glm::vec3 desiredVelocity() const { return desiredVelocity_; }

    // Puts the agent at the mesh point nearest to position (within a few metres) and drops its path.
    bool warp(const glm::vec3& position);
    bool isOnNavMesh() const { return onMesh_; }

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend class NavMeshWorld;

    void refreshPlacement();
    bool plan(const glm::vec3& target);

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    int agentTypeID_ = 0;

    NavMeshPath path_;        // corners[0] follows the agent
    glm::vec3 target_{0.0f};  // what a re-plan heads for
    glm::vec3 velocity_{0.0f};
    glm::vec3 desiredVelocity_{0.0f};
    glm::vec3 meshPosition_{0.0f};
    glm::vec3 writtenPosition_{0.0f};  // tells moves of the transform by others from our own
    float currentSpeed_ = 0.0f;
    uint64_t polyRef_ = 0;
    uint32_t plannedRevision_ = 0;
    NavMeshWorld* world_ = nullptr;
    bool isStopped_ = false;
    bool onMesh_ = false;
};

}  // namespace engine
