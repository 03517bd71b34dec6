/*
 * Checks how a PolygonLocation cuts its outline into triangles by removing ears, and draws random
 * points from them. A draw triangulates when needed, picks a triangle by its weight, which is its
 * area, and turns the point from local into world space. The triangles, their total weight and the
 * triangulated flag stay with the component until the points change. The tests use outlines whose
 * area is easy to work out, and also crossed, flat and too short ones.
 */
#include "game/levels/PolygonLocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace hideaway {
namespace {

using Triangle = PolygonLocation::Triangle;

// The plane's second coordinate becomes z, so the outline lies flat at height 0.
std::vector<glm::vec3> ToPoints(const std::vector<glm::vec2>& plane) {
    std::vector<glm::vec3> points;
    for (const glm::vec2& p : plane) points.emplace_back(p.x, 0.0f, p.y);
    return points;
}

// Taken by value, so the caller's outline keeps its order while the copy gets the opposite
// winding.
std::vector<glm::vec2> Reversed(std::vector<glm::vec2> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

// Order and winding don't matter. The exact comparison works because triangles carry the outline's
// own vertices, not computed points. The corners a, b and c must differ from one another, or a
// partial match would pass.
bool SameCorners(const Triangle& t, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    std::array<glm::vec2, 3> mine = {t.A, t.B, t.C};
    for (const glm::vec2& p : {a, b, c}) {
        if (std::find(mine.begin(), mine.end(), p) == mine.end()) return false;
    }
    return true;
}

// Three unit squares; the corner at (1, 1) is reflex.
const std::vector<glm::vec2> LShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// A point counts when it is in the 2 x 2 square and in either its left column or its bottom row:
// (1.5, 0.5) passes, (1.5, 1.5) doesn't. The tolerance allows for rounding on the edges.
bool InsideLShape(float x, float z) {
    const float e = 1e-4f;
    if (x < -e || z < -e || x > 2 + e || z > 2 + e) return false;
    return x <= 1 + e || z <= 1 + e;
}

class PolygonLocationTest : public ::testing::Test {
protected:
    PolygonLocation& Make(const std::vector<glm::vec2>& plane, float planeHeight = 0.0f) {
        engine::GameObject& object = engine.createObject("Area");
        return object.addComponent<PolygonLocation>(ToPoints(plane), AreaType::Kitchen, planeHeight);
    }

    engine::Engine engine;
};

TEST(PolygonLocationTriangleTest, WeightIsTheAreaAndMovingACornerKeepsIt) {
    // Legs of 4 and 3 give 4 * 3 / 2 = 6.
    Triangle t({0, 0}, {4, 0}, {0, 3});
    EXPECT_FLOAT_EQ(t.Weight, 6.0f);
    EXPECT_FLOAT_EQ(Triangle({0, 0}, {0, 3}, {4, 0}).Weight, 6.0f);  // either winding
    // The setters don't work the weight out again: the moved corners enclose 27.5, yet it stays 6.
    t.SetB({8, 0});
    t.SetA({1, 1});
    t.SetC({0, 9});
    EXPECT_FLOAT_EQ(t.Weight, 6.0f);
    EXPECT_EQ(t.B, glm::vec2(8, 0));
}

TEST_F(PolygonLocationTest, ThreePointsMakeOneTriangleWithoutAnEarSearch) {
    PolygonLocation& area = Make({{0, 0}, {3, 0}, {0, 2}});
    area.Triangulate();
    ASSERT_EQ(area.Triangles().size(), 1u);
    EXPECT_FLOAT_EQ(area.Triangles()[0].Weight, 3.0f);
    EXPECT_FLOAT_EQ(area.TotalWeight(), 3.0f);
    EXPECT_TRUE(area.IsTriangulated());
}

TEST_F(PolygonLocationTest, AUnitSquareIsTwoHalves) {
    PolygonLocation& area = Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    area.Triangulate();
    ASSERT_EQ(area.Triangles().size(), 2u);
    EXPECT_FLOAT_EQ(area.Triangles()[0].Weight, 0.5f);
    EXPECT_FLOAT_EQ(area.Triangles()[1].Weight, 0.5f);
    EXPECT_FLOAT_EQ(area.TotalWeight(), 1.0f);
    EXPECT_TRUE(area.IsTriangulated());
    EXPECT_FALSE(area.Clockwise());
}

TEST_F(PolygonLocationTest, AnLShapeInEitherDirectionIsFourTrianglesAndNeverCutsItsReflexCorner) {
    // The same outline in both windings, because the sign that marks a corner as convex flips with
    // the direction.
    for (const auto& outline : {LShape, Reversed(LShape)}) {
        PolygonLocation& area = Make(outline);
        area.Triangulate();
        EXPECT_TRUE(area.IsTriangulated());
        // Six vertices less two make four triangles, and three unit squares make the weight 3.
        ASSERT_EQ(area.Triangles().size(), 4u);
        EXPECT_FLOAT_EQ(area.TotalWeight(), 3.0f);
        for (const Triangle& t : area.Triangles()) {
            // Cutting the reflex corner with its first neighbours would cover the missing square.
            EXPECT_FALSE(SameCorners(t, {2, 1}, {1, 1}, {1, 2}));
            const glm::vec2 centroid = (t.A + t.B + t.C) / 3.0f;
            EXPECT_TRUE(InsideLShape(centroid.x, centroid.y)) << centroid.x << ", " << centroid.y;
        }
    }
}

TEST_F(PolygonLocationTest, AVertexOnTheEdgeOfAnEarOrARepeatedVertexBlocksThatEar) {
    // (1, 1) lies on the diagonal of the first candidate ear (0,0)-(2,0)-(2,2).
    PolygonLocation& notch = Make({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}});
    notch.Triangulate();
    EXPECT_TRUE(notch.IsTriangulated());
    // The 2 x 2 square less the notch of area 1 leaves 3.
    EXPECT_FLOAT_EQ(notch.TotalWeight(), 3.0f);
    for (const Triangle& t : notch.Triangles()) EXPECT_FALSE(SameCorners(t, {0, 0}, {2, 0}, {2, 2}));

    // The second (1, 1) sits on a corner of the first candidate ear.
    PolygonLocation& repeated = Make({{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}});
    repeated.Triangulate();
    EXPECT_TRUE(repeated.IsTriangulated());
    EXPECT_FLOAT_EQ(repeated.TotalWeight(), 1.0f);
    ASSERT_FALSE(repeated.Triangles().empty());
    // Only the first triangle is looked at, as these corners may form a proper ear once the
    // repeated vertex has been cut away.
    EXPECT_FALSE(SameCorners(repeated.Triangles()[0], {0, 0}, {1, 0}, {1, 1}));
}

TEST_F(PolygonLocationTest, APassWithoutAnEarKeepsThePartialTriangulationForEveryDraw) {
    // A crossed outline: after two ears no corner of the remaining four is an ear.
    PolygonLocation& area = Make({{2, 1}, {3, 0}, {2, 3}, {1, 1}, {1, 3}, {3, 2}});
    engine::Random::initState(7);
    for (int i = 0; i < 50; ++i) {
        // Draws go on from the two triangles found. The flag stays false, and the count must stay
        // at two rather than grow with each draw.
        const glm::vec3 p = area.GetRandomPoint();
        EXPECT_FALSE(area.IsTriangulated());
        ASSERT_EQ(area.Triangles().size(), 2u);
        // Both triangles found lie in x 1..3, z 0..3.
        EXPECT_GE(p.x, 1.0f - 1e-4f);
        EXPECT_LE(p.x, 3.0f + 1e-4f);
        EXPECT_GE(p.z, -1e-4f);
        EXPECT_LE(p.z, 3.0f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(area.TotalWeight(), 2.0f);
}

TEST_F(PolygonLocationTest, ADrawOfZeroPicksTheFirstTriangleEvenWithoutWeight) {
    // All weight is 0, so every draw is r = 0.
    PolygonLocation& area = Make({{0, 0}, {1, 0}, {2, 0}});
    // Three points skip the ear search, so even a flat triangle is kept. With the object at (5, 0,
    // 5), its points lie at x 5 to 7 and z 5.
    area.transform().setPosition({5, 0, 5});
    const glm::vec3 p = area.GetRandomPoint();
    ASSERT_EQ(area.Triangles().size(), 1u);
    EXPECT_FLOAT_EQ(area.Triangles()[0].Weight, 0.0f);
    EXPECT_GE(p.x, 5.0f);
    EXPECT_LE(p.x, 7.0f);
    EXPECT_FLOAT_EQ(p.z, 5.0f);
}

TEST_F(PolygonLocationTest, NoTriangleAtAllGivesTheWorldOrigin) {
    // Four points on a line do go through the ear search, and no corner qualifies. The object
    // stands away from the origin to show that the result is world zero, not local zero.
    PolygonLocation& collinear = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    collinear.transform().setPosition({5, 1, 5});
    EXPECT_EQ(collinear.GetRandomPoint(), glm::vec3(0.0f));
    EXPECT_TRUE(collinear.Triangles().empty());

    PolygonLocation& tooFew = Make({{0, 0}, {1, 0}});
    tooFew.transform().setPosition({5, 1, 5});
    EXPECT_EQ(tooFew.GetRandomPoint(), glm::vec3(0.0f));
    EXPECT_EQ(PolygonLocation::TriangulatePoints({}).triangles.size(), 0u);
}

TEST_F(PolygonLocationTest, PointsLieOnThePlaneInsideThePolygonInWorldSpace) {
    PolygonLocation& area = Make(LShape, 0.25f);
    area.transform().setPosition({10, 2, -4});
    // A turn about y leaves heights alone, so world y stays 2 + 0.25.
    area.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    engine::Random::initState(3);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 world = area.GetRandomPoint();
        EXPECT_NEAR(world.y, 2.25f, 1e-4f);
        // Back in local space the point can be tested against the untransformed outline.
        const glm::vec3 local = area.transform().inverseTransformPoint(world);
        EXPECT_NEAR(local.y, 0.25f, 1e-4f);
        EXPECT_TRUE(InsideLShape(local.x, local.z)) << local.x << ", " << local.z;
    }
}

TEST_F(PolygonLocationTest, PointsAreSpreadEvenlyOverAnLShape) {
    // Twelve cells of 0.5 m cover the L; each should get a twelfth of the points.
    PolygonLocation& area = Make(Reversed(LShape));
    engine::Random::initState(12345);
    constexpr int Draws = 24000;
    std::array<int, 16> counts{};
    for (int i = 0; i < Draws; ++i) {
        const glm::vec3 p = area.GetRandomPoint();
        ASSERT_TRUE(InsideLShape(p.x, p.z));
        // A point at exactly 2 would give cell 4, one past the grid, so it is clamped. For
        // example, (1.2, 0.7) falls in cx 2, cz 1, which is slot 6.
        const int cx = std::clamp(static_cast<int>(p.x / 0.5f), 0, 3);
        const int cz = std::clamp(static_cast<int>(p.z / 0.5f), 0, 3);
        ++counts[static_cast<size_t>(cz * 4 + cx)];
    }
    // This is 24000 / 12 = 2000 points a cell; a cell with 2100 adds 100 * 100 / 2000 = 5 to the
    // sum.
    const double expected = Draws / 12.0;
    double chiSquare = 0.0;
    int cells = 0;
    for (int cz = 0; cz < 4; ++cz) {
        for (int cx = 0; cx < 4; ++cx) {
            const int count = counts[static_cast<size_t>(cz * 4 + cx)];
            if (cx >= 2 && cz >= 2) {
                EXPECT_EQ(count, 0) << "the cut-out corner got points";
                continue;
            }
            chiSquare += (count - expected) * (count - expected) / expected;
            ++cells;
        }
    }
    // The limit below holds for this number of cells only: 16 in the grid less the 4 in the
    // cut-out corner.
    ASSERT_EQ(cells, 12);
    // 11 degrees of freedom: 31.26 is the 0.1 % tail.
    EXPECT_LT(chiSquare, 31.26);
}

TEST_F(PolygonLocationTest, TheTriangulationIsKeptUntilThePointsChange) {
    PolygonLocation& area = Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The first draw triangulates by itself, without a call to Triangulate.
    area.GetRandomPoint();
    EXPECT_TRUE(area.IsTriangulated());
    // New points drop the old triangulation at once, and the next draw makes the new one, with
    // weight 4 * 4 / 2 = 8.
    area.SetPoints(ToPoints({{0, 0}, {4, 0}, {0, 4}}));
    EXPECT_FALSE(area.IsTriangulated());
    area.GetRandomPoint();
    EXPECT_FLOAT_EQ(area.TotalWeight(), 8.0f);
    // Reset empties the points as well as what was derived from them.
    area.Reset();
    EXPECT_TRUE(area.Points().empty());
    EXPECT_TRUE(area.Triangles().empty());
    EXPECT_EQ(area.TotalWeight(), 0.0f);
    EXPECT_FALSE(area.IsTriangulated());
}

}  // namespace
}  // namespace hideaway
