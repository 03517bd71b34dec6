/*
 * Checks how the solver measures corner angles and decides which way an outline winds. SignedAngle
 * is the basic measure, SolveVertex applies it to one corner, and SolvePolygon gathers the corners
 * into a parity, an orientation and a folded flag. The same calls take 2D points or transforms,
 * and the last test holds the two against each other.
 */
#include "game/common/PolygonSolver.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

namespace hideaway {
namespace {

// The two squares have the same corners in opposite order, so just the signs and the orientation
// may differ.
const std::vector<glm::vec2> SquareCcw = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<glm::vec2> SquareCw = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// Three unit squares; the corner at (1, 1) is reflex.
const std::vector<glm::vec2> LShapeCcw = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

struct AngleCase {
    glm::vec2 u, v;
    float degrees;
};

// The angle turns from u to v: (1, -1) lies at -45 degrees and (1, 0) at 0, which gives +45.
// Opposite vectors give +180, not -180, and a zero vector has no direction, so it gives 0.
TEST(PolygonSolverTest, SignedAngleIsPositiveCounterClockwiseAndZeroForAZeroVector) {
    const AngleCase cases[] = {
        {{1, 0}, {0, 1}, 90.0f}, {{0, 1}, {1, 0}, -90.0f}, {{1, 0}, {-1, 0}, 180.0f},
        {{1, 0}, {1, 1}, 45.0f}, {{2, 0}, {5, 0}, 0.0f},   {{0, 0}, {1, 0}, 0.0f},
        {{1, 0}, {0, 0}, 0.0f},  {{1, -1}, {1, 0}, 45.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(PolygonSolver::SignedAngle(c.u, c.v), c.degrees, 1e-3f)
            << "u (" << c.u.x << ", " << c.u.y << ") v (" << c.v.x << ", " << c.v.y << ")";
    }
}

// A lone point is its own neighbour on both sides, so there is no edge to measure and the result
// stays at zero.
TEST(PolygonSolverTest, SolveVertexOfASinglePointIsFlat) {
    const std::vector<glm::vec2> one = {{3, 4}};
    const SolvedVertexData solved = PolygonSolver::SolveVertex(one, 0);
    EXPECT_EQ(solved.innerAngle, 0.0f);
    EXPECT_EQ(solved.pendulums, 0);
    EXPECT_FALSE(solved.clockwise);
}

TEST(PolygonSolverTest, EveryVertexOfASimplePolygonSharesTheOrientation) {
    const SolvedPolygonData ccw = PolygonSolver::SolvePolygon(SquareCcw);
    // An assertion that stops the test, since the loop below would pass without checking anything
    // on an empty result.
    ASSERT_EQ(ccw.solvedVerteces.size(), 4u);
    for (const SolvedVertexData& v : ccw.solvedVerteces) {
        EXPECT_NEAR(v.innerAngle, 90.0f, 1e-3f);
        EXPECT_FALSE(v.clockwise);
    }
    // Each counter-clockwise corner counts -1 and each clockwise one +1, so four equal corners
    // give -4 here and 4 for the reversed square.
    EXPECT_EQ(ccw.clockwiseParity, -4);
    EXPECT_TRUE(ccw.counterClockwise);
    EXPECT_FALSE(ccw.clockwise);
    EXPECT_FALSE(ccw.selfFolded);

    const SolvedPolygonData cw = PolygonSolver::SolvePolygon(SquareCw);
    for (const SolvedVertexData& v : cw.solvedVerteces) {
        EXPECT_NEAR(v.innerAngle, -90.0f, 1e-3f);
        EXPECT_TRUE(v.clockwise);
    }
    EXPECT_EQ(cw.clockwiseParity, 4);
    EXPECT_TRUE(cw.clockwise);
    EXPECT_FALSE(cw.counterClockwise);
}

TEST(PolygonSolverTest, AReflexCornerSeesTheRestOfThePolygonSweepItsInnerAngle) {
    const SolvedPolygonData solved = PolygonSolver::SolvePolygon(LShapeCcw);
    // At (1, 1) the edges lead to (1, 2) and (2, 1), which are -90 degrees apart by the shorter
    // way. The rest of the outline lies on the other side, so the inner angle is 360 - 90 = 270.
    const float expected[] = {90, 90, 90, 270, 90, 90};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(solved.solvedVerteces[i].innerAngle, expected[i], 1e-3f) << "vertex " << i;
        EXPECT_EQ(solved.solvedVerteces[i].pendulums, 0);
    }
    EXPECT_TRUE(solved.counterClockwise);
}

TEST(PolygonSolverTest, ACrossedOutlineIsFoldedAndHasNoOrientation) {
    // The edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5).
    const std::vector<glm::vec2> bowTie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    const SolvedPolygonData solved = PolygonSolver::SolvePolygon(bowTie);
    EXPECT_TRUE(solved.selfFolded);
    EXPECT_FALSE(solved.clockwise);
    EXPECT_FALSE(solved.counterClockwise);

    // Even a full parity does not make a folded polygon oriented.
    const SolvedPolygonData forced({{}, {}, {}}, 3, true);
    EXPECT_FALSE(forced.clockwise);
    EXPECT_FALSE(forced.counterClockwise);
    EXPECT_TRUE(forced.selfFolded);
}

TEST(PolygonSolverTest, TransformsAreSolvedByTheirWorldPositionOnTheFloorPlane) {
    engine::Engine engine;
    engine::GameObject& parent = engine.createObject("Parent");
    parent.transform().setPosition({10, 0, -5});
    std::vector<const engine::Transform*> corners;
    for (size_t i = 0; i < SquareCw.size(); ++i) {
        engine::GameObject& corner = engine.createObject("Corner", &parent.transform());
        // Heights differ on purpose: only x and z count.
        corner.transform().setPosition({10 + SquareCw[i].x, static_cast<float>(i), -5 + SquareCw[i].y});
        corners.push_back(&corner.transform());
    }
    const SolvedPolygonData fromTransforms = PolygonSolver::SolvePolygon(corners);
    EXPECT_TRUE(fromTransforms.clockwise);
    EXPECT_EQ(fromTransforms.clockwiseParity, 4);
    // Corner 2 stands at (11, 2, -4) and counts as the flat point (11, -4). Moving a shape does
    // not change its angles, so the result must match corner 2 of the plain square.
    const SolvedVertexData vertex = PolygonSolver::SolveVertex(corners, 2);
    EXPECT_NEAR(vertex.innerAngle, PolygonSolver::SolveVertex(SquareCw, 2).innerAngle, 1e-3f);
}

}  // namespace
}  // namespace hideaway
