/*
 * Checks the trigger volume that makes a hiding prop jump while the hunter is close. The hunter
 * entering the sphere starts a timer, each full delay fires the JumpOnce animation and shows the
 * alarm, and leaving stops the timer. The tests move characters by hand, let a frame pass so the
 * volume notices, and then count animator triggers over time.
 */
#include "game/common/PropJumpTrigger.h"

#include <gtest/gtest.h>

#include "game/common/CharactersSpawner.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

// The player hunts (no player prop); a bot prop at the origin, the hunter waiting 6 m away.
class PropJumpTriggerTest : public testing::UnitsWorld {
protected:
    PropJumpTriggerTest() {
        // The short radius and delay set the distances and waits used below: 1.5 is inside, 6 is
        // outside, and a jump is due every half second.
        MakeLevel({{"propJumpRadius", 2.0f}, {"propJumpDelay", 0.5f}});
        prop = &MakeProp({0, 0, 0});
        trigger = prop->getComponentInChildren<PropJumpTrigger>();
        hunter = &MakeHunter({6, 0, 0});
        frames(2);
    }

    int Jumps() const { return prop->Animator()->triggerCount(AnimatorParameters::JumpOnce); }
    bool AlarmShown() const { return trigger->jumpAlarm->activeSelf(); }
    // The frame after the move lets the trigger see the new position before a test looks at it.
    void MoveHunter(const glm::vec3& to) {
        hunter->transform().setPosition(to);
        frames(1);
    }

    Prop* prop = nullptr;
    PropJumpTrigger* trigger = nullptr;
    Hunter* hunter = nullptr;
};

TEST_F(PropJumpTriggerTest, TheSphereTakesTheLevelsJumpRadius) {
    const auto* sphere = trigger->getComponent<engine::SphereCollider>();
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 2.0f);
    EXPECT_FALSE(AlarmShown());
}

TEST_F(PropJumpTriggerTest, APropJumpsEveryDelayWhileTheHunterStaysNear) {
    MoveHunter({1.5f, 0, 0});
    EXPECT_EQ(trigger->EnteredHunter(), hunter);
    // 0.45 s is just short of the 0.5 s delay; another 0.1 s passes it, and 0.5 s more passes the
    // second one at 1.0 s.
    seconds(0.45f);
    EXPECT_EQ(Jumps(), 0);
    seconds(0.1f);
    EXPECT_EQ(Jumps(), 1);
    EXPECT_TRUE(AlarmShown());
    seconds(0.5f);
    EXPECT_EQ(Jumps(), 2);

    MoveHunter({6, 0, 0});
    EXPECT_FALSE(trigger->IsTimerRunning());
    // Long enough for three more jumps if the timer were still running.
    seconds(1.5f);
    EXPECT_EQ(Jumps(), 2);
    EXPECT_TRUE(AlarmShown());  // until the prop is put away

    trigger->gameObject().setActive(false);
    EXPECT_FALSE(AlarmShown());
}

TEST_F(PropJumpTriggerTest, AnotherVolumeComingInMakesThePendingJumpFizzle) {
    MoveHunter({1.5f, 0, 0});
    // The second prop starts about 14 units away, so its entry comes as a separate event after the
    // hunter's.
    Prop& other = MakeProp({10, 0, 10});
    frames(1);
    other.transform().setPosition({-1.5f, 0, 0});
    frames(1);
    // The latest entry replaces the remembered hunter, and a prop leaves none, so the running
    // delay ends without a jump.
    EXPECT_EQ(trigger->EnteredHunter(), nullptr);
    seconds(1.0f);
    EXPECT_EQ(Jumps(), 0);
    EXPECT_FALSE(trigger->IsTimerRunning());
}

TEST_F(PropJumpTriggerTest, WithThePlayerHidingNoPropEverJumps) {
    Prop& players = MakeProp({-10, 0, -10});
    Prop::SetPlayerProp(&players);
    MoveHunter({1.5f, 0, 0});
    EXPECT_EQ(trigger->EnteredHunter(), nullptr);
    // More than two delays, so a jump that was merely late would still be counted.
    seconds(1.2f);
    EXPECT_EQ(Jumps(), 0);
    EXPECT_FALSE(AlarmShown());
}

TEST_F(PropJumpTriggerTest, TheSpawnerTellsWhetherThePlayerHides) {
    engine.createObject("Spawner").addComponent<CharactersSpawner>();  // before any roll: the player hides
    MoveHunter({1.5f, 0, 0});
    seconds(1.2f);
    EXPECT_EQ(Jumps(), 0);
}

}  // namespace
}  // namespace hideaway
