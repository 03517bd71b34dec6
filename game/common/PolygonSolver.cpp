/*
 * Finds the inner angle and turning direction of each corner of a polygon and, from those, the
 * direction of the whole. SolveVertex adds up the signed angles under which a corner sees the
 * sides; SolvePolygon lets each corner vote and marks the shape as folded when the votes disagree.
 * Transforms are first flattened to floor points and then take the same path.
 */
#include "game/common/PolygonSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace hideaway {

namespace {

// Takes x and z and drops the height. A null transform becomes the origin instead of being
// skipped, so indexes still match the input.
std::vector<glm::vec2> FloorPoints(std::span<const engine::Transform* const> transforms) {
    std::vector<glm::vec2> points;
    points.reserve(transforms.size());
    for (const engine::Transform* t : transforms) {
        const glm::vec3 p = t ? t->position() : glm::vec3(0.0f);
        points.emplace_back(p.x, p.z);
    }
    return points;
}

}  // namespace

SolvedPolygonData::SolvedPolygonData(std::vector<SolvedVertexData> solvedVerteces, int32_t clockwiseParity,
                                     bool selfIntersected)
    : solvedVerteces(std::move(solvedVerteces)),
      clockwiseParity(clockwiseParity),
      selfFolded(selfIntersected) {
    // The parameter of the same name was emptied by the move, so the count has to come from the
    // member.
    const auto n = static_cast<int32_t>(this->solvedVerteces.size());
    clockwise = !selfIntersected && clockwiseParity == n;
    counterClockwise = !selfIntersected && clockwiseParity == -n;
}

float PolygonSolver::SignedAngle(const glm::vec2& u, const glm::vec2& v) {
    const float d = std::sqrt((u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y));
    float angle = 0.0f;
    // A side without length has no direction and counts as 0 degrees; this also avoids dividing by
    // zero.
    if (d >= 1e-15f) {
        // Rounding can push the cosine just past 1, where acos gives NaN.
        const double cosine = std::clamp(static_cast<double>(u.x * v.x + u.y * v.y) / d, -1.0, 1.0);
        angle = static_cast<float>(std::acos(cosine)) * 57.29578f;
    }
    // The sign of the cross product tells the way from u to v: negative is clockwise.
    return u.x * v.y - u.y * v.x < 0.0f ? -angle : angle;
}

SolvedVertexData PolygonSolver::SolveVertex(std::span<const glm::vec2> vertices, int vertexIndex) {
    const int n = static_cast<int>(vertices.size());
    if (n == 0 || vertexIndex < 0 || vertexIndex >= n) return {};
    const glm::vec2 origin = vertices[static_cast<size_t>(vertexIndex)];
    float sum = 0.0f;
    // For the square (0,0), (1,0), (1,1), (0,1), corner 0 sums 45 + 45 + 0 = 90; the last pair
    // ends in the corner itself and adds nothing. Listed the other way round, the square gives
    // -90.
    for (int k = 0; k + 2 <= n; ++k) {
        const glm::vec2 p = vertices[static_cast<size_t>((vertexIndex + k + 1) % n)];
        const glm::vec2 q = vertices[static_cast<size_t>((vertexIndex + k + 2) % n)];
        sum += SignedAngle(origin - p, origin - q);
    }
    const auto pendulums = static_cast<int32_t>(std::floor(std::fabs(sum) / 360.0f));
    float innerAngle = std::fmod(sum, 360.0f);
    // A sum of 450 holds one full turn: fmod leaves 90, and the odd count flips it to -90.
    if (pendulums % 2 != 0) innerAngle = -innerAngle;
    return {innerAngle, pendulums, innerAngle < 0.0f};
}

SolvedVertexData PolygonSolver::SolveVertex(std::span<const engine::Transform* const> vertices,
                                            int vertexIndex) {
    const std::vector<glm::vec2> points = FloorPoints(vertices);
    return SolveVertex(points, vertexIndex);
}

SolvedPolygonData PolygonSolver::SolvePolygon(std::span<const glm::vec2> vertices) {
    std::vector<SolvedVertexData> solved;
    solved.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) solved.push_back(SolveVertex(vertices, static_cast<int>(i)));

    int32_t parity = 0;
    bool folded = false;
    for (const SolvedVertexData& vertex : solved) {
        // The sign of parity is that of the corners so far, so the first one turning the other way
        // is caught here. The square above ends at -4, which the constructor reads as
        // counter-clockwise.
        if (vertex.clockwise ? parity < 0 : parity > 0) folded = true;
        if (vertex.pendulums != 0) folded = true;
        parity += vertex.clockwise ? 1 : -1;
    }
    return {std::move(solved), parity, folded};
}

SolvedPolygonData PolygonSolver::SolvePolygon(std::span<const engine::Transform* const> vertices) {
    const std::vector<glm::vec2> points = FloorPoints(vertices);
    return SolvePolygon(points);
}

}  // namespace hideaway
