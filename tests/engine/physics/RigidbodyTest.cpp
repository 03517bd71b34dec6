#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

constexpr float kDt = 0.02f;

class RigidbodyTest : public PhysicsTest {};

// A fixed box in a world of its own, for the tests that build one world per case.
void solid(Engine& world, const char* name, const glm::vec3& center, const glm::vec3& size) {
    GameObject& object = world.createObject(name);
    object.transform().setPosition(center);
    object.addComponent<BoxCollider>(size);
}

TEST_F(RigidbodyTest, FallingBoxLandsAndRestsOnTheFloor) {
    floor(0.0f);
    Rigidbody& body = dynamicBox("Crate", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});

    steps(10);
    EXPECT_NEAR(body.velocity().y, -9.81f * 10 * kDt, 1e-3f);  // still in free fall
    EXPECT_LT(body.transform().position().y, 3.0f);

    steps(150);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_NEAR(body.position().y, body.transform().position().y, 1e-5f);
}

// A walking prop is set down a millimetre above the floor every step by whoever moves it. Its box must touch
// the floor from there: before, box pairs only met once they overlapped, so gravity's speed piled up to
// metres a second and the box sank deep into the floor in every step.
TEST_F(RigidbodyTest, ABoxSetDownJustAboveTheFloorEveryStepRestsOnIt) {
    floor(0.0f);
    Rigidbody& body = dynamicBox("Walker", {0.0f, 0.501f, 0.0f}, {1.0f, 1.0f, 1.0f});
    body.setConstraints(FreezeRotation);
    float lowest = 1.0f;
    for (int i = 0; i < 100; ++i) {
        body.transform().setPosition({0.02f * static_cast<float>(i), 0.501f, 0.0f});
        steps(1);
        lowest = std::min(lowest, body.transform().position().y);
    }
    EXPECT_GT(body.velocity().y, -0.1f);
    EXPECT_GT(lowest, 0.49f);
}

// A box dragged over the floor step after step, as an agent moves a prop, turned any way about the vertical:
// the contacts under its corners follow it, so it neither sinks nor hops, and once let go it settles and
// sleeps.
TEST_F(RigidbodyTest, ABoxDraggedOverTheFloorRidesOnItAndSettlesWhenLetGo) {
    struct Case {
        float yaw;
        float height;  // of the box's centre while it is dragged; it rests at 0.25
    };
    for (const Case c : {Case{0.0f, 0.25f}, Case{30.0f, 0.251f}, Case{90.0f, 0.248f}, Case{137.0f, 0.25f}}) {
        Engine fresh;
        solid(fresh, "Ground", {0.0f, -0.5f, 0.0f}, glm::vec3(40.0f, 1.0f, 40.0f));
        GameObject& crate = fresh.createObject("Crate");
        crate.addComponent<BoxCollider>(glm::vec3(0.8f, 0.5f, 0.6f));
        Rigidbody& body = crate.addComponent<Rigidbody>();
        float lowest = 1.0f;
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            crate.transform().setPositionAndRotation({0.05f * static_cast<float>(i), c.height, 0.0f},
                                                     eulerToQuat({0.0f, c.yaw, 0.0f}));
            fresh.tick(Time::fixedDeltaTime());
            lowest = std::min(lowest, crate.transform().position().y);
            highest = std::max(highest, crate.transform().position().y);
        }
        EXPECT_GT(lowest, 0.24f) << c.yaw;
        EXPECT_LT(highest, 0.26f) << c.yaw;
        for (int i = 0; i < 250 && !body.isSleeping(); ++i) fresh.tick(Time::fixedDeltaTime());
        EXPECT_TRUE(body.isSleeping()) << c.yaw;
        EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.01f) << c.yaw;
        EXPECT_NEAR(crate.transform().eulerAngles().y, c.yaw, 0.5f) << c.yaw;
    }
}

// Boxes a few millimetres apart count as touching; a clear gap does not.
TEST_F(RigidbodyTest, BoxesTouchWithinAHairButNotAcrossAGap) {
    struct Case {
        float gap;
        bool touching;
    };
    for (const Case c : {Case{0.004f, true}, Case{0.05f, false}}) {
        Engine fresh;
        std::vector<std::string> hits;
        solid(fresh, "Ground", {0.0f, -0.5f, 0.0f}, glm::vec3(10.0f, 1.0f, 10.0f));
        GameObject& crate = fresh.createObject("Crate");
        crate.transform().setPosition({0.0f, 0.5f + c.gap, 0.0f});
        crate.addComponent<BoxCollider>(glm::vec3(1.0f));
        crate.addComponent<Rigidbody>().setUseGravity(false);
        crate.addComponent<physics_test::CallbackLog>(&hits);
        fresh.tick(Time::fixedDeltaTime());
        fresh.tick(Time::fixedDeltaTime());
        EXPECT_EQ(!hits.empty(), c.touching) << "gap " << c.gap;
        EXPECT_NEAR(crate.transform().position().y, 0.5f + c.gap, 1e-4f) << "gap " << c.gap;
    }
}

// Boxes dropped on boxes: flat on a floor, turned about the vertical, on another box, and hanging mostly
// over the floor's edge, which tips them off.
// A limb of a fallen ragdoll: a capsule dropped on the floor comes to rest lying or standing on it, at its
// radius or half its height above the top, and sleeps; hung half over a table's edge it rolls off.
TEST_F(RigidbodyTest, DroppedCapsulesRestOnTheFloorAndRollOffAnEdge) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 euler;
        bool onTable;
        float restHeight;  // of the capsule's centre; below zero: rolled off the table
    };
    // Radius 0.15, height 0.8: lying it rests at 0.15, standing at 0.4; the table top is at 1.
    for (const Case c :
         {Case{"lying", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, false, 0.15f},
          Case{"lying turned", {1.0f, 1.0f, -2.0f}, {0.0f, 40.0f, 90.0f}, false, 0.15f},
          Case{"standing", {0.0f, 1.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, false, 0.4f},
          Case{"on the table", {0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 90.0f}, true, 1.15f},
          Case{"over the table's edge", {0.9f, 1.5f, 0.0f}, {0.0f, 0.0f, 90.0f}, true, -1.0f}}) {
        Engine fresh;
        solid(fresh, "Ground", {0.0f, -0.5f, 0.0f}, glm::vec3(20.0f, 1.0f, 20.0f));
        if (c.onTable) {
            solid(fresh, "Table", {0.0f, 0.5f, 0.0f}, glm::vec3(1.6f, 1.0f, 1.6f));
        }
        GameObject& limb = fresh.createObject("Limb");
        limb.transform().setPosition(c.start);
        limb.transform().setRotation(eulerToQuat(c.euler));
        limb.addComponent<CapsuleCollider>(0.15f, 0.8f);
        Rigidbody& body = limb.addComponent<Rigidbody>();
        for (int i = 0; i < 400 && !body.isSleeping(); ++i) fresh.tick(Time::fixedDeltaTime());
        const float y = limb.transform().position().y;
        if (c.restHeight < 0.0f) {
            EXPECT_LT(y, 0.5f) << c.name;
        } else {
            EXPECT_NEAR(y, c.restHeight, 0.01f) << c.name;
            EXPECT_TRUE(body.isSleeping()) << c.name;
        }
    }
}

TEST_F(RigidbodyTest, DroppedBoxesRestOnWhatHoldsThemAndTipOffAnEdge) {
    struct Case {
        const char* name;
        glm::vec3 start;
        float yaw;
        bool onCrate;
        float restHeight;  // of the box's centre; below zero: fell off
    };
    for (const Case c : {Case{"flat", {0.0f, 1.5f, 0.0f}, 0.0f, false, 0.5f},
                         Case{"turned", {2.0f, 1.5f, -3.0f}, 33.0f, false, 0.5f},
                         Case{"stacked", {0.0f, 2.5f, 0.0f}, 10.0f, true, 1.5f},
                         Case{"over the edge", {4.8f, 1.5f, 0.0f}, 0.0f, false, -1.0f}}) {
        Engine fresh;
        solid(fresh, "Ground", {0.0f, -0.5f, 0.0f}, glm::vec3(9.0f, 1.0f, 9.0f));
        if (c.onCrate) solid(fresh, "Crate", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
        GameObject& box = fresh.createObject("Box");
        box.transform().setPosition(c.start);
        box.transform().setRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        box.addComponent<BoxCollider>(glm::vec3(1.0f));
        Rigidbody& body = box.addComponent<Rigidbody>();
        for (int i = 0; i < 200; ++i) fresh.tick(Time::fixedDeltaTime());
        const float y = box.transform().position().y;
        if (c.restHeight < 0.0f) {
            EXPECT_LT(y, 0.0f) << c.name;
        } else {
            EXPECT_NEAR(y, c.restHeight, 0.02f) << c.name;
            EXPECT_LT(glm::length(body.velocity()), 0.05f) << c.name;
            EXPECT_GT(std::abs((box.transform().rotation() * glm::vec3(0, 1, 0)).y), 0.999f) << c.name;
        }
    }
}

TEST_F(RigidbodyTest, ColliderCentreAndScaleShapeTheLandingPose) {
    floor(0.0f);
    // A 1 m box scaled to 2 m, its centre 1 m above the origin in local units: the origin ends 1 m below
    // the box's centre in world units, which rests 1 m above the floor.
    GameObject& go = object("Raised", {0.0f, 5.0f, 0.0f}, Layers::Prop);
    go.transform().setLocalScale(glm::vec3(2.0f));
    go.addComponent<BoxCollider>(glm::vec3(1.0f)).setCenter({0.0f, 0.5f, 0.0f});
    go.addComponent<Rigidbody>().setConstraints(FreezeRotation);

    steps(200);
    EXPECT_NEAR(go.transform().position().y, 0.0f, 0.03f);
    glm::vec3 min;
    glm::vec3 max;
    go.getComponent<BoxCollider>()->worldBounds(min, max);
    EXPECT_NEAR(min.y, 0.0f, 0.03f);
    EXPECT_NEAR(max.y, 2.0f, 0.03f);
}

// A body's shapes follow a scale set on an object above the body, several levels up from its collider.
TEST_F(RigidbodyTest, AScaleSetAboveTheBodyResizesItsShapes) {
    GameObject& stand = object("Stand", {0.0f, 0.0f, 0.0f});
    GameObject& holder = object("Holder", {0.0f, 0.0f, 0.0f}, Layers::Default, &stand.transform());
    GameObject& crate = object("Crate", {0.0f, 0.0f, 0.0f}, Layers::Prop, &holder.transform());
    crate.addComponent<Rigidbody>().setIsKinematic(true);
    GameObject& part = object("Part", {0.0f, 0.0f, 0.0f}, Layers::Prop, &crate.transform());
    part.addComponent<BoxCollider>(glm::vec3(1.0f));
    steps(2);
    RaycastHit hit;
    const LayerMask props = LayerMask::fromLayer(Layers::Prop);
    ASSERT_TRUE(Physics::raycast({5.0f, 0.0f, 0.0f}, {-1, 0, 0}, hit, 10.0f, props));
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);

    stand.transform().setLocalScale(glm::vec3(3.0f));
    steps(1);
    ASSERT_TRUE(Physics::raycast({5.0f, 0.0f, 0.0f}, {-1, 0, 0}, hit, 10.0f, props));
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);

    // Moved back under an unscaled parent, it is its own size again.
    GameObject& shelf = object("Shelf", {0.0f, 0.0f, 0.0f});
    holder.transform().setParent(&shelf.transform(), false);
    steps(1);
    ASSERT_TRUE(Physics::raycast({5.0f, 0.0f, 0.0f}, {-1, 0, 0}, hit, 10.0f, props));
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float amount;
    float expectedSpeed;  // after one step, mass 2
};

void PrintTo(const ForceCase& c, std::ostream* out) {
    *out << c.name;
}

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesSpeedByTheModesRule) {
    const ForceCase& c = GetParam();
    Rigidbody& body = dynamicBox("Ball", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    body.setMass(2.0f);
    body.addForce({c.amount, 0.0f, 0.0f}, c.mode);
    steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
    // A force lasts one step; the speed it gave stays.
    steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f, 10.0f / 2.0f * kDt},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f, 10.0f * kDt},
                      ForceCase{"Impulse", ForceMode::Impulse, 10.0f, 5.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, RelativeForceIsTakenInTheBodysOwnAxes) {
    Rigidbody& body = dynamicBox("Ragdoll hip", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    body.transform().setRotation(eulerToQuat({0.0f, 90.0f, 0.0f}));  // its forward is world +X
    body.addRelativeForce({0.0f, 0.0f, 3.0f}, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicAndGravitySwitchesTakeEffectAtRunTime) {
    Rigidbody& body = dynamicBox("Prop", {0.0f, 10.0f, 0.0f});
    body.setIsKinematic(true);
    body.addForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
    steps(20);
    EXPECT_FLOAT_EQ(body.transform().position().y, 10.0f);

    body.setIsKinematic(false);
    steps(10);
    const float afterFall = body.transform().position().y;
    EXPECT_LT(afterFall, 10.0f);
    EXPECT_LT(body.velocity().y, -1.0f);

    body.setUseGravity(false);
    const float speed = body.velocity().y;
    steps(10);
    EXPECT_NEAR(body.velocity().y, speed, 0.01f);  // coasting, no longer accelerating
    body.setVelocity({0.0f, 0.0f, 0.0f});
    const float held = body.transform().position().y;
    steps(10);
    EXPECT_NEAR(body.transform().position().y, held, 1e-4f);

    body.setUseGravity(true);
    steps(10);
    EXPECT_LT(body.velocity().y, -1.0f);
}

struct FreezeCase {
    const char* name;
    uint32_t constraints;
    glm::bvec3 positionFree;
    glm::bvec3 rotationFree;
};

void PrintTo(const FreezeCase& c, std::ostream* out) {
    *out << c.name;
}

class FreezeTest : public RigidbodyTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesNeitherMoveNorTurn) {
    const FreezeCase& c = GetParam();
    Rigidbody& body = dynamicBox("Prop", {1.0f, 10.0f, 2.0f});
    body.setConstraints(c.constraints);
    body.addForce({3.0f, 4.0f, 5.0f}, ForceMode::VelocityChange);
    body.addTorque({2.0f, 3.0f, 4.0f}, ForceMode::VelocityChange);
    steps(10);
    const glm::vec3 moved = body.transform().position() - glm::vec3(1.0f, 10.0f, 2.0f);
    const glm::vec3 spin = body.angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        if (c.positionFree[axis]) {
            EXPECT_GT(std::abs(moved[axis]), 0.05f) << "position axis " << axis;
        } else {
            EXPECT_FLOAT_EQ(moved[axis], 0.0f) << "position axis " << axis;
        }
        if (c.rotationFree[axis]) {
            EXPECT_GT(std::abs(spin[axis]), 0.5f) << "rotation axis " << axis;
        } else {
            EXPECT_FLOAT_EQ(spin[axis], 0.0f) << "rotation axis " << axis;
        }
    }
    if (c.constraints & FreezeRotation) {
        const glm::quat r = body.transform().rotation();
        if (c.constraints == FreezeAll || c.constraints == FreezeRotation) {
            EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(FreezeCase{"Free", None, {true, true, true}, {true, true, true}},
                      FreezeCase{"Rotation", FreezeRotation, {true, true, true}, {false, false, false}},
                      FreezeCase{"All", FreezeAll, {false, false, false}, {false, false, false}},
                      FreezeCase{"HeightAndYaw",
                                 FreezePositionY | FreezeRotationY,
                                 {true, false, true},
                                 {true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, KinematicMovePositionArrivesAtTheStepAndShovesWhatItMeets) {
    floor(0.0f);
    Rigidbody& pusher = dynamicBox("Hunter", {0.0f, 0.5f, 0.0f});
    pusher.setIsKinematic(true);
    Rigidbody& crate = dynamicBox("Crate", {1.2f, 0.5f, 0.0f});
    steps(5);

    const glm::vec3 start = pusher.transform().position();
    for (int i = 1; i <= 25; ++i) {
        pusher.movePosition(start + glm::vec3(0.05f * static_cast<float>(i), 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(pusher.transform().position().x, start.x + 0.05f * static_cast<float>(i - 1));
        steps(1);
        EXPECT_NEAR(pusher.transform().position().x, start.x + 0.05f * static_cast<float>(i), 1e-5f);
    }
    // The crate was ahead of the pusher and is still ahead of it, pushed along +X.
    EXPECT_GT(crate.transform().position().x, 2.0f);
    EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.9f);
}

// A hunter's capsule walking up to a crate leaves it be while a gap remains and shoves it once it reaches it.
TEST_F(RigidbodyTest, AKinematicCapsuleShovesACrateOnlyOnceItReachesIt) {
    floor(0.0f);
    GameObject& walker = object("Hunter", {0.0f, 0.9f, 0.0f});
    walker.addComponent<CapsuleCollider>(0.3f, 1.8f);
    Rigidbody& pusher = walker.addComponent<Rigidbody>();
    pusher.setIsKinematic(true);
    Rigidbody& crate = dynamicBox("Crate", {1.5f, 0.5f, 0.0f});
    steps(5);
    const float rest = crate.transform().position().x;
    for (int i = 1; i <= 40; ++i) {
        const float x = 0.05f * static_cast<float>(i);
        pusher.movePosition({x, 0.9f, 0.0f});
        steps(1);
        // The crate's near face is at 1.0, the capsule's front at x + 0.3.
        if (x + 0.3f < 0.95f) {
            EXPECT_NEAR(crate.transform().position().x, rest, 1e-3f) << x;
        }
    }
    EXPECT_GT(crate.transform().position().x, 2.0f + 0.3f + 0.45f);
}

TEST_F(RigidbodyTest, MovePositionAndHandMovedTransformsPlaceADynamicBody) {
    Rigidbody& body = dynamicBox("Prop", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    body.setConstraints(FreezeRotation);
    body.setVelocity({1.0f, 0.0f, 0.0f});

    body.movePosition({5.0f, 10.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(body.transform().position().x, 5.0f + kDt, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);

    // Moving the transform by hand teleports the body at the next step and keeps its speed.
    body.transform().setPosition({-3.0f, 2.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(body.position().x, -3.0f + kDt, 1e-4f);
    EXPECT_NEAR(body.position().y, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, SleepsAtRestAndWakesWhenPushed) {
    floor(0.0f);
    Rigidbody& body = dynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    steps(1);
    EXPECT_FALSE(body.isSleeping());
    steps(200);
    EXPECT_TRUE(body.isSleeping());

    body.addForce({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
    EXPECT_FALSE(body.isSleeping());
    steps(5);
    EXPECT_GT(body.transform().position().z, 0.1f);

    body.sleep();
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    const glm::vec3 held = body.transform().position();
    steps(5);
    EXPECT_EQ(body.transform().position(), held);
    body.wakeUp();
    EXPECT_FALSE(body.isSleeping());
}

TEST_F(RigidbodyTest, AFrozenBodySleepsAtOnceYetStillStopsWhatHitsItAndThawsWhenFreed) {
    floor(0.0f);
    Rigidbody& wall = dynamicBox("Cabinet", {0.0f, 0.5f, 0.0f});
    wall.setConstraints(FreezeAll);
    steps(3);
    EXPECT_TRUE(wall.isSleeping());
    const glm::vec3 held = wall.transform().position();

    // A crate slid into the sleeping cabinet is stopped by it; the cabinet does not budge.
    Rigidbody& crate = dynamicBox("Crate", {-3.0f, 0.5f, 0.0f});
    crate.setConstraints(FreezeRotation);
    steps(5);
    crate.addForce({6.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    steps(60);
    EXPECT_LT(crate.transform().position().x, -0.9f);
    EXPECT_GT(crate.transform().position().x, -1.2f);
    EXPECT_EQ(wall.transform().position(), held);

    // Unfrozen in the air, it falls like any other body.
    wall.transform().setPosition({0.0f, 3.0f, 0.0f});
    wall.setConstraints(FreezeRotation);
    steps(10);
    EXPECT_FALSE(wall.isSleeping());
    EXPECT_LT(wall.transform().position().y, 2.9f);
}

// Freed axes or a new place wake a resting body for one step: lying still there, it sleeps again at once
// rather than after two more seconds; in the air, it falls.
TEST_F(RigidbodyTest, AWokenRestingBodySleepsAgainAtOnceUnlessItStartsMoving) {
    struct Case {
        const char* name;
        float height;  // of the box's centre where it is set down
        bool moved;    // set down anew, or only given freer axes
        bool sleeps;
    };
    for (const Case c :
         {Case{"freed on the floor", 0.5f, false, true}, Case{"moved along the floor", 0.5f, true, true},
          Case{"moved into the air", 3.0f, true, false}}) {
        Engine fresh;
        solid(fresh, "Ground", {0.0f, -0.5f, 0.0f}, glm::vec3(40.0f, 1.0f, 40.0f));
        GameObject& crate = fresh.createObject("Crate");
        crate.transform().setPosition({0.0f, 0.5f, 0.0f});
        crate.addComponent<BoxCollider>(glm::vec3(1.0f));
        Rigidbody& body = crate.addComponent<Rigidbody>();
        body.setConstraints(FreezeAll);
        for (int i = 0; i < 3; ++i) fresh.tick(Time::fixedDeltaTime());
        ASSERT_TRUE(body.isSleeping()) << c.name;

        if (c.moved) crate.transform().setPosition({2.0f, c.height, 0.0f});
        body.setConstraints(FreezeRotation);
        for (int i = 0; i < 3; ++i) fresh.tick(Time::fixedDeltaTime());
        EXPECT_EQ(body.isSleeping(), c.sleeps) << c.name;
        if (!c.sleeps) {
            EXPECT_LT(crate.transform().position().y, c.height) << c.name;
        }
    }
}

// A kinematic body standing still costs the step nothing and leaves resting bodies asleep; moved, it wakes
// and pushes what it runs into as before.
TEST_F(RigidbodyTest, AStillKinematicBodySleepsAndWakesWhenMoved) {
    floor(0.0f);
    Rigidbody& crate = dynamicBox("Crate", {1.2f, 0.5f, 0.0f});
    crate.setConstraints(FreezeRotation);
    Rigidbody& pusher = dynamicBox("Pusher", {0.0f, 0.5f, 0.0f});
    pusher.setIsKinematic(true);
    steps(150);
    EXPECT_EQ(world().awakeBodyCount(), 0);
    EXPECT_TRUE(crate.isSleeping());

    for (int i = 1; i <= 40; ++i) {
        pusher.movePosition({0.05f * static_cast<float>(i), 0.5f, 0.0f});
        steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 2.5f);
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
}

// A kinematic part that meets nothing (a limb following its character) moves by its own moves; its speed is
// its last step's move over the step, and it keeps that speed once it is let go.
TEST_F(RigidbodyTest, AKinematicPartThatMeetsNothingHasTheSpeedOfItsLastMove) {
    GameObject& limb = object("Limb", {0.0f, 5.0f, 0.0f});
    limb.addComponent<BoxCollider>(glm::vec3(0.2f));
    Rigidbody& body = limb.addComponent<Rigidbody>();
    body.setIsKinematic(true);
    body.setDetectCollisions(false);
    body.setUseGravity(false);
    steps(2);

    float x = 0.0f;
    float yaw = 0.0f;
    const auto moveSteps = [&](int count, float dx, float dyaw) {
        for (int i = 0; i < count; ++i) {
            x += dx;
            yaw += dyaw;
            body.movePosition({x, 5.0f, 0.0f});
            body.moveRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
            steps(1);
        }
    };
    moveSteps(5, 0.05f, 1.0f);
    EXPECT_NEAR(body.velocity().x, 0.05f / kDt, 1e-3f);
    moveSteps(3, 0.1f, 2.0f);
    EXPECT_NEAR(body.velocity().x, 0.1f / kDt, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(body.angularVelocity().y, glm::radians(2.0f) / kDt, 1e-2f);

    // Let go straight after its moves, with nothing asking for its speed in between.
    for (int i = 0; i < 2; ++i) {
        x += 0.15f;
        body.movePosition({x, 5.0f, 0.0f});
        steps(1);
    }
    body.setIsKinematic(false);
    body.setDetectCollisions(true);
    steps(1);
    EXPECT_NEAR(limb.transform().position().x, x + 0.15f, 2e-3f);
}

// Stillness is judged by the energy of the motion: a small part turning slowly counts as still, a big
// box turning at the same rate does not.
TEST_F(RigidbodyTest, SleepingGoesByTheEnergyOfTheMotion) {
    struct Case {
        const char* name;
        float size;
        bool sleeps;
    };
    for (const Case c : {Case{"a small limb", 0.15f, true}, Case{"a wardrobe", 2.0f, false}}) {
        Engine fresh;
        GameObject& part = fresh.createObject(c.name);
        part.addComponent<BoxCollider>(glm::vec3(c.size));
        Rigidbody& body = part.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setAngularDrag(0.0f);
        body.setAngularVelocity({0.0f, 0.3f, 0.0f});  // no drag and nothing to touch: it keeps turning
        for (int i = 0; i < 150; ++i) fresh.tick(Time::fixedDeltaTime());
        EXPECT_EQ(body.isSleeping(), c.sleeps) << c.name;
    }
}

TEST_F(RigidbodyTest, DragDecaysSpeedAtItsRate) {
    Rigidbody& body = dynamicBox("Puck", {0.0f, 10.0f, 0.0f});
    body.setUseGravity(false);
    body.setDrag(2.0f);
    body.setVelocity({4.0f, 0.0f, 0.0f});
    steps(50);  // one second
    EXPECT_NEAR(body.velocity().x, 4.0f * std::exp(-2.0f), 0.02f);
}

TEST_F(RigidbodyTest, BadValuesAreLoggedAndIgnored) {
    LogCapture log;
    Rigidbody& body = dynamicBox("Prop", {0.0f, 10.0f, 0.0f});
    body.setMass(3.0f);
    body.setMass(0.0f);
    body.setMass(-1.0f);
    body.setMass(std::nanf(""));
    body.setDrag(-1.0f);
    body.addForce({std::nanf(""), 0.0f, 0.0f});
    body.setVelocity({0.0f, INFINITY, 0.0f});
    EXPECT_FLOAT_EQ(body.mass(), 3.0f);
    EXPECT_FLOAT_EQ(body.drag(), 0.0f);
    EXPECT_EQ(log.count(LogType::Warning), 6);
    steps(5);
    EXPECT_TRUE(std::isfinite(body.transform().position().y));
    EXPECT_TRUE(std::isfinite(body.velocity().x));
}

TEST_F(RigidbodyTest, RunsRepeatExactly) {
    auto run = [] {
        Engine engine;
        GameObject& ground = engine.createObject("Floor");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<BoxCollider>(glm::vec3(20.0f, 1.0f, 20.0f));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 8; ++i) {
            GameObject& go = engine.createObject("Crate");
            go.transform().setPosition(
                {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f});
            go.transform().setRotation(eulerToQuat({10.0f * static_cast<float>(i), 0.0f, 5.0f}));
            go.addComponent<BoxCollider>(glm::vec3(1.0f));
            bodies.push_back(&go.addComponent<Rigidbody>());
        }
        engine.tickFrames(120, 0.02f);
        std::vector<float> pose;
        for (Rigidbody* body : bodies) {
            const glm::vec3 p = body->transform().position();
            const glm::quat r = body->transform().rotation();
            pose.insert(pose.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
        }
        return pose;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
