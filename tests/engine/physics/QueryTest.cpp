/*
 * Checks scene queries (rays, sphere overlaps, box overlaps) against hand-placed colliders whose
 * expected distances follow from their sizes. The fixtures build on each other: the corridor comes
 * first, and the limb tests add a walking unit with a kinematic limb beside it. Tables of cases
 * feed the parameterised tests; the others are single scenarios that often change an object's
 * place, size, layer or role and query again. Whether a step or a sync comes between change and
 * query is part of what those scenarios check, so such calls can't be added or dropped freely.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A corridor along +Z: a trigger volume at 2, a prop crate at 4, a wall at 6 and a far wall at 500.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Sizes are full edge lengths, so the faces towards the origin lie at 2 - 0.1 = 1.9 for
        // the sensor, 4 - 0.5 = 3.5 for the crate, 6 - 0.1 = 5.9 for the wall and 500 - 1 = 499
        // for the far wall. Nearly all expected distances in the corridor come from these four
        // numbers.
        box("Sensor", {0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 0.2f}, Layers::Trigger).setIsTrigger(true);
        box("Crate", {0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 1.0f}, Layers::Prop);
        box("Wall", {0.0f, 0.0f, 6.0f}, {4.0f, 4.0f, 0.2f}, Layers::Wall);
        box("Far wall", {0.0f, 0.0f, 500.0f}, {4.0f, 4.0f, 2.0f}, Layers::Wall);
    }

    std::vector<std::string> names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->name());
        // Sorted so that a comparison doesn't hang on the order in which a query lists its
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // null: no hit
    // Metres from the origin to the surface, whatever the length of the direction; not looked at
    // when no hit is expected.
    float distance;
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the namespace of the type. Without it a failure would show the struct's raw bytes.
void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FirstColliderAlongTheRay) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    // The overload that reports no hit details has to agree with the one that does, for hits and
    // misses alike.
    EXPECT_EQ(Physics::raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), found);
    if (!c.expected) {
        EXPECT_FALSE(found);
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Only reached when a hit is expected. The case with a zero direction has returned by now, so
    // there is always a length to divide by.
    const glm::vec3 unit = glm::normalize(c.direction);
    // The hit point must lie on the ray at the expected distance, which also catches a point that
    // is right in depth but off to the side.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + unit * c.distance)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, unit), -1.0f, 1e-3f);  // faces the ray
}

const LayerMask kAll = LayerMask::everything();
const LayerMask kWalls = LayerMask::fromLayer(Layers::Wall);
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;

// The distances are face minus origin: the far wall is 499 - 10 = 489 away, and from the side the
// crate's face at x = -0.5 is 4.5 from x = -5. The limits 3.0 and 3.6 lie on either side of the
// crate's 3.5. A direction of length 7 still gives 5.9, so distance isn't counted in multiples of
// the direction. The ray at x = 3 passes even the wall, which ends at x = 2.
INSTANTIATE_TEST_SUITE_P(
    Corridor, RaycastTest,
    ::testing::Values(
        RayCase{"CrateBlocksTheWay", {0, 0, 0}, {0, 0, 1}, kInf, kAll, kIgnore, "Crate", 3.5f},
        RayCase{"TriggerCountsWhenAsked", {0, 0, 0}, {0, 0, 1}, kInf, kAll, kCollide, "Sensor", 1.9f},
        RayCase{"MaskSeesOnlyWalls", {0, 0, 0}, {0, 0, 1}, kInf, kWalls, kIgnore, "Wall", 5.9f},
        RayCase{"UnscaledDirection", {0, 0, 0}, {0, 0, 7}, kInf, kWalls, kIgnore, "Wall", 5.9f},
        RayCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 3.0f, kAll, kIgnore, nullptr, 0.0f},
        RayCase{"JustLongEnough", {0, 0, 0}, {0, 0, 1}, 3.6f, kAll, kIgnore, "Crate", 3.5f},
        RayCase{"UnlimitedReachesTheFarWall", {0, 0, 10}, {0, 0, 1}, kInf, kAll, kIgnore, "Far wall", 489.0f},
        RayCase{"PointingAway", {0, 0, 0}, {0, 0, -1}, kInf, kAll, kIgnore, nullptr, 0.0f},
        RayCase{"PassesBeside", {3, 0, 0}, {0, 0, 1}, kInf, kAll, kIgnore, nullptr, 0.0f},
        RayCase{"NoDirection", {0, 0, 0}, {0, 0, 0}, kInf, kAll, kIgnore, nullptr, 0.0f},
        RayCase{"EmptyMask", {0, 0, 0}, {0, 0, 1}, kInf, LayerMask(), kCollide, nullptr, 0.0f},
        RayCase{"FromTheSide", {-5, 0, 4}, {1, 0, 0}, kInf, kAll, kIgnore, "Crate", 4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The chair has a body but no collider, its parts have colliders but no body. A hit must name the
// part that was struck and the body found on its parent.
TEST_F(QueryTest, RayReportsTheChildColliderAndTheBodyItBelongsTo) {
    GameObject& chair = object("Chair", {10.0f, 0.0f, 0.0f}, Layers::Prop);
    Rigidbody& body = chair.addComponent<Rigidbody>();
    body.setIsKinematic(true);
    GameObject& seat = object("Seat", {10.0f, 0.0f, 0.0f}, Layers::Prop, &chair.transform());
    seat.addComponent<BoxCollider>(glm::vec3(1.0f, 0.2f, 1.0f));
    GameObject& back = object("Back", {10.0f, 0.6f, 0.45f}, Layers::Prop, &chair.transform());
    // The back spans y from 0.1 to 1.1 and z from 0.4 to 0.5; the seat's top is at 0.1. The ray at
    // y = 0.8 therefore clears the seat and meets the back after 5 + 0.4 = 5.4. Straight down from
    // y = 5 the back is 5 - 1.1 = 3.9 away and the seat 5 - 0.1 = 4.9.
    back.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.1f));

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({10.0f, 0.8f, -5.0f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Back");
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.distance, 5.4f, 1e-3f);
    ASSERT_TRUE(
        Physics::raycast({10.0f, 5.0f, 0.45f}, {0, -1, 0}, hit, kInf, LayerMask::fromLayer(Layers::Prop)));
    EXPECT_EQ(hit.collider->name(), "Back");  // the back rises above the seat
    EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
    ASSERT_TRUE(
        Physics::raycast({10.0f, 5.0f, -0.3f}, {0, -1, 0}, hit, kInf, LayerMask::fromLayer(Layers::Prop)));
    EXPECT_EQ(hit.collider->name(), "Seat");
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

TEST_F(QueryTest, RayStartingInsideAColliderPassesOutOfIt) {
    RaycastHit hit;
    // The ray starts at the crate's centre. The crate is not reported from within, so the first
    // hit is the wall behind it.
    ASSERT_TRUE(Physics::raycast({0.0f, 0.0f, 4.0f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST_F(QueryTest, SphereOverlapFiltersByLayerAndTriggers) {
    // Starts with two null entries: if the query added to the list instead of replacing it,
    // names() would meet them.
    std::vector<Collider*> found{nullptr, nullptr};  // cleared first
    // The sphere reaches from z = 1.8 to 4.2, past the sensor's far face at 2.1 and the crate's
    // near face at 3.5, but not to the wall at 5.9. Without further arguments an overlap counts
    // triggers too.
    EXPECT_EQ(Physics::overlapSphere({0.0f, 0.0f, 3.0f}, 1.2f, found), 2);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Crate", "Sensor"}));

    EXPECT_EQ(Physics::overlapSphere({0.0f, 0.0f, 3.0f}, 1.2f, found, LayerMask::everything(), kIgnore), 1);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Crate"}));

    // The mask lets the wall through, but it is out of reach, and the crate is in reach but masked
    // out. Only the sensor passes both tests.
    EXPECT_EQ(
        Physics::overlapSphere({0.0f, 0.0f, 3.0f}, 1.2f, found, LayerMask::getMask({"Wall", "Trigger"})), 1);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Sensor"}));

    // The crate ends at 4.5 and the wall starts at 5.9, so from 5.2 both are 0.7 away: a radius of
    // 0.6 meets neither, 0.75 meets both.
    EXPECT_EQ(Physics::overlapSphere({0.0f, 0.0f, 5.2f}, 0.6f, found),
              0);  // in the gap between crate and wall
    EXPECT_EQ(Physics::overlapSphere({0.0f, 0.0f, 5.2f}, 0.75f, found), 2);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Crate", "Wall"}));
}

TEST_F(QueryTest, BoxOverlapHonoursItsRotation) {
    // A thin plank between crate and wall: lying along X it fits the gap, turned along Z it reaches both.
    std::vector<Collider*> found;
    // These are half extents, unlike a BoxCollider's size. Along X the plank takes up z from 4.9
    // to 5.1, inside the gap from 4.5 to 5.9. Turned by 90 degrees its 2 m half length runs along
    // Z, from 3 to 7, through crate and wall.
    const glm::vec3 half(2.0f, 0.2f, 0.1f);
    // The quaternion's first argument is w, so this is no rotation at all.
    EXPECT_EQ(Physics::overlapBox({0.0f, 0.0f, 5.0f}, half, glm::quat(1, 0, 0, 0), found), 0);
    const glm::quat alongZ = eulerToQuat({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(Physics::overlapBox({0.0f, 0.0f, 5.0f}, half, alongZ, found), 2);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Crate", "Wall"}));
    EXPECT_EQ(
        Physics::overlapBox({0.0f, 0.0f, 5.0f}, half, alongZ, found, LayerMask::fromLayer(Layers::Prop)), 1);
    EXPECT_EQ(found[0]->name(), "Crate");
}

TEST_F(QueryTest, OverlapListsEachColliderOfABodyOnce) {
    GameObject& sofa = object("Sofa", {20.0f, 0.0f, 0.0f}, Layers::Interior);
    sofa.addComponent<BoxCollider>(glm::vec3(2.0f, 0.5f, 1.0f));
    BoxCollider& arm = sofa.addComponent<BoxCollider>(glm::vec3(0.2f, 1.0f, 1.0f));
    // The arm now spans x from 20.8 to 21 and y from 0 to 1, standing above the sofa's seat, which
    // ends at y = 0.25. The small sphere below has its lowest point at y = 0.8, so it can meet the
    // arm alone.
    arm.setCenter({0.9f, 0.5f, 0.0f});
    sofa.addComponent<Rigidbody>();

    std::vector<Collider*> found;
    // Both colliders sit on one object with one body. The result counts colliders, not bodies, and
    // must not list the same one twice.
    EXPECT_EQ(Physics::overlapSphere({20.0f, 0.0f, 0.0f}, 3.0f, found), 2);
    EXPECT_NE(found[0], found[1]);
    EXPECT_EQ(Physics::overlapSphere({20.9f, 0.9f, 0.0f}, 0.1f, found), 1);
    EXPECT_EQ(found[0], &arm);
}

TEST_F(QueryTest, LayerChangedAtRunTimeIsSeenByTheNextQuery) {
    BoxCollider& crate = *engine.find("Crate")->getComponent<BoxCollider>();
    std::vector<Collider*> found;
    const LayerMask props = LayerMask::fromLayer(Layers::Prop);
    EXPECT_EQ(Physics::overlapSphere({0.0f, 0.0f, 4.0f}, 0.2f, found, props), 1);
    // No step follows: the new layer has to count for overlaps and rays at once, and the old one
    // has to stop matching.
    crate.gameObject().setLayer(Layers::Interior);
    EXPECT_EQ(Physics::overlapSphere({0.0f, 0.0f, 4.0f}, 0.2f, found, props), 0);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 5.0f, props));
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 5.0f, LayerMask::fromLayer(Layers::Interior)));
}

TEST_F(QueryTest, HandMovedStaticColliderIsQueriedWhereItIsAfterTheStepOrASync) {
    GameObject& crate = *engine.find("Crate");
    crate.transform().setPosition({0.0f, 0.0f, 8.0f});
    // Without a step the move reaches the physics side only through this call. The crate now
    // stands behind the wall, so a ray that still met it would be meeting its old place at 3.5.
    world().syncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");

    crate.transform().setPosition({0.0f, 0.0f, 1.0f});
    // This time the step alone carries the move over. The crate's near face is at 1 - 0.5 = 0.5,
    // in front of everything else in the corridor.
    steps(1);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Crate");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

// A kinematic body is queried where it stands after each step, however it got there or changed, and also
// after a step in which it stayed put. The ray runs along X just under its top, so only its present size
// and place are met.
TEST_F(QueryTest, KinematicBodyIsQueriedWhereItIsAfterEachStep) {
    GameObject& door = object("Door", {10.0f, 0.0f, -5.0f}, Layers::Prop);
    BoxCollider& shape = door.addComponent<BoxCollider>(glm::vec3(1.0f));
    Rigidbody& body = door.addComponent<Rigidbody>();
    body.setIsKinematic(true);
    steps(2);
    using Change = void (*)(GameObject&, Rigidbody&, BoxCollider&);
    // The change is a plain function pointer, which works because the lambdas in the table capture
    // nothing; they get what they need as arguments.
    struct Case {
        const char* what;
        Change change;
        float nearFace;  // the face the ray meets, on X
        float height;    // the ray's height, just under the top
    };
    // The cases share one door and run in this order, so each expectation includes the changes
    // before it: x goes 12, 12, 14, 14, 9, and half the 1 m width is added for the face. Growing
    // to a height of 3 moves the top from 0.5 to 1.5, so a ray at 1.4 would pass over a box that
    // had kept its old size. Reordering the table breaks the numbers.
    const Case cases[] = {
        {"moved by hand",
         [](GameObject& g, Rigidbody&, BoxCollider&) {
             g.transform().setPosition({12, 0, -5});
         },
         12.5f, 0.4f},
        {"left where it is", [](GameObject&, Rigidbody&, BoxCollider&) {}, 12.5f, 0.4f},
        {"moved by movePosition",
         [](GameObject&, Rigidbody& b, BoxCollider&) {
             b.movePosition({14, 0, -5});
         },
         14.5f, 0.4f},
        {"grown where it is",
         [](GameObject&, Rigidbody&, BoxCollider& c) {
             c.setSize({1, 3, 1});
         },
         14.5f, 1.4f},
        {"moved by hand once grown",
         [](GameObject& g, Rigidbody&, BoxCollider&) {
             g.transform().setPosition({9, 0, -5});
         },
         9.5f, 1.4f},
    };
    const LayerMask props = LayerMask::fromLayer(Layers::Prop);
    for (const Case& c : cases) {
        c.change(door, body, shape);
        steps(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({30.0f, c.height, -5.0f}, {-1, 0, 0}, hit, 40.0f, props)) << c.what;
        EXPECT_EQ(hit.collider, &shape) << c.what;
        // For a door at x = 12 this is 30 - 12.5 = 17.5. A stale place or width shows up as a
        // different distance.
        EXPECT_NEAR(hit.distance, 30.0f - c.nearFace, 1e-3f) << c.what;
    }
}

// A collider moved by hand is queried where it went, also once it has changed what it is a part of: its body
// gone, a trigger for a while, switched off and on, or joined after the world had stepped.
TEST_F(QueryTest, ColliderMovedByHandAfterAChangeOfRoleIsQueriedWhereItWent) {
    using Change = void (*)(Engine&, BoxCollider&);
    // Each case names how a collider came to be a static one, and whether it starts with a body.
    // The change runs between two steps, so the world has seen the collider both before and after
    // it.
    struct Case {
        const char* what;
        bool withBody;
        Change change;
    };
    const Case cases[] = {
        {"its body removed", true,
         [](Engine& e, BoxCollider& c) { e.destroy(*c.gameObject().getComponent<Rigidbody>()); }},
        {"a trigger for a while", false,
         [](Engine& e, BoxCollider& c) {
             c.setIsTrigger(true);
             e.tick(Time::fixedDeltaTime());
             c.setIsTrigger(false);
         }},
        {"switched off and on", false,
         [](Engine& e, BoxCollider& c) {
             c.setEnabled(false);
             e.tick(Time::fixedDeltaTime());
             c.setEnabled(true);
         }},
        {"joined after the world stepped", false, [](Engine&, BoxCollider&) {}},
    };
    const LayerMask props = LayerMask::fromLayer(Layers::Prop);
    float z = -10.0f;
    for (const Case& c : cases) {
        // Every case gets its own row, 3 m from the last, so the 1 m boxes left by earlier cases
        // never stand in this case's ray.
        z -= 3.0f;
        // The world steps before the object exists, which is what makes the last case, with its
        // empty change, a late joiner.
        steps(1);
        GameObject& go = object(c.what, {12.0f, 0.0f, z}, Layers::Prop);
        BoxCollider& shape = go.addComponent<BoxCollider>(glm::vec3(1.0f));
        // Kinematic, so that gravity doesn't move the object before its body is taken away.
        if (c.withBody) go.addComponent<Rigidbody>().setIsKinematic(true);
        steps(1);
        c.change(engine, shape);
        steps(1);
        // The move under test. It comes a full step after the change of role, so a collider that
        // is no longer followed would stay at x = 12.
        go.transform().setPosition({5.0f, 0.0f, z});
        steps(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({30.0f, 0.0f, z}, {-1, 0, 0}, hit, 40.0f, props)) << c.what;
        EXPECT_EQ(hit.collider, &shape) << c.what;
        // None of the colliders has a body by now; in the first case this also shows that the
        // destroyed one is no longer reported.
        EXPECT_EQ(hit.rigidbody, nullptr) << c.what;
        // The face is at 5 + 0.5 = 5.5, and 30 - 5.5 = 24.5. At its old place the box would be met
        // after 17.5.
        EXPECT_NEAR(hit.distance, 24.5f, 1e-3f) << c.what;
    }
}

TEST_F(QueryTest, BadQueriesFindNothingAndSaySo) {
    LogCapture log;
    std::vector<Collider*> found;
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, nan));
    EXPECT_EQ(Physics::overlapSphere({0, 0, 4}, nan, found), 0);
    EXPECT_EQ(Physics::overlapBox({0, 0, 4}, {1, 1, 1}, glm::quat(0, 0, 0, 0), found), 0);
    // One warning for each query above: a NaN origin, a NaN distance, a NaN radius and a rotation
    // of zero length. The count is taken before the negative radius is tried.
    EXPECT_EQ(log.count(LogType::Warning), 4);
    // A negative size is read as its magnitude.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 4}, -0.2f, found), 1);
}

}  // namespace

namespace {

// One solid and one query shape, a centimetre inside touching distance or a centimetre beyond it.
struct ShapeCase {
    const char* name;
    // The solids have fixed sizes, set in the test: a unit box, or a capsule of radius 0.3 and
    // full height 1.8. The lying one has its axis along X.
    enum class Solid { Box, Capsule, LyingCapsule } solid;
    glm::vec3 solidEuler;  // degrees
    enum class Probe { Box, Sphere } probe;
    glm::vec3 probeSize;  // box: half extents; sphere: x is the radius
    glm::vec3 probeEuler;
    glm::vec3 touching;  // where the probe just touches the solid
    // Has to be of unit length, since the test multiplies it by a centimetre.
    glm::vec3 outward;   // the way that takes the probe off it
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class ShapeOverlapTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// The solid stands at the world's origin and the probe is tried twice, a centimetre to either side
// of the touching place. For the sphere on the capsule's side, touching at x = 0.3 + 0.2 = 0.5,
// the try at 0.49 must hit and the one at 0.51 must not. An overlap test that only compared bounds
// or padded the shapes would fail one of the two.
TEST_P(ShapeOverlapTest, TouchesWithinAHairAndNotBeyond) {
    const ShapeCase& c = GetParam();
    GameObject& solid = object("Solid", glm::vec3(0.0f));
    solid.transform().setRotation(eulerToQuat(c.solidEuler));
    switch (c.solid) {
        case ShapeCase::Solid::Box:
            solid.addComponent<BoxCollider>(glm::vec3(1.0f));
            break;
        case ShapeCase::Solid::Capsule:
            solid.addComponent<CapsuleCollider>(0.3f, 1.8f);
            break;
        case ShapeCase::Solid::LyingCapsule:
            solid.addComponent<CapsuleCollider>(0.3f, 1.8f).setDirection(0);
            break;
    }
    steps(1);
    std::vector<Collider*> found;
    for (const float step : {-0.01f, 0.01f}) {
        const glm::vec3 at = c.touching + c.outward * step;
        const int hits = c.probe == ShapeCase::Probe::Box
                             ? Physics::overlapBox(at, c.probeSize, eulerToQuat(c.probeEuler), found)
                             : Physics::overlapSphere(at, c.probeSize.x, found);
        EXPECT_EQ(hits, step < 0 ? 1 : 0) << (step < 0 ? "just inside" : "just outside");
    }
}

// A unit box turned by 45 degrees reaches this far along X instead of 0.5, so its corner touches
// an upright unit box at 0.7071 + 0.5 = 1.2071. It also serves as either component of a unit
// vector along the XY diagonal.
constexpr float kHalfDiagonal = 0.70710678f;  // half the diagonal of a unit square

// The capsule's straight part ends at 0.9 - 0.3 = 0.6 and its tip is at 0.9. A box on top touches
// at 0.9 + 0.5 = 1.4, on the side at 0.3 + 0.5 = 0.8; a box edge meets the round cap at 45
// degrees, 0.3 * 0.7071 = 0.212 out from the cap's centre on both axes. For the crossed edges the
// separating axis is about (0.447, 0.775, 0.447): the boxes reach 0.671 and 0.704 along it,
// together 1.374, which is the probe's distance 1.12484 * 1.222.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlapTest,
    ::testing::Values(ShapeCase{"TurnedBoxCornerToFace",
                                ShapeCase::Solid::Box,
                                {0, 45, 0},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 0, 0},
                                {kHalfDiagonal + 0.5f, 0, 0},
                                {1, 0, 0}},
                      // Crossed edges: their bounds overlap and no face of either box separates them, only an
                      // axis across an edge of each does.
                      ShapeCase{"CrossedBoxEdges",
                                ShapeCase::Solid::Box,
                                {30, 0, 0},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 45, 0},
                                {1.12484f, 1.12484f, 0},
                                {kHalfDiagonal, kHalfDiagonal, 0}},
                      ShapeCase{"BoxOnACapsulesSide",
                                ShapeCase::Solid::Capsule,
                                {0, 0, 0},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 0, 0},
                                {0.8f, 0, 0},
                                {1, 0, 0}},
                      ShapeCase{"TurnedBoxCornerToACapsulesSide",
                                ShapeCase::Solid::Capsule,
                                {0, 0, 0},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 45, 0},
                                {0.3f + kHalfDiagonal, 0.2f, 0},
                                {1, 0, 0}},
                      ShapeCase{"BoxOnACapsulesTop",
                                ShapeCase::Solid::Capsule,
                                {0, 0, 0},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 0, 0},
                                {0, 1.4f, 0},
                                {0, 1, 0}},
                      ShapeCase{"BoxEdgeToACapsulesCap",
                                ShapeCase::Solid::Capsule,
                                {0, 0, 0},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 0, 0},
                                {0.5f + 0.3f * kHalfDiagonal, 0.6f + 0.5f + 0.3f * kHalfDiagonal, 0},
                                {kHalfDiagonal, kHalfDiagonal, 0}},
                      ShapeCase{"BoxAtALyingCapsulesEnd",
                                ShapeCase::Solid::LyingCapsule,
                                {0, 0, 0},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 0, 0},
                                {1.4f, 0, 0},
                                {1, 0, 0}},
                      ShapeCase{"TiltedCapsuleUnderABox",
                                ShapeCase::Solid::Capsule,
                                {0, 0, 90},
                                ShapeCase::Probe::Box,
                                glm::vec3(0.5f),
                                {0, 0, 0},
                                {0, 0.8f, 0},
                                {0, 1, 0}},
                      ShapeCase{"SphereOnACapsulesSide",
                                ShapeCase::Solid::Capsule,
                                {0, 0, 0},
                                ShapeCase::Probe::Sphere,
                                glm::vec3(0.2f),
                                {0, 0, 0},
                                {0.5f, 0.1f, 0},
                                {1, 0, 0}},
                      ShapeCase{"SphereOnACapsulesCap",
                                ShapeCase::Solid::Capsule,
                                {0, 0, 0},
                                ShapeCase::Probe::Sphere,
                                glm::vec3(0.2f),
                                {0, 0, 0},
                                {0, 1.1f, 0},
                                {0, 1, 0}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace

// A unit walking beside the corridor with a limb that follows it as a kinematic body meeting nothing, as a
// character's ragdoll parts do until it falls.
class LimbTest : public QueryTest {
protected:
    void SetUp() override {
        // The corridor has to be there too: some rays compare the limb with the crate.
        QueryTest::SetUp();
        unit = &object("Unit", {10.0f, 0.0f, -6.0f}, Layers::Character);
        GameObject& arm = object("Limb", {10.0f, 1.0f, -6.0f}, Layers::Character, &unit->transform());
        arm.addComponent<BoxCollider>(glm::vec3(0.4f, 0.4f, 0.4f));
        limb = &arm.addComponent<Rigidbody>();
        limb->setIsKinematic(true);
        // With collisions off the limb pushes nothing and is pushed by nothing, yet queries are
        // still expected to find it.
        limb->setDetectCollisions(false);
        steps(1);
    }

    // Moves only the unit, in ten equal parts with a step after each; the limb comes along as its
    // child. From x = 10 to -3 that is 1.3 m a step. The start is read once, before the loop,
    // since the unit's own position changes within it.
    void walkTo(const glm::vec3& at) {
        const glm::vec3 from = unit->transform().position();
        for (int i = 1; i <= 10; ++i) {
            unit->transform().setPosition(from + (at - from) * (static_cast<float>(i) / 10.0f));
            steps(1);
        }
    }

    // Both belong to the engine and are set in SetUp.
    GameObject* unit = nullptr;
    Rigidbody* limb = nullptr;
};

struct LimbRayCase {
    const char* name;
    glm::vec3 unitAt;
    glm::vec3 origin;
    glm::vec3 direction;
    LayerMask mask;
    const char* expected;  // null: no hit
    float distance;
};

void PrintTo(const LimbRayCase& c, std::ostream* out) {
    *out << c.name;
}

class LimbRayTest : public LimbTest, public ::testing::WithParamInterface<LimbRayCase> {};

TEST_P(LimbRayTest, RaysFindTheLimbWhereItsUnitWalkedTo) {
    const LimbRayCase& c = GetParam();
    walkTo(c.unitAt);
    RaycastHit hit;
    const bool found = Physics::raycast(c.origin, c.direction, hit, kInf, c.mask);
    if (!c.expected) {
        // The message is evaluated only if the check fails, that is when something was hit, so the
        // collider isn't read through a null pointer on a proper miss.
        EXPECT_FALSE(found) << hit.collider->name();
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);  // the library's ray meets a small box to within this
    // The limb must come with its own body, while the crate is a static collider and has none.
    EXPECT_EQ(hit.rigidbody, std::string(c.expected) == "Limb" ? limb : nullptr);
}

// From y = 5 down to the limb's top at 1 + 0.2 is 3.8. In the corridor the unit stands at y = -1
// to bring the limb to the ray's height: at z = 1 its face is at 0.8, 10.8 from the start at -10,
// and at z = 5 it is hidden by the crate, met at 10 + 3.5 = 13.5.
INSTANTIATE_TEST_SUITE_P(
    Corridor, LimbRayTest,
    ::testing::Values(
        // The limb is 1 m above the unit's feet, 0.4 m on a side.
        LimbRayCase{"DownOntoItsNewPlace", {-3, 0, -6}, {-3, 5, -6}, {0, -1, 0}, kAll, "Limb", 3.8f},
        LimbRayCase{"NothingLeftWhereItWas", {-3, 0, -6}, {10, 5, -6}, {0, -1, 0}, kAll, nullptr, 0.0f},
        LimbRayCase{"MaskWithoutItsLayer", {-3, 0, -6}, {-3, 5, -6}, {0, -1, 0}, kWalls, nullptr, 0.0f},
        // Along the corridor: the limb is the first hit in front of the crate, the crate in front of it.
        LimbRayCase{"InFrontOfTheCrate", {0, -1, 1}, {0, 0, -10}, {0, 0, 1}, kAll, "Limb", 10.8f},
        LimbRayCase{"BehindTheCrate", {0, -1, 5}, {0, 0, -10}, {0, 0, 1}, kAll, "Crate", 13.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LimbTest, OverlapsFindTheLimbWhereItsUnitWalkedTo) {
    walkTo({-3.0f, 0.0f, -6.0f});
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::overlapSphere({-3.0f, 1.0f, -6.0f}, 0.5f, found), 1);
    EXPECT_EQ(names(found), std::vector<std::string>{"Limb"});
    // The place it started from must be empty again, or the limb would be found twice.
    EXPECT_EQ(Physics::overlapSphere({10.0f, 1.0f, -6.0f}, 0.5f, found), 0);
    // The box covers y from 1.05 to 1.55 and so dips into the limb, which spans 0.8 to 1.2. The
    // same box with the walls' mask finds nothing.
    EXPECT_EQ(Physics::overlapBox({-3.0f, 1.3f, -6.0f}, glm::vec3(1.0f, 0.25f, 1.0f), glm::quat(1, 0, 0, 0),
                                  found, LayerMask::fromLayer(Layers::Character)),
              1);
    EXPECT_EQ(Physics::overlapBox({-3.0f, 1.3f, -6.0f}, glm::vec3(1.0f, 0.25f, 1.0f), glm::quat(1, 0, 0, 0),
                                  found, kWalls),
              0);
}

TEST_F(LimbTest, ALimbThatGoesLimpFallsFromWhereItsUnitIsAndLandsOnTheFloor) {
    floor(-1.0f);
    walkTo({14.0f, 2.0f, -9.0f});
    // From here on the limb is an ordinary falling body and no longer follows its unit.
    limb->setIsKinematic(false);
    limb->setDetectCollisions(true);
    steps(1);
    const glm::vec3 start = limb->position();
    // The walk moved the limb 0.4 m along X and 0.3 m along Z in every step. With this tolerance,
    // none of that speed may carry over into the fall.
    EXPECT_NEAR(start.x, 14.0f, 1e-3f);
    EXPECT_NEAR(start.z, -9.0f, 1e-3f);
    EXPECT_NEAR(start.y, 3.0f, 0.01f);  // one step of fall from 1 m above the unit
    steps(180);
    const glm::vec3 rest = limb->position();
    EXPECT_NEAR(rest.x, 14.0f, 0.05f);
    EXPECT_NEAR(rest.z, -9.0f, 0.05f);
    EXPECT_NEAR(rest.y, -0.8f, 0.02f);  // half its 0.4 m on the floor's top at -1
    // Now a body that collides, it stops a dynamic box dropped onto it.
    Rigidbody& box = dynamicBox("Dropped", {14.0f, 1.0f, -9.0f}, glm::vec3(0.4f));
    steps(180);
    // The limb's top is at -0.8 + 0.2 = -0.6, and half the dropped box makes -0.4. Had it fallen
    // through the limb, it would lie on the floor at -0.8.
    EXPECT_NEAR(box.position().y, -0.4f, 0.05f);
}

TEST_F(LimbTest, AKinematicMoveOfALimbArrivesAtTheStepWithItsSpeed) {
    // Only asks for the move; the next step carries it out. The limb goes from z = -6 to -7, one
    // metre in one step, hence a speed of -1 divided by the step's length.
    limb->movePosition({10.0f, 1.0f, -7.0f});
    steps(1);
    EXPECT_NEAR(glm::length(limb->transform().position() - glm::vec3(10.0f, 1.0f, -7.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(limb->velocity().z, -1.0f / Time::fixedDeltaTime(), 0.01f);
    RaycastHit hit;
    // The limb reaches only 0.2 m from its centre, so this ray at z = -7 would miss it at its old
    // place.
    ASSERT_TRUE(Physics::raycast({10.0f, 5.0f, -7.0f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Limb");
}
