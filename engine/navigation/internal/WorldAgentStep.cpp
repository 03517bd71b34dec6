#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/internal/NavMath.h"
#include "engine/navigation/internal/NavMeshWorldImpl.h"

namespace engine {

using nav::horizontalDistance;

namespace {

constexpr float ExternalMoveEpsilon = 1e-3f;

// This frame's stretch of the path: where the agent stands, where its step ends and which way it heads.
struct CornerWalk {
    glm::vec3 from{0.0f};
    glm::vec3 goal{0.0f};
    glm::vec3 heading{0.0f};
    size_t reached = 1;  // the first corner not yet passed
};

// The speed to walk at this frame: the agent's speed, held back near the end of the path when it brakes, and
// reached by accelerating from the current speed. Returns the speed it aims for and updates the current one.
float chooseSpeed(NavMeshAgent& agent, float slack, float dt, float& currentSpeed) {
    float targetSpeed = std::max(agent.speed(), 0.0f);
    if (agent.autoBraking() && agent.acceleration() > 0.0f)
        targetSpeed = std::min(targetSpeed, std::sqrt(2.0f * agent.acceleration() * slack));
    if (agent.acceleration() > 0.0f && currentSpeed < targetSpeed) {
        currentSpeed = std::min(targetSpeed, currentSpeed + agent.acceleration() * dt);
    } else {
        currentSpeed = targetSpeed;
    }
    return targetSpeed;
}

// Walks the corners from `from` by `left` metres.
CornerWalk walkCorners(const glm::vec3& from, const std::vector<glm::vec3>& corners, float left) {
    CornerWalk walk;
    walk.from = from;
    walk.goal = from;
    while (walk.reached < corners.size()) {
        const glm::vec3 seg = corners[walk.reached] - walk.goal;
        const float d = glm::length(seg);
        if (d <= left) {
            left -= d;
            walk.goal = corners[walk.reached];
            ++walk.reached;
            continue;
        }
        walk.goal += seg * (left / d);
        break;
    }
    walk.heading = (walk.reached < corners.size() ? corners[walk.reached] : walk.goal) - from;
    return walk;
}

// Turns the object towards its heading, no faster than its angular speed allows.
void turnTowards(Transform& t, const glm::vec3& heading, float angularSpeed, float dt) {
    if (glm::length(glm::vec2(heading.x, heading.z)) <= 1e-4f) return;
    const float delta = nav::wrapDegrees(nav::yawDegrees(heading) - nav::yawDegrees(t.forward()));
    const float maxTurn = std::max(angularSpeed, 0.0f) * dt;
    const float turn = std::clamp(delta, -maxTurn, maxTurn);
    if (turn != 0.0f) t.setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * t.rotation());
}

}  // namespace

bool NavMeshWorld::Impl::place(NavMeshAgent& agent, const glm::vec3& at, bool warn) {
    agent.polyRef_ = 0;
    agent.onMesh_ = false;
    if (!data) return false;
    ++counters.placements;
    glm::vec3 point;
    const dtPolyRef ref = nearest(at, {nav::PlaceHorizontal, nav::PlaceVertical, nav::PlaceHorizontal},
                                  filterFor(NavMesh::AllAreas), point);
    if (!ref) {
        if (warn) {
            Debug::warning(str("NavMeshAgent '", agent.name(), "' at (", at.x, ", ", at.y, ", ", at.z,
                               ") is not close enough to the navmesh"));
        }
        return false;
    }
    agent.polyRef_ = ref;
    agent.meshPosition_ = point;
    agent.onMesh_ = true;
    agent.writtenPosition_ = agent.transform().position();
    if (!agent.path_.corners.empty()) agent.path_.corners[0] = point;
    return true;
}

void NavMeshWorld::Impl::stopMoving(NavMeshAgent& agent) {
    agent.velocity_ = glm::vec3(0.0f);
    agent.desiredVelocity_ = glm::vec3(0.0f);
    agent.currentSpeed_ = 0.0f;
}

// One frame of an agent: find it on the mesh, take over moves made by others, plan again when the mesh
// changed under its path, then steer along the corners, move over the surface, drop the corners it has
// passed, and face the way it goes.
void NavMeshWorld::Impl::stepAgent(NavMeshAgent& agent, float dt) {
    if (!placeIfOffMesh(agent) || !followExternalMove(agent) || !refreshPath(agent)) {
        stopMoving(agent);
        return;
    }
    float slack = 0.0f;
    if (!walksThisFrame(agent, dt, slack)) return;
    const float targetSpeed = chooseSpeed(agent, slack, dt, agent.currentSpeed_);
    const CornerWalk walk =
        walkCorners(agent.meshPosition_, agent.path_.corners, std::min(agent.currentSpeed_ * dt, slack));
    glm::vec3 result;
    if (!moveAlongMesh(agent, walk.from, walk.goal, result)) {
        place(agent, walk.from, false);
        stopMoving(agent);
        return;
    }
    dropPassedCorners(agent, walk.goal, walk.reached, result);
    // Turned before it is moved: the turn reads the rotation while the transform is still up to date, and
    // neither setting depends on the other.
    if (agent.updateRotation_) turnTowards(agent.transform(), walk.heading, agent.angularSpeed_, dt);
    applyMove(agent, walk.from, result, walk.heading, targetSpeed, dt);
    agent.writtenPosition_ = agent.transform().position();
}

// Whether the agent has a path to walk this frame, with slack set to how far it may still go; an agent
// without one, stopped or arrived stands still, and frozen time only pauses it.
bool NavMeshWorld::Impl::walksThisFrame(NavMeshAgent& agent, float dt, float& slack) {
    auto& corners = agent.path_.corners;
    if (corners.empty() || agent.isStopped_) {
        stopMoving(agent);
        return false;
    }
    if (dt <= 0.0f) {
        // Frozen time: standing, but ready to go on at the same pace.
        agent.velocity_ = glm::vec3(0.0f);
        return false;
    }
    corners[0] = agent.meshPosition_;
    slack = agent.remainingDistance() - agent.stoppingDistance_;
    if (slack <= 1e-4f) {
        stopMoving(agent);
        return false;
    }
    return true;
}

// After the move: the corners passed on the way to goal go, unless the move fell short of it.
void NavMeshWorld::Impl::dropPassedCorners(NavMeshAgent& agent, const glm::vec3& goal, size_t reached,
                                           const glm::vec3& result) {
    auto& corners = agent.path_.corners;
    if (horizontalDistance(result, goal) > 1e-3f) {
        // Something stands in the way now: plan again next frame from where we stopped.
        agent.plannedRevision_ = 0;
    } else {
        // Passed corners go; the last one stays, it is the destination.
        const size_t passed = std::min(reached, corners.size() - 1);
        if (passed > 1)
            corners.erase(corners.begin() + 1, corners.begin() + static_cast<std::ptrdiff_t>(passed));
    }
    corners[0] = result;
}

// Puts the agent where the move ended, with the velocity it moved at and the one it wanted: along its
// heading at the target speed.
void NavMeshWorld::Impl::applyMove(NavMeshAgent& agent, const glm::vec3& from, const glm::vec3& result,
                                   const glm::vec3& heading, float targetSpeed, float dt) {
    agent.meshPosition_ = result;
    agent.velocity_ = (result - from) / dt;
    const float headingLength = glm::length(heading);
    agent.desiredVelocity_ =
        headingLength > 1e-6f ? heading * (targetSpeed / headingLength) : glm::vec3(0.0f);
    agent.transform().setPosition(result);
}

bool NavMeshWorld::Impl::placeIfOffMesh(NavMeshAgent& agent) {
    return agent.onMesh_ || place(agent, agent.transform().position(), false);
}

// Someone else moved the object: continue from there. False when that left it off the mesh.
bool NavMeshWorld::Impl::followExternalMove(NavMeshAgent& agent) {
    const glm::vec3 now = agent.transform().position();
    const bool movedByOthers = glm::length(now - agent.writtenPosition_) > ExternalMoveEpsilon;
    if (!movedByOthers || settledOnSpot(agent, now) || followShove(agent, now)) return true;
    if (!place(agent, now, false)) return false;
    agent.plannedRevision_ = 0;
    return true;
}

// Physics often only lifts or drops a walking body (gravity, the floor pushing back) without moving it
// across: it still stands over the same polygon of the same floor, so neither its place on the mesh nor
// its path changes, and re-placing and re-planning would only repeat the last frame's answer.
bool NavMeshWorld::Impl::settledOnSpot(NavMeshAgent& agent, const glm::vec3& now) {
    if (horizontalDistance(now, agent.writtenPosition_) > ExternalMoveEpsilon) return false;
    if (std::abs(now.y - agent.meshPosition_.y) > data->settings.agentClimb) return false;
    glm::vec3 closest;
    bool overPoly = false;
    if (dtStatusFailed(query->closestPointOnPoly(agent.polyRef_, &now.x, &closest.x, &overPoly)) ||
        !overPoly || horizontalDistance(closest, agent.meshPosition_) > ExternalMoveEpsilon) {
        return false;
    }
    agent.writtenPosition_ = now;
    return true;
}

// Contacts often shove a walking body a little sideways. When the straight step from where it stood on
// the mesh to where it is now stays on the mesh, that is its new place, and its path still serves: it
// heads for the same corner from a hand's breadth away. A step that leaves the mesh, or a long shove,
// places it again from scratch and plans anew.
bool NavMeshWorld::Impl::followShove(NavMeshAgent& agent, const glm::vec3& now) {
    if (horizontalDistance(now, agent.writtenPosition_) >= agent.radius_) return false;
    const dtQueryFilter& f = filterFor(NavMesh::AllAreas);
    glm::vec3 result;
    int visitedCount = 0;
    if (dtStatusFailed(query->moveAlongSurface(agent.polyRef_, &agent.meshPosition_.x, &now.x, &f, &result.x,
                                               visited, &visitedCount, nav::MaxVisited)) ||
        horizontalDistance(result, now) > ExternalMoveEpsilon) {
        return false;
    }
    const dtPolyRef ref = visitedCount > 0 ? visited[visitedCount - 1] : agent.polyRef_;
    float h = result.y;
    if (dtStatusFailed(query->getPolyHeight(ref, &result.x, &h)) ||
        std::abs(now.y - h) > data->settings.agentClimb) {
        return false;
    }
    agent.polyRef_ = ref;
    agent.meshPosition_ = {result.x, h, result.z};
    agent.writtenPosition_ = now;
    if (!agent.path_.corners.empty()) agent.path_.corners[0] = agent.meshPosition_;
    return true;
}

// After a change of the mesh: find the agent again if its polygon went, and plan again when the change
// can touch its path. False when the agent is no longer on the mesh.
bool NavMeshWorld::Impl::refreshPath(NavMeshAgent& agent) {
    if (agent.plannedRevision_ == revision) return true;
    if (!query->isValidPolyRef(agent.polyRef_, &filterFor(NavMesh::AllAreas)) &&
        !place(agent, agent.meshPosition_, false)) {
        return false;
    }
    if (changesConcern(agent)) {
        replan(agent);
    } else {
        agent.plannedRevision_ = revision;
    }
    return true;
}

void NavMeshWorld::Impl::replan(NavMeshAgent& agent) {
    agent.plannedRevision_ = revision;
    if (agent.path_.corners.empty()) return;
    ++counters.replans;
    const NavMeshPathStatus before = agent.path_.status;
    if (!calculatePath(agent.meshPosition_, agent.target_, NavMesh::AllAreas, agent.path_)) {
        // Nowhere to go from here any more: stand and keep the goal for the next change.
        agent.path_.corners.assign(1, agent.meshPosition_);
        agent.path_.status = before;
    }
}

// Moves the agent over the surface from `from` towards `goal`, onto the polygon it ends on and at that
// polygon's height; false when Detour cannot.
bool NavMeshWorld::Impl::moveAlongMesh(NavMeshAgent& agent, const glm::vec3& from, const glm::vec3& goal,
                                       glm::vec3& result) {
    int visitedCount = 0;
    const dtQueryFilter& f = filterFor(NavMesh::AllAreas);
    if (dtStatusFailed(query->moveAlongSurface(agent.polyRef_, &from.x, &goal.x, &f, &result.x, visited,
                                               &visitedCount, nav::MaxVisited))) {
        return false;
    }
    if (visitedCount > 0) agent.polyRef_ = visited[visitedCount - 1];
    float h = result.y;
    if (dtStatusSucceed(query->getPolyHeight(agent.polyRef_, &result.x, &h))) result.y = h;
    return true;
}

}  // namespace engine
