#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Transform;
}

namespace hideaway {

// How the rest of a polygon winds around one of its vertices.
struct SolvedVertexData {
    float innerAngle = 0.0f;  // degrees
    int32_t pendulums = 0;    // whole turns
    bool clockwise = false;

    SolvedVertexData() = default;
    SolvedVertexData(float innerAngle, int32_t pendulums, bool clockwise)
        : innerAngle(innerAngle), pendulums(pendulums), clockwise(clockwise) {}
};

struct SolvedPolygonData {
    std::vector<SolvedVertexData> solvedVerteces;
    int32_t clockwiseParity = 0;
    bool clockwise = false;
    bool counterClockwise = false;
    bool selfFolded = false;

    SolvedPolygonData() = default;
    SolvedPolygonData(std::vector<SolvedVertexData> solvedVerteces, int32_t clockwiseParity,
                      bool selfIntersected);
};

// Orientation of polygons on the floor plane (x, z). Stateless.
class PolygonSolver {
public:
    static SolvedPolygonData SolvePolygon(std::span<const glm::vec2> vertices);
    static SolvedPolygonData SolvePolygon(std::span<const engine::Transform* const> vertices);
    static SolvedVertexData SolveVertex(std::span<const glm::vec2> vertices, int vertexIndex);
    static SolvedVertexData SolveVertex(std::span<const engine::Transform* const> vertices, int vertexIndex);

    // Degrees from u to v in (-180, 180]; negative when v lies clockwise of u. 0 for a zero-length vector.
    static float SignedAngle(const glm::vec2& u, const glm::vec2& v);
};

}  // namespace hideaway
