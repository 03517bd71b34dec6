/*
 * Drives hunters through punches in simulated time and checks when a punch is accepted, what its
 * box hits and what state it leaves behind. A punch starts a swing, decides its hits half-way
 * through and then cools down; stage starts and pooling change that cycle from outside. The
 * fixture counts accepted punches through the static punch event, so an ignored call shows up as
 * an unchanged count. A second fixture covers the range tester, which watches for one chosen prop
 * entering a slimmed copy of the punch box.
 */
#include "game/units/Hunter.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/levels/LevelPropInfo.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

// Default punch: a 1 m box centred 1 m in front, a 1 s swing and a 0.5 s cooldown.
class HunterTest : public testing::UnitsWorld {
protected:
    // The punch event is shared by all hunters, so the counter covers any hunter a test makes. The
    // subscription is kept in a member because the handler writes to this fixture.
    HunterTest() {
        punches = Hunter::EventPunch.subscribe([this](Hunter*) { ++punchCount; });
    }

    // Makes a piece of level furniture that can be punched. The catalogue info is filled in before
    // MakeLevelPropUnit, which builds the Prop from it. The transforms are synced at the end so
    // that physics queries find the collider at its new place without waiting for a step.
    Prop& LevelProp(const glm::vec3& position, bool throwable) {
        engine::GameObject& object = engine.createObject("Chair");
        object.setLayer(engine::Layers::Prop);
        object.transform().setPosition(position);
        // A half-metre cube raised by 0.25 m, so its bottom rests at the object's origin.
        object.addComponent<engine::BoxCollider>(glm::vec3(0.5f)).setCenter({0.0f, 0.25f, 0.0f});
        auto& info = object.addComponent<LevelPropInfo>();
        info.type = "chair";
        info.isThrowable = throwable;
        info.areaTypes = {AreaType::Kitchen};
        CharacterTemplates::MakeLevelPropUnit(object);
        engine::Physics::syncTransforms();
        return *object.getComponent<Prop>();
    }

    int punchCount = 0;
    engine::Subscription punches;
};

// The half-way point of the 1 s swing is at 0.5 s. Moves at 0.7 s and 0.9 s come too late to
// change the outcome, while a move at 0.3 s takes the prop away in time.
TEST_F(HunterTest, TheHitIsDecidedOnceAtHalfTheSwing) {
    struct Case {
        const char* name;
        glm::vec3 start;
        float moveAt;  // seconds into the swing
        glm::vec3 then;
        bool hit;
    };
    const Case cases[] = {
        {"inside all along", {0, 0, 1}, 0.9f, {0, 0, 1}, true},
        {"comes in after half-way", {0, 0, 4}, 0.7f, {0, 0, 1}, false},
        {"leaves before half-way", {0, 0, 1}, 0.3f, {0, 0, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hunter& hunter = MakeHunter({0, 0, 0});
        Prop& prop = MakeParticipant(c.start);
        hunter.Punch();
        seconds(c.moveAt);
        prop.transform().setPosition(c.then);
        engine::Physics::syncTransforms();
        // The waits add up to 1.2 s in each case, past the end of the swing, so a late hit would
        // be noticed too.
        seconds(1.2f - c.moveAt);
        EXPECT_EQ(prop.IsDead(), c.hit);
        EXPECT_EQ(prop.WasPunched(), c.hit);
        engine.destroyImmediate(hunter.gameObject());
        if (prop.isAlive()) engine.destroyImmediate(prop.gameObject());
    }
}

TEST_F(HunterTest, PunchesAreIgnoredWhileSwingingCoolingDownOrForbidden) {
    Hunter& hunter = MakeHunter({0, 0, 0});
    const engine::Animator& animator = *hunter.Animator();

    hunter.Punch();
    EXPECT_TRUE(hunter.IsPunching());
    EXPECT_EQ(punchCount, 1);
    EXPECT_EQ(animator.triggerCount(AnimatorParameters::Punch), 1);

    seconds(0.5f);
    hunter.Punch();  // mid-swing
    // 0.5 + 0.6 puts the clock at 1.1 s: the swing ended at 1.0 s and the cooldown runs on to 1.5
    // s.
    seconds(0.6f);
    EXPECT_FALSE(hunter.IsPunching());
    EXPECT_TRUE(hunter.IsDelaying());
    hunter.Punch();  // cooling down
    EXPECT_EQ(punchCount, 1);

    seconds(0.45f);  // swing and cooldown: 1.5 s in all
    EXPECT_FALSE(hunter.IsDelaying());
    // Neither swing nor cooldown is left at 1.55 s, so CanPunch alone is what blocks this call.
    hunter.CanPunch = false;
    hunter.Punch();
    EXPECT_EQ(punchCount, 1);

    hunter.CanPunch = true;
    hunter.Punch();
    EXPECT_EQ(punchCount, 2);
    EXPECT_EQ(animator.triggerCount(AnimatorParameters::Punch), 2);
}

TEST_F(HunterTest, EitherSeekStageStartsTheCooldown) {
    for (engine::Event<>* stageStart : {&SeekStageBot::EventStageStart, &SeekStagePlayer::EventStageStart}) {
        Hunter& hunter = MakeHunter({0, 0, 0});
        // The counter belongs to the fixture and would otherwise carry the first stage's punch
        // into the second round of the loop.
        punchCount = 0;
        stageStart->raise();
        EXPECT_TRUE(hunter.IsDelaying());
        // The stage start runs the usual 0.5 s cooldown: a punch at 0.4 s is ignored and one at
        // 0.6 s is accepted.
        seconds(0.4f);
        hunter.Punch();
        EXPECT_EQ(punchCount, 0);
        seconds(0.2f);
        hunter.Punch();
        EXPECT_EQ(punchCount, 1);
        engine.destroyImmediate(hunter.gameObject());
    }
}

TEST_F(HunterTest, AHunterShownDuringTheSeekStartCanPunchAtOnce) {
    Hunter& hunter = MakeHunter({0, 0, 0});
    hunter.gameObject().setActive(false);  // vanished after the roll
    const engine::Subscription showsHunter =
        SeekStageBot::EventStageStart.subscribe([&] { hunter.gameObject().setActive(true); });
    // The hunter is inactive when the event is raised and is switched on by a handler of that same
    // event. It must not pick up the cooldown from the raise that is still under way.
    SeekStageBot::EventStageStart.raise();
    EXPECT_FALSE(hunter.IsDelaying());
    hunter.Punch();
    EXPECT_EQ(punchCount, 1);
}

TEST_F(HunterTest, AHunterTakenBackToItsPoolForgetsItsSwing) {
    Hunter& hunter = MakeHunter({0, 0, 0});
    hunter.Punch();
    // Switching the object off mid-swing must clear both the swing and the cooldown. The second
    // punch comes with no time passed, so a count of 2 shows that nothing of the first was left.
    hunter.gameObject().setActive(false);
    hunter.gameObject().setActive(true);
    EXPECT_FALSE(hunter.IsPunching());
    EXPECT_FALSE(hunter.IsDelaying());
    hunter.Punch();
    EXPECT_EQ(punchCount, 2);
}

// With a yaw of 90 degrees the box centre moves from (0, 0, 1) to (1, 0, 0). The box reaches 0.5 m
// to each side, so props at z = 0.3 and z = -0.3 are both inside.
TEST_F(HunterTest, OneSwingHitsEveryPropInTheBoxAndNoneBesideIt) {
    Hunter& hunter = MakeHunter({0, 0, 0}, 90.0f);  // faces +X
    Prop& left = MakeParticipant({1, 0, 0.3f});
    Prop& right = MakeParticipant({1, 0, -0.3f});
    Prop& ahead = MakeParticipant({0, 0, 1});  // where the box would be without the turn
    MakeParticipant({5, 0, 0});                // a survivor keeps the round going
    hunter.Punch();
    seconds(0.6f);
    EXPECT_TRUE(left.IsDead());
    EXPECT_TRUE(right.IsDead());
    EXPECT_FALSE(ahead.WasPunched());
    // Four participants joined and two died; the one that was missed and the far survivor remain.
    EXPECT_EQ(ActivePropsCounter::Instance()->ActiveProps(), 2);
}

TEST_F(HunterTest, AWallBetweenHunterAndPropBlocksThePunch) {
    struct Case {
        const char* name;
        float wallZ;
        bool hit;
    };
    // The prop stands 1.2 m ahead; the punch box reaches 1.5 m.
    const Case cases[] = {{"wall between", 0.6f, false}, {"wall behind the prop", 1.45f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Hunter& hunter = MakeHunter({0, 0, 0});
        Prop& prop = MakeParticipant({0, 0, 1.2f});
        engine::GameObject& wall = MakeWall({0, 1.25f, c.wallZ}, {4.0f, 2.5f, 0.1f});
        hunter.Punch();
        seconds(0.6f);
        EXPECT_EQ(prop.IsDead(), c.hit);
        // The message is expected once for a blocked prop and not at all for a hit, which tells a
        // wall block apart from a plain miss.
        EXPECT_EQ(log.countContaining("While hitting the Crate, we hit the wall Wall"), c.hit ? 0 : 1);
        engine.destroyImmediate(wall);
        engine.destroyImmediate(hunter.gameObject());
        if (prop.isAlive()) engine.destroyImmediate(prop.gameObject());
    }
}

TEST_F(HunterTest, ALevelPropIsMarkedAndShovedButStaysAlive) {
    MakeLevel({{"staticPropWeight", 3.0f}});
    Hunter& hunter = MakeHunter({0, 0, 0});
    Prop& chair = LevelProp({0, 0, 1}, true);
    ASSERT_TRUE(chair.IsStatic());
    EXPECT_EQ(chair.GetMyWeight(), 3.0f);

    hunter.Punch();
    // The hit falls at 0.5 s. Stopping shortly after it and stepping two frames reads the velocity
    // while the shove is still fresh.
    seconds(0.52f);
    frames(2);
    EXPECT_TRUE(chair.WasPunched());
    EXPECT_FALSE(chair.IsDead());
    EXPECT_TRUE(chair.gameObject().activeSelf());
    EXPECT_GT(chair.Rigidbody()->velocity().z, 1.0f);
    // A punched level prop weighs nothing, whatever the level's static weight of 3 says.
    EXPECT_EQ(chair.GetMyWeight(), 0.0f);
}

TEST_F(HunterTest, TheHitBoxTurnsWithTheHunterAndItsOrientation) {
    HunterPunchParameters punch;
    // The box covers z from 0 to 3 but only 0.2 m to each side, so a quarter turn clearly moves it
    // off a prop 2.5 m ahead.
    punch.punchSize = {0.4f, 1.0f, 3.0f};  // long and thin
    punch.punchCenterOffset = {0.0f, 0.5f, 1.5f};
    Hunter& hunter = MakeHunter({0, 0, 0}, 0.0f, punch);
    Prop& prop = MakeProp({0, 0, 2.5f});

    auto inZone = [&] {
        for (engine::Collider* c : hunter.GetCollidersInHitZone()) {
            if (c->gameObject().getComponent<Prop>() == &prop) return true;
        }
        return false;
    };
    EXPECT_TRUE(inZone());
    hunter.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(inZone());
    prop.transform().setPosition({2.5f, 0, 0});
    engine::Physics::syncTransforms();
    EXPECT_TRUE(inZone());
    // A box turned a quarter on top of the hunter's turn points back along +Z, but from the hunter's centre
    // offset.
    hunter.punchParameters.punchOrientation = {0.0f, 90.0f, 0.0f};
    // The hunter's own turn keeps the box centre at x = 1.5, while the extra quarter lays the long
    // side along Z. The box then covers x from 1.3 to 1.7 and no longer reaches the prop at x =
    // 2.5.
    EXPECT_FALSE(inZone());
}

TEST_F(HunterTest, ColoursTintEveryRenderer) {
    Hunter& hunter = MakeHunter({0, 0, 0});
    // Without this the loops below would pass on a hunter that has no renderers.
    ASSERT_FALSE(hunter.renderers.empty());
    hunter.SetRenderersColor({0, 1, 0, 1});
    for (const auto& part : hunter.renderers) EXPECT_EQ(part->materialColor, glm::vec4(0, 1, 0, 1));
    hunter.customRendererColor = {1, 0.5f, 0, 1};
    hunter.SetCustomHunterColor();
    for (const auto& part : hunter.renderers) EXPECT_EQ(part->materialColor, glm::vec4(1, 0.5f, 0, 1));
}

class RangeTesterTest : public testing::UnitsWorld {};

// Centre and size are divided by the hunter's scale, and the size is then cut to 0.7 across X and
// Z but not in height. For size (2, 1, 1) at scale 0.5 that gives (4, 2, 2) and then (2.8, 2,
// 1.4); the centre (0, 0.5, 1) becomes (0, 1, 2).
TEST_F(RangeTesterTest, TheBoxIsThePunchBoxInTheHuntersScaleSlimmedAcross) {
    struct Case {
        glm::vec3 center, size;
        float scale;
        glm::vec3 boxCenter, boxSize;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 1, 1}, 1.0f, {0, 0, 1}, {0.7f, 1.0f, 0.7f}},
        {{0, 0.5f, 1}, {2, 1, 1}, 0.5f, {0, 1, 2}, {2.8f, 2.0f, 1.4f}},
    };
    Hunter& hunter = MakeHunter({0, 0, 0});
    PropInRangeTester& tester = *hunter.PropInRangeTester();
    for (const Case& c : cases) {
        tester.SetColliderSize(c.center, c.size, c.scale);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(tester.collider->center()[axis], c.boxCenter[axis]);
            EXPECT_FLOAT_EQ(tester.collider->size()[axis], c.boxSize[axis]);
        }
    }
}

TEST_F(RangeTesterTest, ReportsItsTargetOnceAndNoOtherProp) {
    Hunter& hunter = MakeHunter({0, 0, 0});
    PropInRangeTester& tester = *hunter.PropInRangeTester();
    Prop& target = MakeProp({0, 0, 4});
    Prop& other = MakeProp({3, 0, 4});

    // Null is accepted and means there is no target.
    tester.SetTargetProp(nullptr);
    EXPECT_EQ(tester.CurrentProp(), nullptr);
    tester.SetTargetProp(&target);
    frames(3);
    EXPECT_FALSE(tester.PropIsInRange());

    other.transform().setPosition({0.2f, 0, 1});
    frames(3);
    // A different prop is now inside the box, which must not count for the chosen one.
    EXPECT_FALSE(tester.PropIsInRange());

    target.transform().setPosition({-0.2f, 0, 1});
    frames(3);
    EXPECT_TRUE(tester.PropIsInRange());
    // The collider is switched off once the target has been reported, so the same approach is not
    // reported again.
    EXPECT_FALSE(tester.collider->enabled());

    // Aimed again at a prop that already stands inside: reported too.
    tester.SetTargetProp(&other);
    // Aiming anew clears the earlier result at once; the new prop is reported only after physics
    // has stepped.
    EXPECT_FALSE(tester.PropIsInRange());
    frames(3);
    EXPECT_TRUE(tester.PropIsInRange());
}

}  // namespace
}  // namespace hideaway
