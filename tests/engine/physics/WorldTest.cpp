#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"

using namespace engine;
using physics_test::CallbackLog;
using physics_test::PhysicsTest;

namespace {

class WorldTest : public PhysicsTest {};

TEST_F(WorldTest, ColliderUnderAnInactiveParentJoinsOnlyWhileActive) {
    GameObject& parent = object("Pool", {0.0f, 0.0f, 0.0f});
    parent.setActive(false);
    GameObject& child = object("Prop", {0.0f, 0.0f, 0.0f}, Layers::Prop, &parent.transform());
    child.addComponent<BoxCollider>();
    child.addComponent<Rigidbody>();
    EXPECT_EQ(world().bodyCount(), 0);
    EXPECT_FALSE(Physics::raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}));

    parent.setActive(true);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_TRUE(Physics::raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}));

    parent.setActive(false);
    EXPECT_EQ(world().bodyCount(), 0);
}

struct ToggleCase {
    const char* name;
    void (*off)(GameObject& go);
    void (*on)(GameObject& go);
};

void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.name;
}

class ToggleTest : public WorldTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, SwitchingOffLeavesTheWorldAndOnComesBack) {
    const ToggleCase& c = GetParam();
    floor(0.0f);
    Rigidbody& crate = dynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    steps(2);
    EXPECT_EQ(world().bodyCount(), 2);

    c.off(crate.gameObject());
    steps(2);
    const bool bodyOff = !crate.isActiveAndEnabled();
    const bool colliderOff = !crate.getComponent<BoxCollider>()->isActiveAndEnabled();
    // Without its body the collider stays as a static one; without its collider the body is shapeless.
    EXPECT_EQ(world().bodyCount(), bodyOff && colliderOff ? 1 : 2);
    EXPECT_EQ(Physics::raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, 4.2f), !colliderOff);

    c.on(crate.gameObject());
    steps(2);
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_TRUE(Physics::raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, 4.2f));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ToggleTest,
    ::testing::Values(ToggleCase{"Object", [](GameObject& go) { go.setActive(false); },
                                 [](GameObject& go) { go.setActive(true); }},
                      ToggleCase{"Collider",
                                 [](GameObject& go) { go.getComponent<BoxCollider>()->setEnabled(false); },
                                 [](GameObject& go) { go.getComponent<BoxCollider>()->setEnabled(true); }},
                      ToggleCase{"Body",
                                 [](GameObject& go) { go.getComponent<Rigidbody>()->setEnabled(false); },
                                 [](GameObject& go) { go.getComponent<Rigidbody>()->setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, ABodyAddedLaterTakesOverTheCollidersAndGivesThemBack) {
    floor(0.0f);
    BoxCollider& crate = box("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f), Layers::Prop);
    EXPECT_EQ(crate.attachedRigidbody(), nullptr);
    steps(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f);  // static
    EXPECT_EQ(world().bodyCount(), 2);

    Rigidbody& body = crate.gameObject().addComponent<Rigidbody>();
    EXPECT_EQ(crate.attachedRigidbody(), &body);
    EXPECT_EQ(world().bodyCount(), 2);  // one body, not a body and a static copy
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

    body.setEnabled(false);
    EXPECT_EQ(crate.attachedRigidbody(), nullptr);
    crate.transform().setPosition({0.0f, 3.0f, 0.0f});
    steps(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f);
}

TEST_F(WorldTest, ChildCollidersMakeOneBodyThatRestsOnAllOfThem) {
    floor(0.0f);
    // A table: a top and four legs as child objects, the body on the root.
    GameObject& table = object("Table", {0.0f, 2.0f, 0.0f}, Layers::Interior);
    object("Top", {0.0f, 2.0f, 0.0f}, Layers::Interior, &table.transform())
        .addComponent<BoxCollider>(glm::vec3(2.0f, 0.1f, 1.0f));
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-0.4f, 0.4f}) {
            object("Leg", {x, 1.55f, z}, Layers::Interior, &table.transform())
                .addComponent<BoxCollider>(glm::vec3(0.1f, 0.8f, 0.1f));
        }
    }
    Rigidbody& body = table.addComponent<Rigidbody>();
    EXPECT_EQ(world().bodyCount(), 2);
    steps(150);
    // It stands on its legs: level, with the legs' feet on the floor.
    EXPECT_NEAR(table.transform().position().y, 0.85f, 0.03f);
    EXPECT_NEAR(std::abs(table.transform().rotation().w), 1.0f, 1e-3f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Top");
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST_F(WorldTest, DestroyedObjectsLeaveNoBodies) {
    floor(0.0f);
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(&dynamicBox("Crate", {0.0f, 1.0f + 1.5f * i, 0.0f}).gameObject());
    BoxCollider& zone = box("Zone", {0.0f, 2.0f, 0.0f}, glm::vec3(3.0f));
    zone.setIsTrigger(true);
    steps(30);
    EXPECT_EQ(world().bodyCount(), 7);
    for (GameObject* go : made) engine.destroy(*go);
    engine.destroy(zone.gameObject());
    engine.destroy(*engine.find("Floor"));
    steps(1);
    EXPECT_EQ(world().bodyCount(), 0);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::overlapSphere({0.0f, 2.0f, 0.0f}, 10.0f, found), 0);
}

TEST_F(WorldTest, UnloadingTheSceneLeavesNoBodiesAndKeptObjectsCarryOn) {
    engine.loadScene("Level", [&](Scene&) {
        floor(0.0f);
        dynamicBox("Crate", {0.0f, 2.0f, 0.0f}).gameObject().addComponent<CallbackLog>(&lines);
        Rigidbody& arm = dynamicBox("Arm", {3.0f, 2.0f, 0.0f});
        arm.gameObject().addComponent<Joint>(JointType::Hinge).setAxis({0, 0, 1});
        BoxCollider& zone = box("Zone", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
        zone.setIsTrigger(true);
        zone.gameObject().addComponent<CallbackLog>(&lines);
    });
    // The player's mascot joins the level's world, then is kept across loads.
    Rigidbody& mascot = dynamicBox("Mascot", {10.0f, 5.0f, 0.0f});
    mascot.setUseGravity(false);
    mascot.gameObject().addComponent<CallbackLog>(&lines);
    steps(20);
    EXPECT_EQ(world().bodyCount(), 5);
    engine.dontDestroyOnLoad(mascot.gameObject());
    EXPECT_FALSE(take().empty());  // the crate fell into the zone and onto the floor

    engine.loadScene("Next", nullptr);
    EXPECT_EQ(take(), std::vector<std::string>{});  // nobody is told anything while the level goes
    EXPECT_EQ(world().bodyCount(), 0);
    PhysicsWorld& kept = engine.persistentScene().module<PhysicsWorld>();
    EXPECT_EQ(kept.bodyCount(), 1);

    // It simulates in its new world: a floor there stops it.
    mascot.setUseGravity(true);
    GameObject& ground = engine.createObject("Kept floor");
    engine.dontDestroyOnLoad(ground);
    ground.transform().setPosition({10.0f, 2.0f, 0.0f});
    ground.addComponent<BoxCollider>(glm::vec3(4.0f, 1.0f, 4.0f));
    steps(150);
    EXPECT_EQ(kept.bodyCount(), 2);
    EXPECT_NEAR(mascot.transform().position().y, 3.0f, 0.03f);
    EXPECT_EQ(take(), (std::vector<std::string>{"Mascot hit Kept floor"}));
}

// Counts the stays of whatever it is put on.
class StayCount : public Component {
public:
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerStay(Collider&) override { ++stays; }
    int enters = 0;
    int stays = 0;
};

// Once everything sleeps, steps change nothing but keep reporting what touches; anything that then wakes or
// moves takes part in the very next step.
TEST_F(WorldTest, AWorldAtRestKeepsItsTouchesAndWakesAtOnce) {
    floor();
    Rigidbody& crate = dynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    Rigidbody& other = dynamicBox("Other", {5.0f, 0.5f, 0.0f});
    BoxCollider& zone = box("Zone", {0.0f, 0.5f, 0.0f}, glm::vec3(3.0f), Layers::Trigger);
    zone.setIsTrigger(true);
    StayCount& count = zone.gameObject().addComponent<StayCount>();
    for (int i = 0; i < 600 && world().awakeBodyCount() > 0; ++i) steps(1);
    ASSERT_EQ(world().awakeBodyCount(), 0);

    const glm::vec3 rest = crate.transform().position();
    count.stays = 0;
    steps(5);
    EXPECT_EQ(count.stays, 5);
    EXPECT_EQ(crate.transform().position(), rest);

    struct Wake {
        const char* what;
        std::function<void()> wake;
        Rigidbody* moved;
    };
    const Wake wakes[] = {
        {"a speed given",
         [&] {
             crate.setVelocity({2.0f, 0.0f, 0.0f});
         },
         &crate},
        {"a push",
         [&] {
             other.addForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
         },
         &other},
    };
    for (const Wake& w : wakes) {
        for (int i = 0; i < 600 && world().awakeBodyCount() > 0; ++i) steps(1);
        const glm::vec3 before = w.moved->transform().position();
        w.wake();
        steps(1);
        EXPECT_GT(glm::length(w.moved->transform().position() - before), 0.01f) << w.what;
    }
    // The zone carried onto the other crate while the world sleeps: it finds it at once.
    for (int i = 0; i < 600 && world().awakeBodyCount() > 0; ++i) steps(1);
    ASSERT_EQ(world().awakeBodyCount(), 0);
    const glm::vec3 away = crate.transform().position() + glm::vec3(0.0f, 0.0f, 20.0f);
    crate.transform().setPosition(away);
    for (int i = 0; i < 600 && world().awakeBodyCount() > 0; ++i) steps(1);
    count.enters = count.stays = 0;
    zone.transform().setPosition(other.transform().position());
    steps(2);
    EXPECT_EQ(count.enters, 1);
    EXPECT_EQ(count.stays, 1);
}

// Objects leaving and joining reorder Bullet's list of objects without changing its length: the islands must
// still be worked out for the bodies where they now stand. A woken crate wakes the one resting on it, and a
// crate apart from them sleeps on.
TEST_F(WorldTest, IslandsFollowBodiesWhenObjectsLeaveAndJoin) {
    floor();
    GameObject& shelf = box("Shelf", {-6.0f, 0.5f, 0.0f}, glm::vec3(1.0f)).gameObject();
    box("Bench", {-6.0f, 0.5f, 6.0f}, glm::vec3(1.0f));
    Rigidbody& low = dynamicBox("Low", {0.0f, 0.5f, 0.0f});
    Rigidbody& high = dynamicBox("High", {0.0f, 1.5f, 0.0f});
    Rigidbody& apart = dynamicBox("Apart", {8.0f, 0.5f, 0.0f});
    for (int i = 0; i < 600 && world().awakeBodyCount() > 0; ++i) steps(1);
    ASSERT_EQ(world().awakeBodyCount(), 0);

    engine.destroy(shelf);
    steps(1);
    box("Stool", {-6.0f, 0.5f, -6.0f}, glm::vec3(1.0f));
    steps(1);
    ASSERT_EQ(world().awakeBodyCount(), 0);

    const glm::vec3 apartRest = apart.transform().position();
    low.addForce({0.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    steps(2);
    EXPECT_FALSE(low.isSleeping());
    EXPECT_FALSE(high.isSleeping());
    EXPECT_TRUE(apart.isSleeping());

    // The stack comes to rest again, the upper crate carried along on the lower one.
    for (int i = 0; i < 600 && world().awakeBodyCount() > 0; ++i) steps(1);
    EXPECT_EQ(world().awakeBodyCount(), 0);
    EXPECT_GT(low.transform().position().z, 0.05f);
    EXPECT_NEAR(high.transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(high.transform().position().z, low.transform().position().z, 0.3f);
    EXPECT_EQ(apart.transform().position(), apartRest);

    // Lifted, woken and let go, the crate apart lands on the floor instead of falling through it.
    apart.transform().setPosition(apartRest + glm::vec3(0.0f, 2.0f, 0.0f));
    steps(1);
    apart.wakeUp();
    for (int i = 0; i < 600 && world().awakeBodyCount() > 0; ++i) steps(1);
    EXPECT_EQ(world().awakeBodyCount(), 0);
    EXPECT_NEAR(apart.transform().position().y, 0.5f, 0.05f);
}

TEST_F(WorldTest, GravityIsTheWorldsToChange) {
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    Rigidbody& body = dynamicBox("Balloon", {0.0f, 0.0f, 0.0f});
    Physics::setGravity({0.0f, 2.0f, 0.0f});
    steps(10);
    EXPECT_NEAR(body.velocity().y, 2.0f * 10 * 0.02f, 1e-4f);
    LogCapture log;
    Physics::setGravity({0.0f, std::nanf(""), 0.0f});
    EXPECT_EQ(log.count(LogType::Warning), 1);
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f, 2.0f, 0.0f));
}

class JointTest : public PhysicsTest {};

TEST_F(JointTest, HingeHoldsAPendulumAtItsAnchorAndSwingsAboutItsAxis) {
    // A 2 m arm hanging from the world by a hinge about Z at its top end, released sideways.
    Rigidbody& arm = dynamicBox("Arm", {1.0f, 5.0f, 0.0f}, {2.0f, 0.2f, 0.2f});
    Joint& hinge = arm.gameObject().addComponent<Joint>(JointType::Hinge);
    hinge.setAnchor({-1.0f, 0.0f, 0.0f});
    hinge.setAxis({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(hinge.isFormed());  // it forms at the next step
    float lowest = 5.0f;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const glm::vec3 pivot = arm.transform().transformPoint({-1.0f, 0.0f, 0.0f});
        EXPECT_NEAR(glm::length(pivot - glm::vec3(0.0f, 5.0f, 0.0f)), 0.0f, 0.02f) << "step " << i;
        EXPECT_NEAR(arm.transform().position().z, 0.0f, 1e-3f);
        lowest = std::min(lowest, arm.transform().position().y);
    }
    EXPECT_TRUE(hinge.isFormed());
    EXPECT_LT(lowest, 4.2f);  // it swung down

    hinge.setEnabled(false);
    EXPECT_FALSE(hinge.isFormed());
    steps(20);
    EXPECT_LT(arm.transform().position().y, 3.5f);  // falls free
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
    Rigidbody& arm = dynamicBox("Arm", {1.0f, 5.0f, 0.0f}, {2.0f, 0.2f, 0.2f});
    Joint& hinge = arm.gameObject().addComponent<Joint>(JointType::Hinge);
    hinge.setAnchor({-1.0f, 0.0f, 0.0f});
    hinge.setAxis({0.0f, 0.0f, 1.0f});
    hinge.setLimits(-30.0f, 30.0f);
    steps(100);
    // The arm's far end dropped at most sin(30 degrees) of its length.
    const glm::vec3 tip = arm.transform().transformPoint({1.0f, 0.0f, 0.0f});
    EXPECT_GT(tip.y, 5.0f - 2.0f * 0.5f - 0.1f);
    EXPECT_LT(tip.y, 4.5f);
}

TEST_F(JointTest, AnArmHungFromAHandMovedBodyThatMeetsNothingFollowsIt) {
    // The hand is kinematic and collides with nothing, as a standing character's bones do; the arm swings
    // from it.
    Rigidbody& hand = dynamicBox("Hand", {0.0f, 5.0f, 0.0f}, glm::vec3(0.2f), Layers::Character);
    hand.setIsKinematic(true);
    hand.setDetectCollisions(false);
    Rigidbody& arm = dynamicBox("Arm", {1.0f, 5.0f, 0.0f}, {2.0f, 0.2f, 0.2f});
    Joint& hinge = arm.gameObject().addComponent<Joint>(JointType::Hinge);
    hinge.setConnectedBody(&hand);
    hinge.setAnchor({-1.0f, 0.0f, 0.0f});
    hinge.setAxis({0.0f, 0.0f, 1.0f});
    float lowest = 5.0f;
    for (int i = 1; i <= 130; ++i) {
        hand.transform().setPosition({0.0f, 5.0f, -0.02f * static_cast<float>(std::min(i, 100))});
        steps(1);
        lowest = std::min(lowest, arm.transform().position().y);
    }
    EXPECT_TRUE(hinge.isFormed());
    // Its pivot caught up with where the hand stopped, 2 m from where it started.
    const glm::vec3 pivot = arm.transform().transformPoint({-1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(glm::length(pivot - glm::vec3(0.0f, 5.0f, -2.0f)), 0.0f, 0.05f);
    EXPECT_LT(lowest, 4.2f);  // it swung down from the hand
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.0f, 5.0f, -5.0f}, {0, 0, 1}, hit, 10.0f,
                                 LayerMask::fromLayer(Layers::Character)));
    EXPECT_EQ(hit.rigidbody, &hand);
    EXPECT_NEAR(hit.distance, 2.9f, 0.01f);
}

TEST_F(JointTest, FixedJointWeldsTwoBodiesAndConeTwistKeepsALimbAttached) {
    floor(0.0f);
    Rigidbody& hips = dynamicBox("Hips", {0.0f, 3.0f, 0.0f}, {0.6f, 0.4f, 0.4f});
    Rigidbody& chest = dynamicBox("Chest", {0.0f, 3.45f, 0.0f}, {0.6f, 0.5f, 0.4f});
    Rigidbody& thigh = dynamicBox("Thigh", {0.2f, 2.45f, 0.0f}, {0.2f, 0.7f, 0.2f});
    Joint& weld = chest.gameObject().addComponent<Joint>(JointType::Fixed);
    weld.setConnectedBody(&hips);
    Joint& hip = thigh.gameObject().addComponent<Joint>(JointType::ConeTwist);
    hip.setConnectedBody(&hips);
    hip.setAnchor({0.0f, 0.35f, 0.0f});
    hip.setAxis({0.0f, -1.0f, 0.0f});
    hip.setSwingLimits(40.0f, 40.0f);
    hips.addForce({1.0f, 0.0f, 0.5f}, ForceMode::VelocityChange);
    steps(150);

    const glm::vec3 offset = glm::inverse(hips.transform().rotation()) *
                             (chest.transform().position() - hips.transform().position());
    EXPECT_NEAR(glm::length(offset - glm::vec3(0.0f, 0.45f, 0.0f)), 0.0f, 0.03f);
    const glm::vec3 socket = thigh.transform().transformPoint({0.0f, 0.35f, 0.0f});
    const glm::vec3 expectedSocket = hips.transform().transformPoint({0.2f, -0.2f, 0.0f});
    EXPECT_NEAR(glm::length(socket - expectedSocket), 0.0f, 0.05f);
    EXPECT_LT(hips.transform().position().y, 1.0f);  // the whole thing fell over together
}

TEST_F(JointTest, RagdollSwitchesFromAnimatedToLimp) {
    floor(0.0f);
    // Bones start kinematic and collide with nothing, driven by their transforms as an animation would.
    Rigidbody& hips = dynamicBox("Hips", {0.0f, 1.5f, 0.0f}, {0.4f, 0.3f, 0.3f}, Layers::Character);
    Rigidbody& leg = dynamicBox("Leg", {0.0f, 0.9f, 0.0f}, {0.2f, 0.8f, 0.2f}, Layers::Character);
    Joint& knee = leg.gameObject().addComponent<Joint>(JointType::ConeTwist);
    knee.setConnectedBody(&hips);
    knee.setAnchor({0.0f, 0.45f, 0.0f});
    for (Rigidbody* bone : {&hips, &leg}) {
        bone->setIsKinematic(true);
        bone->setDetectCollisions(false);
    }
    steps(5);
    EXPECT_TRUE(knee.isFormed());
    hips.transform().setPosition({0.0f, 1.6f, 0.0f});
    leg.transform().setPosition({0.0f, 1.0f, 0.0f});
    steps(5);
    EXPECT_FLOAT_EQ(leg.transform().position().y, 1.0f);
    EXPECT_TRUE(Physics::raycast({0.0f, 1.0f, -2.0f}, {0, 0, 1}));  // queries still see the bones

    for (Rigidbody* bone : {&hips, &leg}) {
        bone->setIsKinematic(false);
        bone->setDetectCollisions(true);
    }
    hips.addRelativeForce({0.0f, 0.0f, 2.0f}, ForceMode::Impulse);
    steps(150);
    EXPECT_LT(hips.transform().position().y, 0.5f);
    EXPECT_GT(hips.transform().position().y, 0.1f);  // on the floor, not through it
    const glm::vec3 socket = leg.transform().transformPoint({0.0f, 0.45f, 0.0f});
    EXPECT_NEAR(glm::length(socket - hips.transform().transformPoint({0.0f, -0.15f, 0.0f})), 0.0f, 0.05f);
}

TEST_F(JointTest, ALostConnectedBodyBreaksTheJointInsteadOfPinningToTheWorld) {
    Rigidbody& hips = dynamicBox("Hips", {0.0f, 5.0f, 0.0f});
    Rigidbody& leg = dynamicBox("Leg", {0.0f, 4.0f, 0.0f});
    Joint& joint = leg.gameObject().addComponent<Joint>(JointType::Fixed);
    joint.setConnectedBody(&hips);
    steps(1);
    EXPECT_TRUE(joint.isFormed());
    engine.destroyImmediate(hips.gameObject());
    steps(20);
    EXPECT_FALSE(joint.isFormed());
    EXPECT_NEAR(leg.velocity().y, -9.81f * 21 * 0.02f, 0.01f);  // falling free since the start
}

}  // namespace
