/*
 * Cuts a floor polygon into triangles and draws random points spread evenly over their area.
 * Triangulate projects the points to x and z and stores the triangles with their summed weight;
 * GetRandomPoint picks a triangle by weight, then a point in it, and runs Triangulate itself when
 * needed. SetPoints drops the stored triangles, so the two never disagree about the shape.
 */
#include "game/levels/PolygonLocation.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/common/PolygonSolver.h"

namespace hideaway {

// The weight is the triangle's area, whatever its winding: (0, 0), (4, 0), (0, 3) gives 12 * 0.5 =
// 6.
PolygonLocation::Triangle::Triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c)
    : A(a),
      B(b),
      C(c),
      Weight(std::fabs(b.x * c.y + a.x * b.y + c.x * a.y - b.x * a.y - b.y * c.x - a.x * c.y) * 0.5f) {}

glm::vec2 PolygonLocation::Triangle::GetRandomPoint() const {
    const float r1 = engine::Random::range(0.0f, 1.0f);
    const float r2 = engine::Random::range(0.0f, 1.0f);
    // The square root evens out the spread; with r1 used directly, points would crowd around A.
    // The three factors add up to 1, so the point stays inside the triangle.
    const float s = std::sqrt(r1);
    return (1.0f - s) * A + s * (1.0f - r2) * B + s * r2 * C;
}

PolygonLocation::PolygonLocation(std::vector<glm::vec3> points, AreaType area, float planeHeight)
    : planeHeight(planeHeight), points(std::move(points)), areaType(area) {}

float PolygonLocation::Sign(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

bool PolygonLocation::PointInTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                                      const glm::vec2& c) {
    const float d1 = Sign(p, a, b);
    const float d2 = Sign(p, b, c);
    const float d3 = Sign(p, c, a);
    const bool hasNegative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool hasPositive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    // Equal signs mean that p is on the same side of all three edges, for either winding. A zero
    // is neither sign, so a point on the border counts as inside.
    return !(hasNegative && hasPositive);
}

// Clips ears: a convex corner whose triangle holds no other point is cut off, until three points
// remain. Fewer than three points give no triangles, and `complete` stays false.
PolygonLocation::Triangulation PolygonLocation::TriangulatePoints(std::span<const glm::vec2> points) {
    Triangulation result;
    std::vector<glm::vec2> w(points.begin(), points.end());
    result.clockwise = PolygonSolver::SolvePolygon(w).clockwiseParity > 0;
    if (w.size() < 3) return result;

    auto addTriangle = [&result](const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
        result.triangles.emplace_back(a, b, c);
        result.totalWeight += result.triangles.back().Weight;
    };

    while (w.size() >= 4) {
        const size_t m = w.size();
        size_t g = 0;
        while (g < w.size()) {
            const size_t i1 = (g + 1) % w.size();
            const size_t i2 = (g + 2) % w.size();
            // The two edges swap places with the winding, so a reflex corner gives a negative
            // angle in both cases.
            const glm::vec2 u = result.clockwise ? w[g] - w[i1] : w[i2] - w[i1];
            const glm::vec2 v = result.clockwise ? w[i2] - w[i1] : w[g] - w[i1];
            if (PolygonSolver::SignedAngle(u, v) < 0.0f) {
                ++g;  // reflex corner
                continue;
            }
            bool blocked = false;
            for (size_t j = 0; j < w.size() && !blocked; ++j) {
                if (j == g || j == i1 || j == i2) continue;
                blocked = PointInTriangle(w[j], w[g], w[i1], w[i2]);
            }
            if (blocked) {
                ++g;
                continue;
            }
            addTriangle(w[g], w[i1], w[i2]);
            // Removes the ear's tip and keeps g, so the next try starts from the same corner with
            // its new neighbours.
            w.erase(w.begin() + static_cast<std::ptrdiff_t>(i1));
            if (w.size() < 4) break;
        }
        if (w.size() == m) return result;  // a whole pass without an ear: keep what was found
    }
    addTriangle(w[0], w[1], w[2]);
    result.complete = true;
    return result;
}

void PolygonLocation::Triangulate() {
    std::vector<glm::vec2> floorPoints;
    floorPoints.reserve(points.size());
    for (const glm::vec3& p : points) floorPoints.emplace_back(p.x, p.z);
    if (floorPoints.size() < 3 && !reportedTooFewPoints) {
        reportedTooFewPoints = true;
        engine::Debug::warning(
            engine::str("PolygonLocation ", gameObject().name(), ": ", floorPoints.size(),
                        " points make no area; its random points fall back to the origin"));
    }
    Triangulation result = TriangulatePoints(floorPoints);
    triangles = std::move(result.triangles);
    totalWeight = result.totalWeight;
    clockwise = result.clockwise;
    isTriangulated = result.complete;
}

glm::vec3 PolygonLocation::GetRandomPoint() {
    // An incomplete triangulation is tried again on each call; whatever triangles it found are
    // still used.
    if (!isTriangulated || triangles.empty()) Triangulate();
    if (triangles.empty()) return glm::vec3(0.0f);

    float r = engine::Random::range(0.0f, totalWeight);
    const Triangle* chosen = nullptr;
    for (const Triangle& triangle : triangles) {
        // With weights 6 and 2, a draw of 7 leaves 1 after the first triangle and -1 after the
        // second, which is chosen. Large triangles are thus hit more often.
        r -= triangle.Weight;
        if (r <= 0.0f) {
            chosen = &triangle;
            break;
        }
    }
    // The sum of the weights can round a hair below a draw at the very top.
    if (!chosen) chosen = &triangles.back();
    const glm::vec2 q = chosen->GetRandomPoint();
    return transform().transformPoint(glm::vec3(q.x, planeHeight, q.y));
}

void PolygonLocation::SetPoints(std::vector<glm::vec3> newPoints) {
    points = std::move(newPoints);
    triangles.clear();
    totalWeight = 0.0f;
    isTriangulated = false;
    reportedTooFewPoints = false;
}

void PolygonLocation::Reset() {
    SetPoints({});
}

}  // namespace hideaway
