/*
 * Builds a navigation mesh from the stored sources and settings, owns it in data_ and offers it to
 * the scene's NavMeshWorld while the component is enabled. The world sets world_ on attaching and
 * clears it on detaching, so a non-null world_ means registered. The world uses the mesh through a
 * raw pointer, so it must be moved off a mesh before that mesh is freed.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <chrono>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Profiler.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/internal/NavMeshBuilder.h"

namespace engine {

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Component(other),
      sources_(other.sources_),
      settings_(other.settings_),
      agentTypeID_(other.agentTypeID_) {}

// The target keeps the mesh it has; the copied sources and settings take effect at its next
// build().
NavMeshSurface& NavMeshSurface::operator=(const NavMeshSurface& other) {
    if (this == &other) return *this;
    sources_ = other.sources_;
    settings_ = other.settings_;
    agentTypeID_ = other.agentTypeID_;
    return *this;
}

// Detaching in the body matters: data_ is destroyed after it, and the world must have let go by
// then.
NavMeshSurface::~NavMeshSurface() {
    detach();
}

void NavMeshSurface::addSource(NavMeshBuildSource source) {
    sources_.push_back(std::move(source));
}

void NavMeshSurface::clearSources() {
    sources_.clear();
}

bool NavMeshSurface::build() {
    Profiler::Scope profile(ProfileCategory::Navigation);
    const auto started = std::chrono::steady_clock::now();
    nav::BuildReport report;
    std::unique_ptr<NavMeshData> fresh = nav::buildNavMeshData(sources_, settings_, name(), report);
    // Stored before the failure check, so it also times a failed build, whereas lastBuildReused_
    // keeps the value of the last successful one.
    lastBuildMilliseconds_ =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!fresh) {
        Debug::error(str("NavMeshSurface '", name(), "': build failed: ", report.error,
                         hasMesh() ? "; the previous mesh stays" : ""));
        return false;
    }
    lastBuildReused_ = report.reused;
    // Keeps the old mesh alive until the function returns, while replaceSurfaceData() moves the
    // world to the new one.
    std::unique_ptr<NavMeshData> previous = std::move(data_);
    data_ = std::move(fresh);
    // A registered surface keeps its place in the world's list; a first mesh on an enabled surface
    // goes to the end and serves at once. A disabled one waits for onEnable().
    if (world_) {
        world_->replaceSurfaceData(*this, data_.get());
    } else if (isActiveAndEnabled()) {
        attach();
    }
    return true;
}

void NavMeshSurface::removeMesh() {
    if (!data_) return;
    detach();
    data_.reset();
}

int NavMeshSurface::polygonCount() const {
    return data_ ? data_->polygonCount() : 0;
}

int NavMeshSurface::tileCount() const {
    return data_ ? data_->tileCount() : 0;
}

void NavMeshSurface::boundaryEdges(std::vector<std::pair<glm::vec3, glm::vec3>>& out) const {
    if (data_) data_->boundaryEdges(out);
}

void NavMeshSurface::attach() {
    if (data_) gameObject().scene().module<NavMeshWorld>().attachSurface(*this);
}

void NavMeshSurface::detach() {
    if (world_) world_->detachSurface(*this);
}

void NavMeshSurface::onEnable() {
    attach();
}

void NavMeshSurface::onDisable() {
    detach();
}

void NavMeshSurface::onDestroy() {
    removeMesh();
}

}  // namespace engine
