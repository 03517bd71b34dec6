/*
 * Checks that a collider's shape means the same thing to its world bounds, to rays, to overlap
 * queries and to the solver. One parameterised test takes each shape through all four, first as a
 * static collider and then as a falling body. The other two change shapes that already exist, one
 * through rays at a wall and one through the height at which a body rests. Expected values come
 * from half extents, so each case needs only a scale and a half extent.
 */
#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// The test calls add twice, on the static object and on the falling one, so it must build the same
// shape each time.
struct ShapeCase {
    const char* name;
    Collider& (*add)(GameObject& go);
    glm::vec3 scale;
    glm::vec3 halfExtent;  // of the world bounds around the centre
};

// GoogleTest finds this by argument lookup and prints the case name in failures.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Each shape as a static collider: its bounds, where rays meet it, and where it comes to rest as a body.
TEST_P(ShapeTest, BoundsRaysAndRestingHeightAgree) {
    const ShapeCase& c = GetParam();
    GameObject& fixed = object("Fixed", {0.0f, 5.0f, 0.0f});
    fixed.transform().setLocalScale(c.scale);
    Collider& collider = c.add(fixed);

    glm::vec3 min;
    glm::vec3 max;
    collider.worldBounds(min, max);
    EXPECT_NEAR(glm::length(max - (glm::vec3(0, 5, 0) + c.halfExtent)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(min - (glm::vec3(0, 5, 0) - c.halfExtent)), 0.0f, 1e-4f);

    RaycastHit hit;
    // Each ray aims at the centre from outside, so it meets the surface one half extent away: the
    // upright capsule is hit from above at 5 + 0.9 = 5.9.
    ASSERT_TRUE(Physics::raycast({0.0f, 20.0f, 0.0f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5.0f + c.halfExtent.y, 1e-3f);
    ASSERT_TRUE(Physics::raycast({-20.0f, 5.0f, 0.0f}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -c.halfExtent.x, 1e-3f);
    ASSERT_TRUE(Physics::raycast({0.0f, 5.0f, 20.0f}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.point.z, c.halfExtent.z, 1e-3f);
    std::vector<Collider*> found;
    // The probe's radius is 0.1, so a centre 0.05 past the surface overlaps by 0.05, and one 0.15
    // past it leaves a gap of 0.05.
    EXPECT_EQ(Physics::overlapSphere({c.halfExtent.x + 0.05f, 5.0f, 0.0f}, 0.1f, found), 1);
    EXPECT_EQ(Physics::overlapSphere({c.halfExtent.x + 0.15f, 5.0f, 0.0f}, 0.1f, found), 0);

    // The floor and the second body come only after the queries, which must find the fixed
    // collider alone.
    floor(0.0f);
    // Clear of the fixed shape: even the two spheres of radius 1.5 start about 3.16 apart, more
    // than the 3.0 at which they would touch.
    GameObject& falling = object("Falling", {3.0f, 4.0f, 0.0f}, Layers::Prop);
    falling.transform().setLocalScale(c.scale);
    c.add(falling);
    // Without this a tall shape could topple and rest at another height, the upright capsule at
    // 0.3 instead of 0.9.
    falling.addComponent<Rigidbody>().setConstraints(FreezeRotation);
    steps(150);
    EXPECT_NEAR(falling.transform().position().y, c.halfExtent.y, 0.03f);
}

// Box sizes and capsule lengths are full measures, the length including the round ends. The
// stretched capsule doubles along Z, 2.0 to 4.0, giving a half extent of 2.0, while its radius
// stays 0.5. Case names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{
            "Box",
            [](GameObject& go) -> Collider& { return go.addComponent<BoxCollider>(glm::vec3(1, 2, 3)); },
            {1, 1, 1},
            {0.5f, 1.0f, 1.5f}},
        ShapeCase{
            "ScaledBox",
            [](GameObject& go) -> Collider& { return go.addComponent<BoxCollider>(glm::vec3(1, 1, 1)); },
            {2, 0.5f, 1},
            {1.0f, 0.25f, 0.5f}},
        ShapeCase{"Sphere",
                  [](GameObject& go) -> Collider& { return go.addComponent<SphereCollider>(0.75f); },
                  {1, 1, 1},
                  {0.75f, 0.75f, 0.75f}},
        ShapeCase{"SphereTakesTheLargestScale",
                  [](GameObject& go) -> Collider& { return go.addComponent<SphereCollider>(0.5f); },
                  {1, 3, 1},
                  {1.5f, 1.5f, 1.5f}},
        ShapeCase{"UprightCapsule",
                  [](GameObject& go) -> Collider& { return go.addComponent<CapsuleCollider>(0.3f, 1.8f); },
                  {1, 1, 1},
                  {0.3f, 0.9f, 0.3f}},
        ShapeCase{
            "LyingCapsule",
            [](GameObject& go) -> Collider& { return go.addComponent<CapsuleCollider>(0.25f, 2.0f, 0); },
            {1, 1, 1},
            {1.0f, 0.25f, 0.25f}},
        ShapeCase{"StretchedCapsule",
                  [](GameObject& go) -> Collider& { return go.addComponent<CapsuleCollider>(0.5f, 2.0f, 2); },
                  {1, 1, 2},
                  {0.5f, 0.5f, 2.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

class ShapeChangeTest : public PhysicsTest {};

TEST_F(ShapeChangeTest, SizeAndScaleChangesReshapeTheCollider) {
    BoxCollider& wall = box("Wall", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, Layers::Wall);
    RaycastHit hit;
    // The wall ends at x = 0.5, so a ray at 1.5 passes it; at width 4 it reaches 2.0.
    EXPECT_FALSE(Physics::raycast({1.5f, 0.0f, 0.0f}, {0, 0, 1}, hit));

    wall.setSize({4.0f, 1.0f, 1.0f});  // at once
    ASSERT_TRUE(Physics::raycast({1.5f, 0.0f, 0.0f}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    wall.transform().setLocalScale({1.0f, 1.0f, 3.0f});  // at the next step
    steps(1);
    ASSERT_TRUE(Physics::raycast({1.5f, 0.0f, 0.0f}, {0, 0, 1}, hit));
    // The depth is now 3, so the near face is at 5 - 1.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

    wall.setCenter({0.0f, 0.0f, 1.0f});  // in local units: 3 m further
    ASSERT_TRUE(Physics::raycast({1.5f, 0.0f, 0.0f}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    LogCapture log;
    wall.setSize({-2.0f, std::nanf(""), 1.0f});
    // One warning for each bad component: the negative width loses its sign and the NaN height
    // ends up as 1.
    EXPECT_EQ(log.count(LogType::Warning), 2);
    EXPECT_EQ(wall.size(), glm::vec3(2.0f, 1.0f, 1.0f));
}

TEST_F(ShapeChangeTest, BodyShapeFollowsItsCollidersChanges) {
    floor(0.0f);
    Rigidbody& body = dynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    steps(50);
    BoxCollider& shape = *body.getComponent<BoxCollider>();
    // Growing about its centre at 0.5, the box now reaches down to -1.
    shape.setSize({1.0f, 3.0f, 1.0f});
    body.setConstraints(FreezeRotation);
    steps(100);
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.03f);  // pushed up out of the floor, resting on it

    // The capsule appears sunk into the floor, its middle nearer the floor's top than its underside (centred
    // in the floor, it could as well be pushed out through the underside).
    CapsuleCollider& capsule = body.gameObject().addComponent<CapsuleCollider>(0.5f, 2.0f);
    capsule.setCenter({0.0f, -1.8f, 0.0f});
    steps(150);
    // The capsule's lower end is 1.8 + 1.0 = 2.8 below the body's origin.
    EXPECT_NEAR(body.transform().position().y, 2.8f, 0.05f);  // now standing on the capsule's lower end
    // With only the box left to hold it up, the body drops back to half the box's height.
    capsule.setEnabled(false);
    steps(150);
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.03f);
}

}  // namespace
