/*
 * Tracks the surfaces, obstacles and agents registered in a scene and decides which mesh serves
 * them: that of the last surface in the list. Attaching, detaching and rebuilding surfaces all
 * lead to Impl::setData(), the one place here where the serving mesh changes. Each frame advance()
 * updates the obstacles and then steps the agents, and path and ray queries are passed on to Impl.
 * The lists hold plain pointers, so a component has to be removed before it dies, and its world_
 * is cleared at that moment.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Profiler.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/internal/NavMeshWorldImpl.h"

namespace engine {

// A new mesh (or none) serves the scene: the old one's holes go, and every agent is found again on the new
// one and plans again.
void NavMeshWorld::Impl::setData(NavMeshData* next, bool previousDying) {
    // Re-attaching the surface that already serves ends here, which spares its holes and the
    // agents' paths.
    if (next == data) return;
    // This runs while data still points to the old mesh, to which the holes belong. previousDying
    // is true only for a rebuild, where the old mesh is about to be freed; a surface that merely
    // steps back may serve the same mesh again later.
    if (data) forgetCarves(!previousDying);
    data = next;
    carver.reset(data);
    // With no mesh the query stays bound to the old one, so code that uses it has to test data
    // first.
    if (data) query->init(data->mesh.get(), nav::MaxQueryNodes);
    ++revision;
    everyoneRevision = revision;
    everyoneNext = false;
    rebuildUnfinished = false;
    // Placing comes last, because it looks the agents up through the data and query switched
    // above.
    for (NavMeshAgent* a : agents) place(*a, a->transform().position(), false);
}

NavMeshWorld::NavMeshWorld() : impl_(std::make_unique<Impl>()) {}

NavMeshWorld::~NavMeshWorld() {
    // Normally every component has gone before its scene's modules; these cover objects moved between scenes.
    for (NavMeshAgent* a : impl_->agents) {
        // A component that outlives the world must not reach back into it. Obstacles and surfaces
        // test world_ before they unregister, so null turns their later onDisable() or destructor
        // into a no-op.
        a->world_ = nullptr;
        a->onMesh_ = false;
        a->polyRef_ = 0;
    }
    for (NavMeshObstacle* o : impl_->obstacles) {
        // liveObstacles is shared by the worlds of the whole process, so holes that vanish with
        // this one must be taken off the total.
        if (o->carvedRef_ != 0) --Impl::liveObstacles;
        o->carvedRef_ = 0;
        o->world_ = nullptr;
    }
    for (NavMeshSurface* s : impl_->surfaces) s->world_ = nullptr;
}

NavMeshWorld* NavMeshWorld::active() {
    Engine* engine = Engine::tryGet();
    return engine ? engine->activeScene().findModule<NavMeshWorld>() : nullptr;
}

void NavMeshWorld::advance(float deltaTime) {
    Profiler::Scope profile(ProfileCategory::Navigation);
    Impl& w = *impl_;
    // Obstacles are updated even when there is no mesh, and before the agents, so that agents step
    // on a mesh that already has this frame's carving.
    w.updateObstacles(deltaTime);
    if (!w.data) return;
    // An index and a freshly read size stay usable if a step adds an agent and the list
    // reallocates, which would invalidate iterators.
    for (size_t i = 0; i < w.agents.size(); ++i) w.stepAgent(*w.agents[i], deltaTime);
}

void NavMeshWorld::debugTriangles(std::vector<glm::vec3>& out) const {
    out.clear();
    if (impl_->data) impl_->data->debugTriangles(out);
}

const dtNavMesh* NavMeshWorld::detourMesh() const {
    return impl_->data ? impl_->data->mesh.get() : nullptr;
}

bool NavMeshWorld::hasMesh() const {
    return impl_->data != nullptr;
}

const NavMeshSurface* NavMeshWorld::surface() const {
    return impl_->surfaces.empty() ? nullptr : impl_->surfaces.back();
}

int NavMeshWorld::tileCount() const {
    return impl_->data ? impl_->data->tileCount() : 0;
}
int NavMeshWorld::polygonCount() const {
    return impl_->data ? impl_->data->polygonCount() : 0;
}

int NavMeshWorld::obstacleCount() const {
    // Registered obstacles without a hole are left out: with five registered and two carved the
    // result is 2.
    return static_cast<int>(std::count_if(impl_->obstacles.begin(), impl_->obstacles.end(),
                                          [](const NavMeshObstacle* o) { return o->carvedRef_ != 0; }));
}

int NavMeshWorld::agentCount() const {
    return static_cast<int>(impl_->agents.size());
}
uint32_t NavMeshWorld::revision() const {
    return impl_->revision;
}
const NavMeshWorld::Counters& NavMeshWorld::counters() const {
    return impl_->counters;
}
bool NavMeshWorld::upToDate() const {
    return !impl_->carveWork && impl_->pendingRemovals.empty();
}

bool NavMeshWorld::calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                                 NavMeshPath& path) {
    return impl_->calculatePath(from, to, areaMask, path);
}

bool NavMeshWorld::samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    return impl_->samplePosition(source, hit, maxDistance, areaMask);
}

bool NavMeshWorld::raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) {
    return impl_->raycast(from, to, hit, areaMask);
}

void NavMeshWorld::raycasts(const glm::vec3& from, std::span<const glm::vec3> ends,
                            std::span<NavMeshHit> hits, int areaMask) {
    impl_->raycasts(from, ends, hits, areaMask);
}

int NavMeshWorld::liveMeshCount() {
    return nav::liveMeshCount();
}
int NavMeshWorld::liveObstacleCount() {
    return Impl::liveObstacles;
}

void NavMeshWorld::attachSurface(NavMeshSurface& surface) {
    auto& list = impl_->surfaces;
    // Erasing first avoids a duplicate and moves a known surface to the end: with A, B in the
    // list, attaching A gives B, A, and A serves.
    list.erase(std::remove(list.begin(), list.end(), &surface), list.end());
    list.push_back(&surface);
    surface.world_ = this;
    impl_->setData(surface.data_.get(), false);
}

void NavMeshWorld::detachSurface(NavMeshSurface& surface) {
    auto& list = impl_->surfaces;
    // Has to be read before the erase, which changes what back() is. With A, B in the list,
    // detaching B hands the scene to A's mesh, while detaching A leaves the serving mesh, its
    // holes and the revision alone.
    const bool wasServing = !list.empty() && list.back() == &surface;
    list.erase(std::remove(list.begin(), list.end(), &surface), list.end());
    surface.world_ = nullptr;
    if (wasServing) impl_->setData(list.empty() ? nullptr : list.back()->data_.get(), false);
}

void NavMeshWorld::replaceSurfaceData(NavMeshSurface& surface, NavMeshData* fresh) {
    auto& list = impl_->surfaces;
    // For a surface that is not serving there is nothing to update: its data_ is read afresh when
    // it moves to the end of the list.
    if (!list.empty() && list.back() == &surface) impl_->setData(fresh, true);
}

void NavMeshWorld::addAgent(NavMeshAgent& agent) {
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &agent) == impl_->agents.end())
        impl_->agents.push_back(&agent);
    agent.world_ = this;
    // Joining counts as planned for the current mesh, so only later revisions are news to this
    // agent.
    agent.plannedRevision_ = impl_->revision;
    impl_->place(agent, agent.transform().position(), impl_->data != nullptr);
}

void NavMeshWorld::removeAgent(NavMeshAgent& agent) {
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), &agent), list.end());
    agent.world_ = nullptr;
    agent.onMesh_ = false;
    agent.polyRef_ = 0;
}

void NavMeshWorld::addObstacle(NavMeshObstacle& obstacle) {
    if (std::find(impl_->obstacles.begin(), impl_->obstacles.end(), &obstacle) == impl_->obstacles.end())
        impl_->obstacles.push_back(&obstacle);
    obstacle.world_ = this;
    // The wait for standing still starts over at the present pose, so an obstacle that is disabled
    // and enabled again does not keep the still time it had gathered.
    obstacle.restPosition_ = Impl::poseOf(obstacle).position;
    obstacle.stillTime_ = 0.0f;
}

void NavMeshWorld::removeObstacle(NavMeshObstacle& obstacle) {
    // The hole is given back while the obstacle is still registered; afterwards the world has no
    // pointer left through which to find it.
    impl_->release(obstacle);
    auto& list = impl_->obstacles;
    list.erase(std::remove(list.begin(), list.end(), &obstacle), list.end());
    obstacle.world_ = nullptr;
}

bool NavMeshWorld::agentPlan(NavMeshAgent& agent, const glm::vec3& target, NavMeshPath& out) {
    // Plans from the agent's stored point on the mesh, not from its transform, which may lie off
    // the surface.
    return impl_->calculatePath(agent.meshPosition_, target, NavMesh::AllAreas, out);
}

bool NavMeshWorld::agentWarp(NavMeshAgent& agent, const glm::vec3& position) {
    if (!impl_->data) return false;
    glm::vec3 point;
    const dtPolyRef ref =
        impl_->nearest(position, {nav::PlaceHorizontal, nav::PlaceVertical, nav::PlaceHorizontal},
                       impl_->filterFor(NavMesh::AllAreas), point);
    // Returning before the first write leaves the agent where it was when no polygon is near
    // enough.
    if (!ref) return false;
    agent.polyRef_ = ref;
    agent.meshPosition_ = point;
    agent.onMesh_ = true;
    agent.transform().setPosition(point);
    // Read back rather than copied from point, so that it matches exactly what the transform
    // reports, rounding included.
    agent.writtenPosition_ = agent.transform().position();
    agent.plannedRevision_ = impl_->revision;
    return true;
}

}  // namespace engine
