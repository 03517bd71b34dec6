/*
 * Holds an agent's movement settings and the path it is walking, and ties it to its scene's
 * NavMeshWorld, which it joins when enabled and leaves when disabled or destroyed. Planning and
 * warping are handed to that world, so they are refused while world_ is null. In a path set here
 * the first corner is where the agent stands and the second is what it steers for; an empty corner
 * list means no path.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Profiler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

namespace {

// Each setter passes its current value as the fallback, so a negative, infinite or NaN input
// changes nothing but logs a warning. Zero is accepted.
float nonNegative(float value, float fallback, const char* what, const std::string& owner) {
    if (std::isfinite(value) && value >= 0.0f) return value;
    Debug::warning(
        str("NavMeshAgent '", owner, "': ", what, " ", value, " is not usable; keeping ", fallback));
    return fallback;
}

}  // namespace

// Room for the corners of a typical path, so re-planning as it walks does not allocate.
NavMeshAgent::NavMeshAgent() {
    path_.corners.reserve(16);
}

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other) : Component(other) {
    // The assignment below does not copy the path, so the room has to be reserved here as well.
    path_.corners.reserve(16);
    *this = other;
}

// Copies the settings and the stopped flag only. The path, velocities and world_ stay this agent's
// own: a copied world_ would claim a registration that was made for the other agent.
NavMeshAgent& NavMeshAgent::operator=(const NavMeshAgent& other) {
    if (this == &other) return *this;
    speed_ = other.speed_;
    angularSpeed_ = other.angularSpeed_;
    acceleration_ = other.acceleration_;
    stoppingDistance_ = other.stoppingDistance_;
    radius_ = other.radius_;
    height_ = other.height_;
    autoBraking_ = other.autoBraking_;
    updateRotation_ = other.updateRotation_;
    agentTypeID_ = other.agentTypeID_;
    isStopped_ = other.isStopped_;
    return *this;
}

NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->removeAgent(*this);
}

void NavMeshAgent::setSpeed(float v) {
    speed_ = nonNegative(v, speed_, "speed", name());
}
void NavMeshAgent::setAngularSpeed(float v) {
    angularSpeed_ = nonNegative(v, angularSpeed_, "angular speed", name());
}
void NavMeshAgent::setAcceleration(float v) {
    acceleration_ = nonNegative(v, acceleration_, "acceleration", name());
}
void NavMeshAgent::setStoppingDistance(float v) {
    stoppingDistance_ = nonNegative(v, stoppingDistance_, "stopping distance", name());
}
void NavMeshAgent::setRadius(float v) {
    radius_ = nonNegative(v, radius_, "radius", name());
}
void NavMeshAgent::setHeight(float v) {
    height_ = nonNegative(v, height_, "height", name());
}

bool NavMeshAgent::plan(const glm::vec3& target) {
    Profiler::Scope profile(ProfileCategory::Navigation);
    if (!world_ || !onMesh_) {
        Debug::warning(
            str("NavMeshAgent '", name(), "': a destination needs an enabled agent on the navmesh"));
        return false;
    }
    if (!world_->agentPlan(*this, target, path_)) {
        // A failed plan drops the old path as well, whereas the refusal above leaves it in place.
        path_.clearCorners();
        return false;
    }
    target_ = target;
    plannedRevision_ = world_->revision();
    return true;
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    return plan(target);
}

bool NavMeshAgent::setPath(const NavMeshPath& path) {
    if (!world_ || !onMesh_) {
        Debug::warning(str("NavMeshAgent '", name(), "': a path needs an enabled agent on the navmesh"));
        return false;
    }
    if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty()) {
        // An invalid or empty path also stops the agent and discards its current one; a partial
        // path is accepted.
        resetPath();
        return false;
    }
    // The agent walks from where it stands; the path's own start is only where it was planned from.
    path_.corners.resize(path.corners.size() == 1 ? 2 : path.corners.size());
    path_.corners[0] = meshPosition_;
    if (path.corners.size() == 1) {
        path_.corners[1] = path.corners[0];
    } else {
        std::copy(path.corners.begin() + 1, path.corners.end(), path_.corners.begin() + 1);
    }
    path_.status = path.status;
    target_ = path.corners.back();
    plannedRevision_ = world_->revision();
    return true;
}

void NavMeshAgent::resetPath() {
    path_.clearCorners();
    velocity_ = glm::vec3(0.0f);
    desiredVelocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
}

glm::vec3 NavMeshAgent::destination() const {
    // The end of the path and not target_, which for a partial path is a point the agent cannot
    // reach.
    if (hasPath()) return path_.corners.back();
    return onMesh_ ? meshPosition_ : transform().position();
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    return path_.corners.size() > 1 ? path_.corners[1] : destination();
}

float NavMeshAgent::remainingDistance() const {
    float total = 0.0f;
    // Measured along the corners: (0,0,0), (3,0,0), (3,0,4) gives 7, not the straight 5. Without a
    // path it is 0.
    for (size_t i = 1; i < path_.corners.size(); ++i)
        total += glm::distance(path_.corners[i - 1], path_.corners[i]);
    return total;
}

void NavMeshAgent::setIsStopped(bool stopped) {
    isStopped_ = stopped;
    // Unlike resetPath this keeps the corners, so the path is still there when the flag is
    // cleared.
    if (stopped) {
        velocity_ = glm::vec3(0.0f);
        desiredVelocity_ = glm::vec3(0.0f);
        currentSpeed_ = 0.0f;
    }
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    if (!world_) {
        Debug::warning(str("NavMeshAgent '", name(), "': warp needs an enabled agent"));
        return false;
    }
    if (!world_->agentWarp(*this, position)) return false;
    // The path led from the old place, so it goes once the warp succeeds; a failed warp leaves it
    // alone.
    resetPath();
    return true;
}

void NavMeshAgent::onEnable() {
    gameObject().scene().module<NavMeshWorld>().addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (world_) world_->removeAgent(*this);
    // An agent enabled again starts without a path or speed.
    resetPath();
}

}  // namespace engine
