#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMeshWorld;
struct NavMeshData;

// One piece of level geometry the mesh is built from.
struct NavMeshBuildSource {
    enum class Shape { Box, Mesh };
    Shape shape = Shape::Box;
    glm::mat4 transform{1.0f};
    glm::vec3 size{1.0f};             // box: full extents, centred on the transform origin
    std::vector<glm::vec3> vertices;  // mesh: in the transform's local space
    std::vector<int> indices;         // mesh: three per triangle, either winding
    bool walkable = true;             // false: solid, but its surfaces are not walked on (walls, furniture)
};

struct NavMeshBuildSettings {
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    float agentClimb = 0.3f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
    int tileSize = 48;       // cells
    int maxObstacles = 256;  // carving obstacles the mesh can hold at once
};

// Builds the scene's navigation mesh from explicit sources. The mesh serves the scene while the surface is
// enabled; the latest built or enabled surface of a scene wins.
class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    // Copies take the sources and settings; the copy builds its own mesh.
    NavMeshSurface(const NavMeshSurface& other);
    NavMeshSurface& operator=(const NavMeshSurface& other);
    ~NavMeshSurface() override;

    void addSource(NavMeshBuildSource source);
    void clearSources();
    const std::vector<NavMeshBuildSource>& sources() const { return sources_; }
    NavMeshBuildSettings& settings() { return settings_; }
    const NavMeshBuildSettings& settings() const { return settings_; }

    int agentTypeID() const { return agentTypeID_; }
    void setAgentTypeID(int id) { agentTypeID_ = id; }

    // True on success; logs why on failure and keeps the mesh it had.
    bool build();
    bool hasMesh() const { return data_ != nullptr; }
    void removeMesh();

    float lastBuildMilliseconds() const { return lastBuildMilliseconds_; }
    // Whether the last successful build copied an earlier build of the same sources and settings.
    bool lastBuildReused() const { return lastBuildReused_; }
    int polygonCount() const;
    int tileCount() const;
    // Outline of the mesh for maps and debug views: boundary edges as pairs of points.
    void boundaryEdges(std::vector<std::pair<glm::vec3, glm::vec3>>& out) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend class NavMeshWorld;

    void attach();
    void detach();

    std::vector<NavMeshBuildSource> sources_;
    NavMeshBuildSettings settings_;
    std::unique_ptr<NavMeshData> data_;
    NavMeshWorld* world_ = nullptr;
    float lastBuildMilliseconds_ = 0.0f;
    bool lastBuildReused_ = false;
    int agentTypeID_ = 0;
};

}  // namespace engine
