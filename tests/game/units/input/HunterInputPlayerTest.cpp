/*
 * Steers a hunter through the player's joystick and checks how it turns, walks, punches and lets
 * go of its helpers. The fixture hands a hunter a HunterInputPlayer and counts its punch events;
 * the tests raise stage events, work the stick through its pointer handlers and run frames.
 * Control comes with the player's seek stage, so the tests that steer call StartSeek first.
 * Letting go of the stick sets a flag that a later frame turns into a punch, so both the flag and
 * the count are watched.
 */
#include "game/units/input/HunterInputPlayer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/WinStage.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/input/PlayerControlWorld.h"

namespace hideaway {
namespace {

// With the 0.02 s step used below, full speed is 5 * 0.02 = 0.1 m and the full turn 90 * 0.02 =
// 1.8 degrees per step.
constexpr float HunterSpeed = 5.0f;
constexpr float AngleSpeed = 90.0f;

class HunterInputPlayerTest : public testing::PlayerControlWorld {
protected:
    HunterInputPlayerTest() {
        MakeLevel({{"hunterSpeed", HunterSpeed}, {"hunterAngleSpeed", AngleSpeed}});
        hunter = &MakeHunter({0, 0, 0});
        // The hunter takes over the unique_ptr, so control is a borrowed pointer fetched back from
        // it.
        hunter->SetInputMethod(std::make_unique<HunterInputPlayer>(hunter));
        control = hunter->CurrentInputMethodAs<HunterInputPlayer>();
        punches = Hunter::EventPunch.subscribe([this](Hunter*) { ++punchCount; });
    }

    // As after the roll: the hunter vanished, then the player's seek stage brings it back.
    void StartSeek() {
        hunter->gameObject().setActive(false);
        SeekStagePlayer::EventStageStart.raise();
    }

    float Velocity(int id) const { return hunter->Animator()->getFloat(id); }

    Hunter* hunter = nullptr;
    HunterInputPlayer* control = nullptr;
    int punchCount = 0;
    engine::Subscription punches;
};

TEST_F(HunterInputPlayerTest, TheSeekStageBringsTheHunterBackUnderControl) {
    ASSERT_NE(control->WallMask(), nullptr);
    // The bots' hide stage takes control away first, so the checks after StartSeek see a change
    // and not the starting state.
    HideStageBot::EventStageStart.raise();
    EXPECT_FALSE(control->CanMove());
    EXPECT_FALSE(JoystickShown());

    StartSeek();
    EXPECT_TRUE(hunter->gameObject().activeSelf());
    EXPECT_FALSE(hunter->obstacle->enabled());
    EXPECT_TRUE(control->CanMove());
    EXPECT_TRUE(control->IsRunning());
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(ring->Target(), &hunter->transform());
    const float radius = hunter->getComponent<engine::NavMeshAgent>()->radius();
    // The diameter times 0.1 plus a margin of 0.02: a radius of 0.5 would give a scale of 0.12.
    EXPECT_FLOAT_EQ(ring->circle->transform().localScale().x, 2.0f * radius * 0.1f + 0.02f);
}

TEST_F(HunterInputPlayerTest, SteeringTurnsTowardsTheStickAndWalksAsItFacesIt) {
    struct Case {
        const char* name;
        glm::vec2 stick;
        float timeScale;
        float turnPerStep;     // degrees
        float forwardPerStep;  // metres
        float velocityY;
    };
    const float step = 0.02f;
    // At 45 degrees half the full turn is due, 0.9 degrees, with 0.6 of the full step, 0.06 m.
    // From 90 degrees on the turn is full and a tenth of the step is left, 0.01 m. The time scale
    // shrinks turn and walk but not VelocityY: at half scale it stays 0.5, and frozen it stays 1.
    const Case cases[] = {
        {"straight ahead", {0, 1}, 1.0f, 0.0f, HunterSpeed * step, 1.0f},
        {"45 degrees right",
         {0.70710678f, 0.70710678f},
         1.0f,
         0.5f * AngleSpeed * step,
         0.6f * HunterSpeed * step,
         0.5f},
        {"straight behind: full turn, a creep forward",
         {0, -1},
         1.0f,
         AngleSpeed * step,
         0.1f * HunterSpeed * step,
         0.0f},
        {"left", {-1, 0}, 1.0f, -AngleSpeed * step, 0.1f * HunterSpeed * step, 0.0f},
        {"half time scale",
         {0.70710678f, 0.70710678f},
         0.5f,
         0.25f * AngleSpeed * step,
         0.3f * HunterSpeed * step,
         0.5f},
        {"frozen", {0, 1}, 0.0f, 0.0f, 0.0f, 1.0f},
    };
    StartSeek();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same pose, so yaw and position read directly as one step's
        // turn and walk.
        hunter->transform().setPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
        TimeManager::Instance()->SetHunterTimeScale(c.timeScale);
        HoldStick(c.stick);
        // A release flag still set here would be taken for a punch, and the count after the loop
        // must be 0.
        joystick->ResetReleaseFlag();
        frames(1);
        float yaw = Yaw(hunter->transform());
        // Brings the yaw into the signed range of the table: the left case reads 358.2 and becomes
        // -1.8.
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_NEAR(yaw, c.turnPerStep, 1e-3f);
        // It walks along its forward axis after this step's turn.
        const glm::vec3 walked = hunter->transform().position();
        EXPECT_NEAR(glm::length(walked), c.forwardPerStep, 1e-4f);
        // The length alone would accept a step in the wrong direction; an equal projection on the
        // forward axis rules that out.
        EXPECT_NEAR(glm::dot(walked, hunter->transform().forward()), c.forwardPerStep, 1e-4f);
        EXPECT_NEAR(Velocity(AnimatorParameters::VelocityY), c.velocityY, 1e-4f);
    }
    EXPECT_EQ(punchCount, 0);
}

TEST_F(HunterInputPlayerTest, ATapPunchesOnceWithoutMoving) {
    StartSeek();
    // Down and up with no drag between them: the stick has no direction, and only the release is
    // left to act on.
    joystick->OnPointerDown({540, 400});
    joystick->OnPointerUp();
    frames(1);
    EXPECT_EQ(punchCount, 1);
    EXPECT_FALSE(joystick->ButtonRealeased());
    EXPECT_FLOAT_EQ(Velocity(AnimatorParameters::VelocityY), 0.0f);
    EXPECT_FLOAT_EQ(Velocity(AnimatorParameters::VelocityX), 0.0f);
    frames(5);
    EXPECT_EQ(punchCount, 1);
    EXPECT_NEAR(glm::length(hunter->transform().position()), 0.0f, 1e-5f);

    // While the swing runs the stick does not walk it.
    HoldStick({0, 1});
    frames(5);
    EXPECT_NEAR(glm::length(hunter->transform().position()), 0.0f, 1e-5f);
}

TEST_F(HunterInputPlayerTest, EveryResetThatReleasesTheStickPunchesOnce) {
    StartSeek();
    HoldStick({0, 1});
    // The stick is steering by now, so the release that follows ends a drag and not a tap; it
    // punches all the same.
    frames(2);
    WinStage::EventStageStart.raise();  // the joystick goes away with its flag set
    frames(1);
    EXPECT_EQ(punchCount, 1);

    HideStageBot::EventStageStart.raise();  // can no longer move: the flag is left alone
    joystick->ForceRelease();
    frames(100);
    EXPECT_EQ(punchCount, 1);
    EXPECT_TRUE(joystick->ButtonRealeased());
}

TEST_F(HunterInputPlayerTest, CleanupLetsGoOfTheRingTheMaskAndTheStick) {
    StartSeek();
    // Taken before the swap, because the Ref has to watch the mask through its destruction; it
    // reads false once the mask is gone.
    engine::Ref<CommonWallMask> mask(control->WallMask());
    hunter->SetInputMethod(std::make_unique<BlankInput<Hunter>>());
    EXPECT_FALSE(control->IsRunning());
    EXPECT_FALSE(ring->IsFollowing());
    HoldStick({0, 1});
    frames(3);
    EXPECT_FALSE(mask);
    EXPECT_NEAR(glm::length(hunter->transform().position()), 0.0f, 1e-5f);
}

// Differences wrap into the half turn either way: 350 to 10 is -340, plus 360 gives 20. An exact
// half turn comes out as +180, also from 540.
TEST(HunterHeadingTest, DeltaIsTheShortTurn) {
    const float cases[][3] = {
        {0, 180, 180}, {0, -90, -90}, {350, 10, 20}, {10, 350, -20}, {0, 540, 180}, {90, 90, 0}, {270, 0, 90},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HunterInputPlayer::HeadingDelta(c[0], c[1]), c[2]) << c[0] << " to " << c[1];
}

// A 10 x 10 m floor with its navigation mesh: the hunter's walk stops at the edge and slides along it.
TEST_F(HunterInputPlayerTest, EdgesOfTheMeshStopTheWalkAndItSlides) {
    auto& surface = engine.createObject("Navigation").addComponent<engine::NavMeshSurface>();
    engine::NavMeshBuildSource floor;
    // The box is 0.1 m thick, so a centre at -0.05 puts its top at y = 0, the height the walks
    // start from.
    floor.transform = glm::translate(glm::mat4(1.0f), {0, -0.05f, 0});
    floor.size = {10.0f, 0.1f, 10.0f};
    surface.addSource(floor);
    ASSERT_TRUE(surface.build());

    const glm::vec3 straight = HunterInputPlayer::WalkOnMesh({0, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(straight.z, 1.0f, 1e-3f);
    // The target lies 3 m past the floor's edge at z = 5; the walk has to end on the mesh,
    // somewhere between 4.3 and 5.
    const glm::vec3 stopped = HunterInputPlayer::WalkOnMesh({0, 0, 4}, {0, 0, 8});
    EXPECT_LT(stopped.z, 5.0f);
    EXPECT_GT(stopped.z, 4.3f);
    // Only the z part is blocked here: of the 2 m asked for sideways, more than 1.5 m must
    // survive.
    const glm::vec3 slid = HunterInputPlayer::WalkOnMesh({0, 0, 4}, {2, 0, 8});
    EXPECT_LT(slid.z, 5.0f);
    EXPECT_GT(slid.x, 1.5f);
    EXPECT_FLOAT_EQ(slid.y, 0.0f);
}

}  // namespace
}  // namespace hideaway
