#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/navigation/NavTestWorld.h"

namespace {

TEST(NavMeshDebugTrianglesTest, TrianglesLieOnTheFloorAndCrossTheWallOnlyThroughItsGap) {
    engine::Engine engine;
    std::vector<glm::vec3> triangles{{1, 2, 3}};
    // Nothing built yet: the list is emptied, not left as it was.
    engine.activeScene().module<engine::NavMeshWorld>().debugTriangles(triangles);
    EXPECT_TRUE(triangles.empty());

    navtest::buildSurface(navtest::with({navtest::floor()}, navtest::wallWithGap()));
    navtest::world().debugTriangles(triangles);
    ASSERT_FALSE(triangles.empty());
    ASSERT_EQ(triangles.size() % 3, 0u);
    float area = 0.0f;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const glm::vec3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        area += 0.5f * std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
        for (const glm::vec3& p : {a, b, c}) {
            EXPECT_LT(std::abs(p.y), 0.4f);
            EXPECT_LE(std::abs(p.x), 10.0f);
            EXPECT_LE(std::abs(p.z), 8.0f);
        }
        const float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
        if (left < -0.05f && right > 0.05f) {
            // A triangle spanning the wall's line lies inside the 2 m gap at z in [2, 4].
            EXPECT_GE(std::min({a.z, b.z, c.z}), 1.9f);
            EXPECT_LE(std::max({a.z, b.z, c.z}), 4.1f);
        }
    }
    // The 20 x 16 m floor less the agent's margin along its edges and the wall.
    EXPECT_GT(area, 220.0f);
    EXPECT_LT(area, 320.0f);
}

}  // namespace
