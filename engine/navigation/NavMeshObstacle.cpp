/*
 * Holds an obstacle's shape and carving settings and registers the component with its scene's
 * NavMeshWorld; the holes themselves are cut by the world, not here. Setters for the geometry
 * raise shapeChanged_ through markChanged(), while the carving setters only store their value.
 * Enabling adds the obstacle to the world, which fills in world_; disabling or destroying takes it
 * out again through that pointer.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

namespace {

// Zero passes, while -0.5, NaN and infinity fail; infinity would pass the comparison alone, so
// isfinite is needed as well.
bool usable(float v) {
    return std::isfinite(v) && v >= 0.0f;
}

}  // namespace

// The assignment fills in the settings, while world_ and carvedRef_ keep their defaults, so a copy
// starts unregistered and uncarved.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other) : Component(other) {
    *this = other;
}

NavMeshObstacle& NavMeshObstacle::operator=(const NavMeshObstacle& other) {
    if (this == &other) return *this;
    shape_ = other.shape_;
    center_ = other.center_;
    size_ = other.size_;
    radius_ = other.radius_;
    height_ = other.height_;
    carving_ = other.carving_;
    carveOnlyStationary_ = other.carveOnlyStationary_;
    carvingMoveThreshold_ = other.carvingMoveThreshold_;
    carvingTimeToStationary_ = other.carvingTimeToStationary_;
    // The target may be carved already and keeps its own world_ and carvedRef_, so it has to be
    // flagged for the new shape.
    markChanged();
    return *this;
}

NavMeshObstacle::~NavMeshObstacle() {
    // removeObstacle() clears world_, so after a normal disable this does nothing; otherwise it
    // keeps the world from holding a dangling pointer.
    if (world_) world_->removeObstacle(*this);
}

void NavMeshObstacle::setShape(Shape shape) {
    if (shape_ != shape) markChanged();
    shape_ = shape;
}

void NavMeshObstacle::setCenter(const glm::vec3& center) {
    // Negative coordinates are valid offsets, so only finiteness is tested here, not usable().
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Debug::warning(str("NavMeshObstacle '", name(), "': a non-finite center is ignored"));
        return;
    }
    center_ = center;
    markChanged();
}

void NavMeshObstacle::setSize(const glm::vec3& size) {
    if (!usable(size.x) || !usable(size.y) || !usable(size.z)) {
        Debug::warning(str("NavMeshObstacle '", name(), "': size (", size.x, ", ", size.y, ", ", size.z,
                           ") is ignored"));
        return;
    }
    size_ = size;
    markChanged();
}

void NavMeshObstacle::setRadius(float radius) {
    if (!usable(radius)) {
        Debug::warning(str("NavMeshObstacle '", name(), "': radius ", radius, " is ignored"));
        return;
    }
    radius_ = radius;
    markChanged();
}

void NavMeshObstacle::setHeight(float height) {
    if (!usable(height)) {
        Debug::warning(str("NavMeshObstacle '", name(), "': height ", height, " is ignored"));
        return;
    }
    height_ = height;
    markChanged();
}

void NavMeshObstacle::setCarving(bool on) {
    carving_ = on;
}

void NavMeshObstacle::setCarveOnlyStationary(bool on) {
    carveOnlyStationary_ = on;
}

void NavMeshObstacle::setCarvingMoveThreshold(float metres) {
    if (!usable(metres)) {
        Debug::warning(str("NavMeshObstacle '", name(), "': carving move threshold ", metres, " is ignored"));
        return;
    }
    carvingMoveThreshold_ = metres;
}

void NavMeshObstacle::setCarvingTimeToStationary(float seconds) {
    if (!usable(seconds)) {
        Debug::warning(
            str("NavMeshObstacle '", name(), "': carving time to stationary ", seconds, " is ignored"));
        return;
    }
    carvingTimeToStationary_ = seconds;
}

void NavMeshObstacle::onEnable() {
    gameObject().scene().module<NavMeshWorld>().addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
    if (world_) world_->removeObstacle(*this);
}

}  // namespace engine
