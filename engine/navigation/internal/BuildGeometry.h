#pragma once

// Internal to the navigation module: a surface's sources as the triangle soup the rasteriser reads.

#include <limits>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshSurface.h"

namespace engine::nav {

struct Triangles {
    std::vector<float> verts;
    std::vector<int> indices;
    std::vector<unsigned char> areas;  // Recast's walkable or null area per triangle
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    int walkable = 0;

    int addVertex(const glm::vec3& v) {
        const int index = static_cast<int>(verts.size() / 3);
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        min = glm::min(min, v);
        max = glm::max(max, v);
        return index;
    }
    void addTriangle(int a, int b, int c, bool isWalkable);
    int count() const { return static_cast<int>(areas.size()); }
};

// Why the settings cannot build a mesh, or empty when they can.
std::string checkSettings(const NavMeshBuildSettings& settings);

// Every usable source in world space, each face marked walkable by its slope; sources that cannot be used are
// left out with one warning each and counted in skipped.
Triangles gatherTriangles(const std::vector<NavMeshBuildSource>& sources,
                          const NavMeshBuildSettings& settings, const std::string& owner, int& skipped);

}  // namespace engine::nav
