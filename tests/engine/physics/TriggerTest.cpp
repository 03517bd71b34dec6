#include <gmock/gmock.h>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::CallbackLog;
using physics_test::PhysicsTest;

namespace {

using Lines = std::vector<std::string>;

// A trigger zone at the origin and a kinematic "Runner" box outside it, both logging their callbacks.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        zone = &box("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, Layers::Trigger);
        zone->setIsTrigger(true);
        zone->gameObject().addComponent<CallbackLog>(&lines);
        runner = &dynamicBox("Runner", {-3.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
        runner->setIsKinematic(true);
        runner->gameObject().addComponent<CallbackLog>(&lines);
    }

    void moveRunnerTo(float x) {
        runner->movePosition({x, 0.0f, 0.0f});
        steps(1);
    }

    BoxCollider* zone = nullptr;
    Rigidbody* runner = nullptr;
};

TEST_F(TriggerTest, EnterStayExitOncePerStepToBothObjects) {
    moveRunnerTo(-2.0f);
    EXPECT_EQ(take(), Lines{});
    moveRunnerTo(-1.0f);
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Runner enter Zone"}));
    moveRunnerTo(0.0f);
    EXPECT_EQ(take(), (Lines{"Zone stay Runner", "Runner stay Zone"}));
    steps(2);  // standing still inside
    EXPECT_EQ(take(),
              (Lines{"Zone stay Runner", "Runner stay Zone", "Zone stay Runner", "Runner stay Zone"}));
    moveRunnerTo(2.0f);
    EXPECT_EQ(take(), (Lines{"Zone exit Runner", "Runner exit Zone"}));
    moveRunnerTo(3.0f);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(TriggerTest, FallingBodyIsSeenEnteringAndLeaving) {
    runner->setIsKinematic(false);
    runner->transform().setPosition({0.0f, 3.0f, 0.0f});
    int enters = 0;
    int exits = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        for (const std::string& line : take()) {
            enters += line == "Zone enter Runner";
            exits += line == "Zone exit Runner";
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_LT(runner->transform().position().y, -2.0f);
}

TEST_F(TriggerTest, StaticCollidersInsideAStaticTriggerReportNothing) {
    box("Rug", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}).gameObject().addComponent<CallbackLog>(&lines);
    BoxCollider& marker = box("Marker", {0.3f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f});
    marker.setIsTrigger(true);
    steps(3);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(TriggerTest, TriggerOnABodysChildMovesWithItAndTellsTheBodyToo) {
    // The runner carries a sensor; a static crate sits where the sensor will reach but the runner will not.
    GameObject& sensor = object("Sensor", {-3.0f, 1.5f, 0.0f}, Layers::Trigger, &runner->transform());
    sensor.addComponent<SphereCollider>(0.4f).setIsTrigger(true);
    sensor.addComponent<CallbackLog>(&lines);
    box("Shelf", {0.0f, 1.5f, 5.0f}, {0.5f, 0.5f, 0.5f}).gameObject().addComponent<CallbackLog>(&lines);
    zone->gameObject().setActive(false);

    runner->movePosition({0.0f, 0.0f, 5.0f});
    steps(1);
    EXPECT_EQ(take(), (Lines{"Sensor enter Shelf", "Runner enter Shelf", "Shelf enter Sensor"}));
    EXPECT_NEAR(glm::length(sensor.transform().position() - glm::vec3(0.0f, 1.5f, 5.0f)), 0.0f, 1e-4f);
}

TEST_F(TriggerTest, TwoTriggersMeetWhenOneHasABody) {
    BoxCollider& own = *runner->getComponent<BoxCollider>();
    own.setIsTrigger(true);
    moveRunnerTo(-1.0f);
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Runner enter Zone"}));
    moveRunnerTo(-0.9f);
    EXPECT_EQ(take(), (Lines{"Zone stay Runner", "Runner stay Zone"}));
}

// A trigger notices static solids only while a body carries it: given a body later, it starts to; when the
// body goes, it stops, and a body still reaches it.
TEST_F(TriggerTest, ATriggerNoticesStaticSolidsOnlyWhileABodyCarriesIt) {
    box("Shelf", {0.0f, 5.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    GameObject& holder = object("Holder", {0.0f, 5.0f, 0.0f}, Layers::Default);
    holder.addComponent<SphereCollider>(0.5f).setIsTrigger(true);
    holder.addComponent<CallbackLog>(&lines);
    steps(2);
    EXPECT_EQ(take(), Lines{});

    Rigidbody& body = holder.addComponent<Rigidbody>();
    body.setIsKinematic(true);
    steps(1);
    EXPECT_EQ(take(), Lines{"Holder enter Shelf"});

    engine::destroy(body);  // at the end of this frame
    steps(1);
    take();
    steps(1);
    EXPECT_EQ(take(), Lines{"Holder exit Shelf"});
    runner->movePosition({0.0f, 5.0f, 0.0f});
    steps(1);
    EXPECT_THAT(take(), ::testing::Contains("Holder enter Runner"));
}

// A body asleep inside a zone is still inside: it hears stay every step. The zone moved away by hand, it
// hears the exit; moved back, the enter.
TEST_F(TriggerTest, ASleepingBodyStaysInAZoneUntilTheZoneMovesOff) {
    floor(-1.0f);
    Rigidbody& crate = dynamicBox("Crate", {0.0f, -0.7f, 0.0f}, {0.6f, 0.6f, 0.6f});
    crate.gameObject().addComponent<CallbackLog>(&lines);
    runner->gameObject().setActive(false);
    steps(150);
    ASSERT_TRUE(crate.isSleeping());
    take();
    steps(3);
    EXPECT_EQ(take(), (Lines{"Zone stay Crate", "Crate stay Zone", "Zone stay Crate", "Crate stay Zone",
                             "Zone stay Crate", "Crate stay Zone"}));

    zone->transform().setPosition({10.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone exit Crate", "Crate exit Zone"}));
    zone->transform().setPosition({0.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone enter Crate", "Crate enter Zone"}));
    EXPECT_TRUE(crate.isSleeping());
}

struct LeaveCase {
    const char* name;
    void (*leave)(GameObject& runner, Collider& runnerCollider);
    bool runnerHearsIt;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingTheWorldInsideATriggerExitsOnce) {
    const LeaveCase& c = GetParam();
    moveRunnerTo(0.0f);
    take();
    c.leave(runner->gameObject(), *runner->getComponent<BoxCollider>());
    Lines expected{"Zone exit Runner"};
    if (c.runnerHearsIt) expected.push_back("Runner exit Zone");
    EXPECT_EQ(take(), expected);
    steps(3);
    EXPECT_EQ(take(), Lines{});
    EXPECT_EQ(world().bodyCount(), c.runnerHearsIt ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(LeaveCase{"Deactivated", [](GameObject& go, Collider&) { go.setActive(false); }, false},
                      LeaveCase{"DestroyedNow",
                                [](GameObject& go, Collider&) { Engine::get().destroyImmediate(go); }, false},
                      LeaveCase{"DestroyedAtFrameEnd",
                                [](GameObject& go, Collider&) {
                                    Engine::get().destroy(go);
                                    Engine::get().tick(0.0f);
                                },
                                false},
                      LeaveCase{"ColliderDisabled", [](GameObject&, Collider& c) { c.setEnabled(false); },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DeactivatingTheTriggerTellsTheOtherSide) {
    moveRunnerTo(0.0f);
    take();
    zone->gameObject().setActive(false);
    EXPECT_EQ(take(), (Lines{"Runner exit Zone"}));
    zone->gameObject().setActive(true);
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Runner enter Zone"}));
}

// Destroys the object it meets, like a pickup that is collected on contact.
class Collector : public Component {
public:
    void onTriggerEnter(Collider& other) override {
        ++entered;
        Engine::get().destroyImmediate(other.gameObject());
    }
    void onTriggerStay(Collider&) override { ++stayed; }
    int entered = 0;
    int stayed = 0;
};

TEST_F(TriggerTest, CallbacksMayDestroyWhatTheyMeet) {
    Collector& collector = zone->gameObject().addComponent<Collector>();
    dynamicBox("Coin", {-3.0f, 0.0f, 0.5f}, glm::vec3(0.3f)).setIsKinematic(true);
    Rigidbody& coin = *engine.find("Coin")->getComponent<Rigidbody>();
    coin.movePosition({0.0f, 0.0f, 0.5f});
    moveRunnerTo(0.0f);
    EXPECT_EQ(collector.entered, 2);
    EXPECT_EQ(engine.find("Runner"), nullptr);
    EXPECT_EQ(engine.find("Coin"), nullptr);
    // Each was told it left as it died; their own logs died with them before their turn.
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Zone exit Runner", "Zone enter Coin", "Zone exit Coin"}));
    steps(2);
    EXPECT_EQ(collector.stayed, 0);
    EXPECT_EQ(world().bodyCount(), 1);
}

// Counts the stays of whatever it is put on.
class StayCounter : public Component {
public:
    void onTriggerStay(Collider&) override { ++stayed; }
    int stayed = 0;
};

// Objects whose components do not listen for stays are skipped; that must not silence a listener that comes
// later, nor one on the body's object when the trigger is a child of it.
TEST_F(TriggerTest, StaysReachListenersAddedAfterSilentSteps) {
    BoxCollider& quiet = box("Quiet Zone", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, Layers::Trigger);
    quiet.setIsTrigger(true);
    Rigidbody& walker = dynamicBox("Walker", {0.0f, 0.0f, 10.0f}, {0.5f, 0.5f, 0.5f});
    walker.setIsKinematic(true);
    GameObject& sensorObject = engine.createObject("Sensor", &walker.transform());
    sensorObject.addComponent<SphereCollider>(0.2f).setIsTrigger(true);
    steps(4);  // stays nobody hears

    StayCounter& onZone = quiet.gameObject().addComponent<StayCounter>();
    StayCounter& onWalker = walker.gameObject().addComponent<StayCounter>();
    steps(2);
    // The zone holds the walker's box and its sensor; the walker hears both through its body.
    EXPECT_EQ(onZone.stayed, 4);
    EXPECT_EQ(onWalker.stayed, 4);
}

// Whether anyone hears a collider's stays is kept between steps: it must follow the collider to the body it
// falls to when its own body goes.
TEST_F(TriggerTest, StaysFollowASensorToTheBodyItFallsTo) {
    BoxCollider& quiet = box("Quiet Zone", {0.0f, 0.0f, 10.0f}, {4.0f, 2.0f, 2.0f}, Layers::Trigger);
    quiet.setIsTrigger(true);
    Rigidbody& loud = dynamicBox("Loud", {-1.0f, 0.0f, 10.0f}, {0.2f, 0.2f, 0.2f});
    loud.setIsKinematic(true);
    StayCounter& onLoud = loud.gameObject().addComponent<StayCounter>();
    GameObject& arm = engine.createObject("Arm", &loud.transform());
    arm.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
    arm.addComponent<Rigidbody>().setIsKinematic(true);
    GameObject& sensor = engine.createObject("Sensor", &arm.transform());
    sensor.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
    sensor.addComponent<SphereCollider>(0.2f).setIsTrigger(true);
    steps(3);
    // Loud hears its own box after the step it entered; the sensor is the arm's, and the arm hears nothing.
    EXPECT_EQ(onLoud.stayed, 2);

    engine.destroy(*arm.getComponent<Rigidbody>());
    steps(1);
    const int before = onLoud.stayed;
    steps(2);
    EXPECT_EQ(onLoud.stayed, before + 2 * 2);  // its box and now the sensor
}

TEST_F(TriggerTest, IgnoredLayerPairsNeverMeet) {
    world().ignoreLayerCollision(Layers::Trigger, Layers::Prop);
    EXPECT_TRUE(world().isLayerCollisionIgnored(Layers::Prop, Layers::Trigger));
    moveRunnerTo(0.0f);
    EXPECT_EQ(take(), Lines{});
    world().ignoreLayerCollision(Layers::Trigger, Layers::Prop, false);
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Runner enter Zone"}));
}

TEST_F(TriggerTest, ALayerChangedAtRunTimeTakesTheNewLayersRules) {
    world().ignoreLayerCollision(Layers::Trigger, Layers::Character);
    moveRunnerTo(0.0f);
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Runner enter Zone"}));
    runner->gameObject().setLayer(Layers::Character);
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone exit Runner", "Runner exit Zone"}));

    // Solid contacts follow the layer too: a crate on the Character layer falls through a Character floor.
    world().ignoreLayerCollision(Layers::Character, Layers::Floor);
    floor(-5.0f);
    Rigidbody& crate = dynamicBox("Crate", {10.0f, -4.0f, 0.0f});
    steps(30);
    EXPECT_NEAR(crate.transform().position().y, -4.5f, 0.03f);
    crate.gameObject().setLayer(Layers::Character);
    steps(30);
    EXPECT_LT(crate.transform().position().y, -5.5f);
}

// Drops a marker where something entered, like a footprint or a puff of smoke with its own volume.
class MarkerDropper : public Component {
public:
    void onTriggerEnter(Collider& other) override {
        GameObject& marker = Engine::get().createObject("Marker");
        marker.transform().setPosition(other.transform().position());
        marker.addComponent<SphereCollider>(0.3f).setIsTrigger(true);
    }
};

TEST_F(TriggerTest, CallbacksMayAddColliders) {
    zone->gameObject().addComponent<MarkerDropper>();
    moveRunnerTo(-1.0f);
    EXPECT_EQ(world().bodyCount(), 3);
    moveRunnerTo(-0.9f);
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Runner enter Zone", "Zone stay Runner", "Runner stay Zone",
                             "Runner enter Marker"}));
}

TEST_F(TriggerTest, ABodyThatDetectsNoCollisionsTriggersNothing) {
    runner->setDetectCollisions(false);
    moveRunnerTo(0.0f);
    EXPECT_EQ(take(), Lines{});
    runner->setDetectCollisions(true);
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone enter Runner", "Runner enter Zone"}));
}

// A kinematic piece set down once beside the zone (a box from -1 to 1 on every axis): touching counts as
// being inside, a gap of any width does not, whatever the shapes and however they are turned.
struct TouchCase {
    const char* name;
    Collider& (*add)(GameObject& go);
    glm::vec3 position;
    float rollDegrees;  // about Z
    bool inside;
};

void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerTouchTest : public PhysicsTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TriggerTouchTest, TouchingIsInsideAndAnyGapIsNot) {
    const TouchCase& c = GetParam();
    BoxCollider& zone = box("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, Layers::Trigger);
    zone.setIsTrigger(true);
    zone.gameObject().addComponent<CallbackLog>(&lines);
    GameObject& piece = object("Piece", c.position, Layers::Prop);
    piece.transform().setRotation(glm::angleAxis(glm::radians(c.rollDegrees), glm::vec3(0, 0, 1)));
    c.add(piece);
    piece.addComponent<Rigidbody>().setIsKinematic(true);
    steps(2);
    const Lines expected = c.inside ? Lines{"Zone enter Piece", "Zone stay Piece"} : Lines{};
    EXPECT_EQ(take(), expected);
}

Collider& addCube(GameObject& go) {
    return go.addComponent<BoxCollider>(glm::vec3(0.5f));
}
// Radius 0.25 around a segment 1.0 long.
Collider& addRod(GameObject& go) {
    return go.addComponent<CapsuleCollider>(0.25f, 1.5f);
}

// The rod turned 45 degrees lies across the zone's edge at x = y = 1: its middle passes that edge at the
// given distance while both its ends stay more than its radius away.
glm::vec3 rodPassingTheEdgeAt(float distance) {
    const float d = 1.0f + distance / std::sqrt(2.0f);
    return {d, d, 0.0f};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerTouchTest,
    ::testing::Values(TouchCase{"CubeFaceOnFace", addCube, {1.25f, 0.0f, 0.0f}, 0.0f, true},
                      TouchCase{"CubeAHairOff", addCube, {1.2505f, 0.0f, 0.0f}, 0.0f, false},
                      TouchCase{"CubeAFingerOff", addCube, {1.27f, 0.0f, 0.0f}, 0.0f, false},
                      TouchCase{"TurnedCubeCornerIn", addCube, {1.35f, 0.0f, 0.0f}, 45.0f, true},
                      TouchCase{"TurnedCubeCornerAHairOff", addCube, {1.3545f, 0.0f, 0.0f}, 45.0f, false},
                      TouchCase{"RodEndOnTheFace", addRod, {0.0f, 1.75f, 0.0f}, 0.0f, true},
                      TouchCase{"RodEndAHairOff", addRod, {0.0f, 1.7505f, 0.0f}, 0.0f, false},
                      TouchCase{"RodMiddleAcrossTheEdge", addRod, rodPassingTheEdgeAt(0.2f), 45.0f, true},
                      TouchCase{"RodMiddleClearOfTheEdge", addRod, rodPassingTheEdgeAt(0.3f), 45.0f, false}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, LandingBodyAndFloorEachHearOneCollisionEnter) {
    floor(0.0f).gameObject().addComponent<CallbackLog>(&lines);
    Rigidbody& crate = dynamicBox("Crate", {0.0f, 2.0f, 0.0f});
    CallbackLog& crateLog = crate.gameObject().addComponent<CallbackLog>(&lines);
    steps(150);
    EXPECT_THAT(take(), ::testing::UnorderedElementsAre("Crate hit Floor", "Floor hit Crate"));
    const Collision& hit = crateLog.last;
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);   // away from the floor, towards the crate
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // the floor comes up at the crate at landing speed
    EXPECT_NEAR(hit.point.y, 0.0f, 0.06f);    // it lands at speed, a little into the floor
}

// A crate resting on the floor through steps in which everything sleeps still touches it when woken: no new
// hit.
TEST_F(CollisionTest, ARestingContactOutlastsSleepAndIsNoNewHitOnWaking) {
    floor(0.0f).gameObject().addComponent<CallbackLog>(&lines);
    Rigidbody& crate = dynamicBox("Crate", {0.0f, 0.5f, 0.0f});
    crate.gameObject().addComponent<CallbackLog>(&lines);
    for (int i = 0; i < 300 && !crate.isSleeping(); ++i) steps(1);
    ASSERT_TRUE(crate.isSleeping());
    EXPECT_THAT(take(), ::testing::UnorderedElementsAre("Crate hit Floor", "Floor hit Crate"));
    steps(20);
    crate.wakeUp();
    steps(5);
    EXPECT_EQ(take(), Lines{});
    // Lifted off and dropped back, it lands anew.
    crate.transform().setPosition({0.0f, 1.5f, 0.0f});
    steps(60);
    EXPECT_THAT(take(), ::testing::UnorderedElementsAre("Crate hit Floor", "Floor hit Crate"));
}

TEST_F(CollisionTest, KinematicAndStaticNeverCollideButBothHitADynamicBody) {
    floor(0.0f).gameObject().addComponent<CallbackLog>(&lines);
    Rigidbody& platform = dynamicBox("Platform", {0.0f, 0.25f, 0.0f}, {1.0f, 0.5f, 1.0f});
    platform.setIsKinematic(true);
    platform.gameObject().addComponent<CallbackLog>(&lines);
    steps(5);
    EXPECT_EQ(take(), Lines{});

    Rigidbody& ball = object("Ball", {0.0f, 2.0f, 0.0f}, Layers::Prop).addComponent<Rigidbody>();
    ball.gameObject().addComponent<SphereCollider>(0.25f);
    ball.gameObject().addComponent<CallbackLog>(&lines);
    steps(80);
    EXPECT_THAT(take(), ::testing::UnorderedElementsAre("Ball hit Platform", "Platform hit Ball"));
    EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.02f);
}

}  // namespace
