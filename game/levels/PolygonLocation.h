#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/levels/AreaType.h"

namespace hideaway {

// An area of a level drawn as a simple polygon on a horizontal plane. Hands out points spread evenly over its
// surface: the polygon is cut into triangles once (ear clipping) and a triangle is drawn by its area.
class PolygonLocation : public engine::Component {
public:
    // Corners on the floor plane: x holds x, y holds z.
    struct Triangle {
        glm::vec2 A{0.0f};
        glm::vec2 B{0.0f};
        glm::vec2 C{0.0f};
        float Weight = 0.0f;

        Triangle() = default;
        Triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c);

        // Moving a corner keeps the weight as it was.
        void SetA(const glm::vec2& a) { A = a; }
        void SetB(const glm::vec2& b) { B = b; }
        void SetC(const glm::vec2& c) { C = c; }

        glm::vec2 GetRandomPoint() const;
    };

    struct Triangulation {
        std::vector<Triangle> triangles;
        float totalWeight = 0.0f;
        bool clockwise = false;
        bool complete = false;
    };

    // The ear clipping on its own, for the loader's checks; Triangulate() stores its result.
    static Triangulation TriangulatePoints(std::span<const glm::vec2> points);

    PolygonLocation() = default;
    PolygonLocation(std::vector<glm::vec3> points, AreaType area, float planeHeight = 0.0f);

    glm::vec3 GetRandomPoint();
    void Triangulate();
    void Reset();

    const std::vector<glm::vec3>& Points() const { return points; }
    float HandleRadius() const { return handleRadius; }
    float PlaneHeight() const { return planeHeight; }
    const std::vector<Triangle>& Triangles() const { return triangles; }
    AreaType Area() const { return areaType; }
    bool IsTriangulated() const { return isTriangulated; }
    void SetIsTriangulated(bool value) { isTriangulated = value; }
    float TotalWeight() const { return totalWeight; }
    bool Clockwise() const { return clockwise; }

    // Level content set-up. New points drop the old triangulation.
    void SetPoints(std::vector<glm::vec3> newPoints);
    void SetPlaneHeight(float height) { planeHeight = height; }
    void SetAreaType(AreaType area) { areaType = area; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    static float Sign(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3);
    static bool PointInTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                                const glm::vec2& c);

    float handleRadius = 0.5f;
    float planeHeight = 0.0f;
    std::vector<glm::vec3> points;
    std::vector<Triangle> triangles;
    float totalWeight = 0.0f;
    bool isTriangulated = false;
    bool clockwise = false;
    AreaType areaType = AreaType::Any;
    bool reportedTooFewPoints = false;
};

}  // namespace hideaway
