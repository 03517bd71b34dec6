/*
 * Checks the rectangle a Location keeps between a left and a right corner, and the random points
 * drawn from it. The first test tries single corner changes against the ordering rule. The second
 * draws many points and compares their extremes with the corners.
 */
#include "game/levels/Location.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace hideaway {
namespace {

struct CornerCase {
    const char* name;
    bool left;  // set the left corner, else the right one
    glm::vec3 value;
    bool accepted;
};

// Height plays no part in the check: a left corner at y 9 is taken although the right one is at y
// 1.
TEST(LocationTest, ACornerIsTakenOnlyWhenLeftStaysStrictlyBelowRightInXAndZ) {
    // Starting corners: left (0, 0, 0), right (1, 1, 1).
    const CornerCase cases[] = {
        {"left inside", true, {0.5f, 9.0f, 0.5f}, true},
        {"left equal to right in x", true, {1.0f, 0.0f, 0.5f}, false},
        {"left equal to right in z", true, {0.5f, 0.0f, 1.0f}, false},
        {"left beyond right", true, {2.0f, 0.0f, 2.0f}, false},
        {"right outside", false, {3.0f, -5.0f, 4.0f}, true},
        {"right equal to left in x", false, {0.0f, 1.0f, 2.0f}, false},
        {"right below left in z", false, {2.0f, 1.0f, -1.0f}, false},
    };
    engine::Engine engine;
    for (const CornerCase& c : cases) {
        // A new component per case, so an accepted corner doesn't change the starting point of the
        // next case.
        Location& location = engine.createObject(c.name).addComponent<Location>();
        const glm::vec3 before = c.left ? location.LeftPoint() : location.RightPoint();
        if (c.left) {
            location.SetLeftPoint(c.value);
        } else {
            location.SetRightPoint(c.value);
        }
        const glm::vec3 after = c.left ? location.LeftPoint() : location.RightPoint();
        // A refused corner changes nothing: (1, 0, 0.5) fails in x alone, and its valid z is not
        // taken either.
        EXPECT_EQ(after, c.accepted ? c.value : before) << c.name;
    }
}

TEST(LocationTest, RandomPointsFillTheRectangleAtTheObjectsHeight) {
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Shelf");
    object.transform().setPosition({100.0f, 1.5f, 100.0f});
    Location& location = object.addComponent<Location>(AreaType::Supermarket);
    location.SetRightPoint({4.0f, 0.0f, 2.0f});
    location.SetLeftPoint({-4.0f, 0.0f, -2.0f});
    engine::Random::initState(5);
    // The limits start the wrong way round so that the first point replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = location.GetRandomPointFromThisLocation();
        EXPECT_EQ(p.y, 1.5f);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The corners are world coordinates; the object's own x and z play no part.
    EXPECT_GE(lo.x, -4.0f);
    EXPECT_LE(hi.x, 4.0f);
    EXPECT_GE(lo.z, -2.0f);
    EXPECT_LE(hi.z, 2.0f);
    // With even spreading, a sixteenth of the points lie below x -3.5 and an eighth above z 1.5,
    // so 500 draws should reach both strips.
    EXPECT_LT(lo.x, -3.5f);
    EXPECT_GT(hi.z, 1.5f);
    EXPECT_EQ(location.Area(), AreaType::Supermarket);
}

}  // namespace
}  // namespace hideaway
