/*
 * Turns boxes and meshes into one world-space triangle list, with each triangle marked as floor or
 * not by its slope, and checks the build settings. gatherTriangles tests each source before it
 * converts it, and the converters rely on those tests for valid indices and invertible box
 * transforms. checkSettings should pass first, since the slope limit is used here without another
 * check. The order of the sources fixes the order of the vertices, and so the hash the build cache
 * looks up.
 */
#include "engine/navigation/internal/BuildGeometry.h"

#include <cmath>

#include <recastnavigation/Recast.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Debug.h"
#include "engine/navigation/internal/NavMath.h"

namespace engine::nav {

// Beside finite(vec3), so that both are found from the helpers below.
static bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

namespace {

std::string sourceLabel(const std::string& owner, size_t index) {
    return str("NavMeshSurface '", owner, "': source ", index);
}

void addBox(const NavMeshBuildSource& source, float cosSlope, Triangles& out) {
    const glm::vec3 h = source.size * 0.5f;
    int corner[8];
    // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 (binary 101) is +x, -y, +z. The
    // face table below depends on this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = out.addVertex(glm::vec3(source.transform * glm::vec4(local, 1.0f)));
    }
    // Faces by corner bits, each with its outward normal; winding does not matter to the rasteriser.
    struct Face {
        int a, b, c, d;
        glm::vec3 normal;
    };
    // The four corners go round the face's edge, so a-b-c and a-c-d split it into two triangles
    // that do not overlap.
    static constexpr Face faces[6] = {
        {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 5, 4, {0, -1, 0}}, {1, 3, 7, 5, {1, 0, 0}},
        {0, 2, 6, 4, {-1, 0, 0}}, {4, 5, 7, 6, {0, 0, 1}},  {0, 1, 3, 2, {0, 0, -1}},
    };
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling,
    // where the plain matrix would tilt them. It needs a non-zero determinant, which usableSource
    // has checked.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(source.transform)));
    for (const Face& f : faces) {
        const glm::vec3 n = normalMatrix * f.normal;
        const float len = glm::length(n);
        // The normal is not of unit length after the transform, hence the division. With a 45
        // degree limit (cosine 0.707) a 30 degree ramp passes at 0.866, while the underside of a
        // level box has -1 and fails.
        const bool walkable = source.walkable && len > 0.0f && n.y / len >= cosSlope;
        out.addTriangle(corner[f.a], corner[f.b], corner[f.c], walkable);
        out.addTriangle(corner[f.a], corner[f.c], corner[f.d], walkable);
    }
}

void addMesh(const NavMeshBuildSource& source, float cosSlope, Triangles& out) {
    // A mesh's indices start at zero, so they are shifted past the vertices already gathered:
    // after one box, index 2 becomes 8 + 2 = 10.
    const int base = static_cast<int>(out.verts.size() / 3);
    for (const glm::vec3& v : source.vertices)
        out.addVertex(glm::vec3(source.transform * glm::vec4(v, 1.0f)));
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const int a = base + source.indices[i], b = base + source.indices[i + 1],
                  c = base + source.indices[i + 2];
        // Read back after the transform, so the slope is measured in world space.
        const glm::vec3 pa(out.verts[a * 3], out.verts[a * 3 + 1], out.verts[a * 3 + 2]);
        const glm::vec3 pb(out.verts[b * 3], out.verts[b * 3 + 1], out.verts[b * 3 + 2]);
        const glm::vec3 pc(out.verts[c * 3], out.verts[c * 3 + 1], out.verts[c * 3 + 2]);
        const glm::vec3 n = glm::cross(pb - pa, pc - pa);
        const float len = glm::length(n);
        // Meshes come in either winding, so a face counts as floor by its slope alone.
        const bool walkable = source.walkable && len > 0.0f && std::abs(n.y) / len >= cosSlope;
        out.addTriangle(a, b, c, walkable);
    }
}

// Checks one source; false (after one warning) when it cannot be used.
bool usableSource(const NavMeshBuildSource& source, const std::string& owner, size_t index) {
    if (!finite(source.transform)) {
        Debug::warning(str(sourceLabel(owner, index), " has a non-finite transform; left out"));
        return false;
    }
    if (source.shape == NavMeshBuildSource::Shape::Box) {
        if (!finite(source.size) || source.size.x < 0 || source.size.y < 0 || source.size.z < 0) {
            Debug::warning(str(sourceLabel(owner, index), " is a box with a bad size; left out"));
            return false;
        }
        // addBox inverts this matrix, which a zero determinant makes impossible. Meshes need no
        // such test because their normals come from the transformed points.
        if (glm::determinant(glm::mat3(source.transform)) == 0.0f) {
            Debug::warning(str(sourceLabel(owner, index), " has a flat transform; left out"));
            return false;
        }
        return true;
    }
    if (source.indices.size() % 3 != 0) {
        Debug::warning(str(sourceLabel(owner, index), " has ", source.indices.size(),
                           " indices, not whole triangles; left out"));
        return false;
    }
    for (const glm::vec3& v : source.vertices) {
        if (!finite(v)) {
            Debug::warning(str(sourceLabel(owner, index), " has a non-finite vertex; left out"));
            return false;
        }
    }
    const int count = static_cast<int>(source.vertices.size());
    for (int i : source.indices) {
        if (i < 0 || i >= count) {
            Debug::warning(str(sourceLabel(owner, index), " has index ", i, " outside its ", count,
                               " vertices; left out"));
            return false;
        }
    }
    return true;
}

}  // namespace

// Keeps three indices and one area per triangle, which count() and the baked file's checks rely
// on. The walkable counter lets buildNavMeshData stop early when there is no floor at all.
void Triangles::addTriangle(int a, int b, int c, bool isWalkable) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    areas.push_back(isWalkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    if (isWalkable) ++walkable;
}

std::string checkSettings(const NavMeshBuildSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    // Comes first because the checks below divide by the cell size.
    if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and height must be positive";
    if (!positive(s.agentHeight)) return "agent height must be positive";
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0) return "agent radius must not be negative";
    if (!std::isfinite(s.agentClimb) || s.agentClimb < 0) return "agent climb must not be negative";
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope <= 0 || s.agentMaxSlope >= 90)
        return "agent max slope must be between 0 and 90 degrees";
    // At 60 cells the border below is at most 63, so the largest tile is still 255 - 126 = 129
    // cells and the allowed range is never empty.
    if (s.agentRadius / s.cellSize > 60) return "agent radius is too many cells wide";
    if (s.maxObstacles < 1 || s.maxObstacles > 0xfffe) return "max obstacles must be between 1 and 65534";
    // The agent's radius in whole cells plus 3. A radius of 0.6 with cells of 0.25 gives 2.4,
    // rounded up to 3, so the border is 6 and a tile may have up to 243 cells.
    const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
    if (s.tileSize < 8 || s.tileSize + 2 * border > 255)
        return str("tile size ", s.tileSize, " must be between 8 and ", 255 - 2 * border, " cells");
    return {};
}

Triangles gatherTriangles(const std::vector<NavMeshBuildSource>& sources,
                          const NavMeshBuildSettings& settings, const std::string& owner, int& skipped) {
    Triangles tris;
    // Steeper faces have a smaller upward part in their normal, so comparing cosines tests the
    // slope without an arccosine per face.
    const float cosSlope = std::cos(glm::radians(settings.agentMaxSlope));
    for (size_t i = 0; i < sources.size(); ++i) {
        const NavMeshBuildSource& source = sources[i];
        if (!usableSource(source, owner, i)) {
            // Only added to, so the caller has to set the starting value.
            ++skipped;
            continue;
        }
        if (source.shape == NavMeshBuildSource::Shape::Box) {
            addBox(source, cosSlope, tris);
        } else {
            addMesh(source, cosSlope, tris);
        }
    }
    return tris;
}

}  // namespace engine::nav
