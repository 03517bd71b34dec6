// The two controls of a tails unit: the player's stick and the bot's chase and flight.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/TailsPlayer.h"
#include "game/units/input/BrainWorld.h"
#include "game/units/input/PlayerControlWorld.h"
#include "game/units/input/TailsPlayerInput.h"
#include "game/units/input/TailsPlayerInputAI.h"

namespace hideaway {
namespace {

constexpr float Speed = 5.0f;
constexpr float AngleSpeed = 90.0f;

TailsPlayer& MakeTailsPlayer(engine::Engine& engine, const glm::vec3& position) {
    engine::GameObject& object =
        engine.instantiate(CharacterTemplates::MakeTailsPlayerPrefab(CharacterSkin{"BOY", {}, "cap"}));
    object.transform().setPosition(position);
    engine::Physics::syncTransforms();
    return *object.getComponent<TailsPlayer>();
}

class TailsPlayerInputTest : public testing::PlayerControlWorld {
protected:
    TailsPlayerInputTest() {
        MakeLevel({{"hunterSpeed", Speed}, {"hunterAngleSpeed", AngleSpeed}});
        player = &MakeTailsPlayer(engine, glm::vec3(0.0f));
        player->SetInputMethod(std::make_unique<TailsPlayerInput>(player));
    }

    TailsPlayer* player = nullptr;
};

// The arena's walls must not hide the player's unit: its control hangs a wall mask on it, and takes it off
// again.
TEST_F(TailsPlayerInputTest, TheControlHangsAWallMaskOnTheUnitUntilItIsReplaced) {
    const auto* control = player->CurrentInputMethodAs<TailsPlayerInput>();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->WallMask(), nullptr);
    EXPECT_EQ(control->WallMask()->transform().parent(), &player->transform());
    const engine::Ref<CommonWallMask> mask(control->WallMask());
    player->SetInputMethod(std::make_unique<BlankInput<TailsPlayer>>());
    frames(1);
    EXPECT_TRUE(!mask || mask->transform().parent() != &player->transform())
        << "the mask left with the control";
}

TEST_F(TailsPlayerInputTest, TheStickTurnsTheUnitAndRunsItAsItFacesIt) {
    const float step = Step;
    const struct {
        const char* name;
        glm::vec2 stick;
        float turnPerStep;  // degrees
        float speedShare;   // of the full speed, for a stick pushed all the way
    } cases[] = {
        {"straight ahead", {0, 1}, 0.0f, 1.0f},
        {"straight behind, half pushed: full turn, a tenth of the speed",
         {0, -0.5f},
         AngleSpeed * step,
         0.1f},
        {"left: full turn the other way", {-1, 0}, -AngleSpeed * step, 0.1f},
    };
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(ring->Target(), &player->transform());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the finger off, the last case's move lands; then the unit starts afresh at the origin.
        ReleaseStick();
        frames(2);
        player->transform().setPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        frames(1);
        HoldStick(c.stick);
        // The run scales with how far the stick is pushed past its dead zone.
        const float pushed = glm::length(joystick->MappedDirection());
        ASSERT_GT(pushed, 0.0f);
        frames(1);  // the step turns the unit and asks its body to move
        float yaw = Yaw(player->transform());
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_NEAR(yaw, c.turnPerStep, 1e-3f);
        const glm::vec3 forward = player->transform().forward();
        frames(1);  // the body gets there at the next physics step
        const glm::vec3 ran = player->Position();
        EXPECT_NEAR(glm::dot(ran, forward), c.speedShare * pushed * Speed * step, 1e-4f);
    }
}

TEST_F(TailsPlayerInputTest, AStunnedUnitIgnoresTheStick) {
    player->StartStunRoutine(5.0f);
    const glm::vec3 before = player->Position();
    HoldStick({0, 1});
    frames(10);
    EXPECT_NEAR(glm::distance(player->Position(), before), 0.0f, 1e-4f);
    EXPECT_EQ(player->Animator()->getFloat(AnimatorParameters::VelocityY), 0.0f);
}

class TailsPlayerInputAITest : public testing::BrainWorld {
protected:
    TailsPlayerInputAITest() { MakeLevel(Balance({{"hunterSpeed", Speed}}), {}); }

    TailsPlayer& Bot(const glm::vec3& position, bool withTail) {
        TailsPlayer& bot = MakeTailsPlayer(engine, position);
        bot.SetTeam(withTail);
        bot.SetInputMethod(std::make_unique<TailsPlayerInputAI>(&bot));
        return bot;
    }
};

TEST_F(TailsPlayerInputAITest, AChaserRunsAtItsCarrierAndACarrierRunsAway) {
    TailsPlayer& carrier = Bot({0, 0, 0}, true);
    TailsPlayer& chaser = Bot({0, 0, -4}, false);
    const std::vector<TailsPlayer*> carriers{&carrier}, chasers{&chaser};
    chaser.RefreshTarget(carriers);
    carrier.RefreshEnemy(chasers);
    Frames(30);
    // Half a second: the chaser came closer to where the carrier started, the carrier went on ahead of it.
    EXPECT_LT(glm::distance(chaser.Position(), glm::vec3(0, 0, 0)), 3.0f);
    EXPECT_GT(carrier.Position().z, 1.0f);
    EXPECT_TRUE(carrier.CurrentInputMethodAs<TailsPlayerInputAI>()->IsFleeing());
    EXPECT_GT(chaser.Animator()->getFloat(AnimatorParameters::VelocityY), 1.0f);
}

TEST_F(TailsPlayerInputAITest, AStunnedBotStandsWhereItIsWithASpeedOfZero) {
    TailsPlayer& carrier = Bot({0, 0, 8}, true);
    TailsPlayer& chaser = Bot({0, 0, 0}, false);
    chaser.RefreshTarget(std::vector<TailsPlayer*>{&carrier});
    Frames(10);
    chaser.StartStunRoutine(5.0f);
    Frames(3);
    const glm::vec3 at = chaser.Position();
    Frames(30);
    EXPECT_NEAR(glm::distance(chaser.Position(), at), 0.0f, 0.05f);
    EXPECT_EQ(chaser.Animator()->getFloat(AnimatorParameters::VelocityY), 0.0f);
}

TEST_F(TailsPlayerInputAITest, ACorneredCarrierStepsAsideToTheOpenSideAndRunsAgain) {
    // The floor ends at x = 15: of the two side steps from near that edge, the one inland is on the mesh.
    const glm::vec3 inland(12.0f, 0.0f, 0.0f), beyond(18.0f, 0.0f, 0.0f);
    const glm::vec3 chosen = TailsPlayerInputAI::SideStepGoal(beyond, inland);
    EXPECT_NEAR(glm::distance(chosen, inland), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(TailsPlayerInputAI::SideStepGoal(inland, beyond), inland), 0.0f, 0.1f);
    // A flight heads for the mesh's edge straight away from the enemy.
    const glm::vec3 goal = TailsPlayerInputAI::FlightGoal({0, 0, 0}, {0, 0, -2}, 60.0f);
    EXPECT_NEAR(goal.z, 15.0f, 0.5f);
    EXPECT_NEAR(goal.x, 0.0f, 0.1f);

    TailsPlayer& carrier = Bot({0, 0, 10}, true);
    TailsPlayer& chaser = Bot({0, 0, 4}, false);
    carrier.RefreshEnemy(std::vector<TailsPlayer*>{&chaser});
    const auto* brain = carrier.CurrentInputMethodAs<TailsPlayerInputAI>();
    chaser.SetInputMethod(std::make_unique<BlankInput<TailsPlayer>>());  // the enemy stands still
    bool sideStepped = false, ranAgain = false;
    for (int i = 0; i < 600 && !ranAgain; ++i) {
        Frames(1);
        if (brain->SideStepDue()) sideStepped = true;
        if (sideStepped && !brain->IsFleeing()) ranAgain = true;
    }
    EXPECT_TRUE(sideStepped);
    EXPECT_TRUE(ranAgain);
    // The edge stopped the run; the side step went along it.
    EXPECT_GT(carrier.Position().z, 13.5f);
    EXPECT_GT(std::abs(carrier.Position().x), 2.0f);
}

}  // namespace
}  // namespace hideaway
