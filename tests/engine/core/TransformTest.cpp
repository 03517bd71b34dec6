#include <functional>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, HeadingsFollowTheLeftHandedConvention) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},  {{0, 180, 0}, {0, 0, -1}},
        {{0, 270, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}}, {{-90, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y);
        expectNear(eulerToQuat(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
    expectNear(eulerToQuat({0, 90, 0}) * glm::vec3(1, 0, 0), {0, 0, -1});
}

TEST(TransformTest, EulerAnglesRoundTripInZXYOrder) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 359, 0}, {45, 135, 270}, {300, 10, 5}, {0, 0, 0}};
    for (const auto& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        expectNear(quatToEuler(eulerToQuat(e)), e, 1e-2f);
    }
    // Z first, then X, then Y: rolling then yawing keeps the roll about the yawed forward axis. Rolled by 90
    // the up axis points left (-X); yawed by 90 to face +X, left is +Z.
    const glm::quat q = eulerToQuat({0, 90, 90});
    expectNear(q * glm::vec3(0, 1, 0), {0, 0, 1});
    expectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, HierarchyComposesAndWorldPositionStays) {
    Engine engine;
    GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = engine.createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});

    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    // Reparented without keeping its world pose, its local (12, 0, 0) is scaled by 2 and yawed by 90 onto -Z.
    child.transform().setParent(&parent.transform(), false);
    expectNear(child.transform().localPosition(), {12, 0, 0});
    expectNear(child.transform().position(), {10, 0, -24});
    parent.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, -24});
}

// The change count tells a reader whether a transform may have moved since it last looked: its own moves
// and those of anything above it count, reads do not, and a read between two moves hides neither.
TEST(TransformTest, TheChangeCountFollowsOwnAndAncestorsMoves) {
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    GameObject& child = engine.createObject("Child", &parent.transform());
    GameObject& other = engine.createObject("Other");
    Transform& c = child.transform();
    auto seen = [&c] {
        (void)c.localToWorldMatrix();
        return c.changeCount();
    };
    uint32_t last = seen();
    EXPECT_EQ(seen(), last);  // reading alone changes nothing

    const auto moved = [&](const char* what, auto&& move) {
        move();
        EXPECT_NE(c.changeCount(), last) << what;
        last = seen();
    };
    moved("own position", [&] { c.setLocalPosition({1, 0, 0}); });
    moved("own rotation", [&] { c.setRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); });
    moved("own scale", [&] { c.setLocalScale(glm::vec3(2.0f)); });
    moved("parent moved", [&] { parent.transform().setPosition({0, 3, 0}); });
    moved("parent moved twice, read between", [&] {
        parent.transform().setPosition({0, 4, 0});
        (void)parent.transform().localToWorldMatrix();
        parent.transform().setPosition({0, 5, 0});
    });
    moved("reparented", [&] { c.setParent(&other.transform(), true); });
    other.transform().setLocalScale(glm::vec3(1.0f));  // an unchanged value may still count as a change
    last = seen();
    parent.transform().setPosition({9, 9, 9});  // no longer above it
    EXPECT_EQ(c.changeCount(), last);
}

// The scale change count stands for the world scale: it must move with any scale or parent on the chain
// above, and stay put for moves and turns, which leave the scale as it was.
TEST(TransformTest, TheScaleChangeCountFollowsScalesAndParentsAbove) {
    Engine engine;
    GameObject& top = engine.createObject("Top");
    GameObject& middle = engine.createObject("Middle", &top.transform());
    GameObject& leaf = engine.createObject("Leaf", &middle.transform());
    GameObject& other = engine.createObject("Other");
    other.transform().setLocalScale(glm::vec3(3.0f));
    Transform& t = leaf.transform();
    uint32_t last = t.scaleChangeCount();
    const auto check = [&](const char* what, bool scaleMoves, auto&& change) {
        const glm::vec3 before = t.lossyScale();
        change();
        EXPECT_EQ(t.scaleChangeCount() != last, scaleMoves) << what;
        // A count that stands must mean a world scale that stands.
        if (t.scaleChangeCount() == last) {
            EXPECT_EQ(t.lossyScale(), before) << what;
        }
        last = t.scaleChangeCount();
    };
    check("own move", false, [&] { t.setLocalPosition({1, 0, 0}); });
    check("parent turned", false,
          [&] { middle.transform().setRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); });
    check("own scale", true, [&] { t.setLocalScale(glm::vec3(2.0f)); });
    check("parent's scale", true, [&] { middle.transform().setLocalScale(glm::vec3(0.5f)); });
    check("grandparent's scale", true, [&] { top.transform().setLocalScale({1.0f, 4.0f, 1.0f}); });
    check("the same scale again", false, [&] { top.transform().setLocalScale({1.0f, 4.0f, 1.0f}); });
    check("parent under a scaled object", true,
          [&] { middle.transform().setParent(&other.transform(), false); });
    EXPECT_EQ(t.lossyScale(), glm::vec3(2.0f * 0.5f * 3.0f));
    check("own parent, world scale kept", true, [&] { t.setParent(&top.transform(), true); });
    check("an old ancestor rescaled", false, [&] { other.transform().setLocalScale(glm::vec3(7.0f)); });
}

// World rotations and inverse matrices are kept between reads; a turn anywhere above, a reparenting or an own
// turn after a read must still show in the next one.
TEST(TransformTest, AWorldRotationReadEarlierFollowsLaterTurnsAbove) {
    Engine engine;
    GameObject& root = engine.createObject("Root");
    GameObject& middle = engine.createObject("Middle", &root.transform());
    GameObject& leaf = engine.createObject("Leaf", &middle.transform());
    GameObject& other = engine.createObject("Other");
    Transform& t = leaf.transform();
    middle.transform().setLocalEulerAngles({0, 30, 0});
    const auto yawOf = [&t] { return t.eulerAngles().y; };
    EXPECT_NEAR(yawOf(), 30.0f, 1e-3f);

    struct Turn {
        const char* what;
        std::function<void()> turn;
        float yaw;
    };
    const Turn turns[] = {
        {"root turned",
         [&] {
             root.transform().setEulerAngles({0, 40, 0});
         },
         70.0f},
        {"middle turned after its matrix was read",
         [&] {
             (void)middle.transform().localToWorldMatrix();
             middle.transform().setLocalEulerAngles({0, 10, 0});
         },
         50.0f},
        {"own turn",
         [&] {
             t.setLocalEulerAngles({0, 5, 0});
         },
         55.0f},
        {"reparented keeping its world pose", [&] { t.setParent(&other.transform(), true); }, 55.0f},
        {"new parent turned",
         [&] {
             other.transform().setEulerAngles({0, 20, 0});
         },
         75.0f},
    };
    for (const Turn& turn : turns) {
        turn.turn();
        EXPECT_NEAR(yawOf(), turn.yaw, 1e-3f) << turn.what;
        // Placing it in the world goes through its parent's inverse, which must have followed the turn too.
        const glm::vec3 spot{1.0f, 2.0f, 3.0f};
        t.setPosition(spot);
        expectNear(t.position(), spot);
        expectNear(t.parent()->inverseTransformPoint(spot), t.localPosition());
    }
}

// Moves above a transform and its own changes, in turn: each read finds the composition of them all.
TEST(TransformTest, WorldPlacesFollowMovesAboveAndOwnChangesInTurn) {
    Engine engine;
    GameObject& root = engine.createObject("Root");
    GameObject& leaf = engine.createObject("Leaf", &root.transform());
    GameObject& tip = engine.createObject("Tip", &leaf.transform());
    Transform& r = root.transform();
    Transform& l = leaf.transform();
    l.setLocalPosition({1, 0, 0});
    tip.transform().setLocalPosition({0, 1, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec3 leaf, tip;
    };
    const Step steps[] = {
        {"root moved",
         [&] {
             r.setPosition({0, 0, 5});
         },
         {1, 0, 5},
         {1, 1, 5}},
        {"leaf moved",
         [&] {
             l.setLocalPosition({2, 0, 0});
         },
         {2, 0, 5},
         {2, 1, 5}},
        {"root turned to face +X",
         [&] {
             r.setEulerAngles({0, 90, 0});
         },
         {0, 0, 3},
         {0, 1, 3}},
        {"leaf stretched upwards",
         [&] {
             l.setLocalScale({1, 3, 1});
         },
         {0, 0, 3},
         {0, 3, 3}},
        {"leaf rolled",
         [&] {
             l.setLocalEulerAngles({0, 0, 90});
         },
         {0, 0, 3},
         {0, 0, 6}},
        {"root moved back",
         [&] {
             r.setPosition({0, 0, 0});
         },
         {0, 0, -2},
         {0, 0, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        expectNear(l.position(), step.leaf);
        expectNear(tip.transform().position(), step.tip);
    }
    expectNear(tip.transform().lossyScale(), {1, 3, 1});
}

TEST(TransformTest, LookAtAndRotate) {
    Engine engine;
    Transform& t = engine.createObject("t").transform();
    t.setPosition({1, 0, 1});
    t.lookAt(glm::vec3(1, 0, 5));
    expectNear(t.forward(), {0, 0, 1});
    t.lookAt(glm::vec3(-3, 0, 1));
    expectNear(t.forward(), {-1, 0, 0});
    EXPECT_NEAR(t.eulerAngles().y, 270.0f, 1e-3f);
    t.rotate(glm::vec3(0, 90, 0));
    expectNear(t.forward(), {0, 0, 1});
    t.lookAt(glm::vec3(1, 5, 1));  // straight up: no NaN
    EXPECT_FALSE(glm::any(glm::isnan(t.forward())));
    t.setParent(&t);  // a transform is never its own parent
    EXPECT_EQ(t.parent(), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    Engine engine;
    GameObject& off = engine.createObject("off");
    off.setActive(false);
    GameObject& go = engine.createObject("go");
    go.transform().setParent(&off.transform());
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_TRUE(go.activeSelf());
    go.transform().setParent(nullptr);
    EXPECT_TRUE(go.activeInHierarchy());
}

}  // namespace
