#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMeshWorld;

// A box or an upright capsule that cuts a hole in the scene's navigation mesh while it carves. The hole is
// widened by the mesh's agent radius, so walking agents keep clear of the shape itself.
class NavMeshObstacle : public Component {
public:
    enum class Shape { Box, Capsule };

    NavMeshObstacle() = default;
    // Copies take the shape and carving settings only.
    NavMeshObstacle(const NavMeshObstacle& other);
    NavMeshObstacle& operator=(const NavMeshObstacle& other);
    ~NavMeshObstacle() override;

    Shape shape() const { return shape_; }
    void setShape(Shape shape);
    const glm::vec3& center() const { return center_; }  // local to the object
    void setCenter(const glm::vec3& center);
    const glm::vec3& size() const { return size_; }  // box: full extents, local
    void setSize(const glm::vec3& size);
    float radius() const { return radius_; }  // capsule
    void setRadius(float radius);
    float height() const { return height_; }  // capsule
    void setHeight(float height);

    bool carving() const { return carving_; }
    void setCarving(bool on);
    // Carve only once the obstacle has stood still (moved no more than carvingMoveThreshold) for
    // carvingTimeToStationary seconds; a moving one then cuts nothing.
    bool carveOnlyStationary() const { return carveOnlyStationary_; }
    void setCarveOnlyStationary(bool on);
    float carvingMoveThreshold() const { return carvingMoveThreshold_; }
    void setCarvingMoveThreshold(float metres);
    float carvingTimeToStationary() const { return carvingTimeToStationary_; }
    void setCarvingTimeToStationary(float seconds);

    // Whether its hole is in the mesh now (it may take a frame after a change).
    bool isCarved() const { return carvedRef_ != 0; }

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend class NavMeshWorld;

    void markChanged() { shapeChanged_ = true; }

    Shape shape_ = Shape::Box;
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool carving_ = false;
    bool carveOnlyStationary_ = true;
    float carvingMoveThreshold_ = 0.1f;
    float carvingTimeToStationary_ = 0.5f;

    NavMeshWorld* world_ = nullptr;
    uint32_t carvedRef_ = 0;  // tile-cache obstacle while carved
    glm::vec3 carvedPosition_{0.0f};
    float carvedYaw_ = 0.0f;
    glm::vec2 carvedMin_{0.0f};  // x, z bounds of the hole while carved
    glm::vec2 carvedMax_{0.0f};
    glm::vec3 restPosition_{0.0f};  // where it last started standing still
    float stillTime_ = 0.0f;
    bool shapeChanged_ = false;
};

}  // namespace engine
