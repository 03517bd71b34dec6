/*
 * Steers a prop with the player's joystick through its hide stage and checks what it sets up and
 * what it gives back. The fixture marks the prop as the player's and hands it a PropInputPlayer,
 * which waits for HideStagePlayer before it moves anything. From then on the stick sets heading,
 * speed, hop and hide button, until the bots' seek stage freezes the prop and undoes the setup. A
 * second fixture builds a navigation mesh before the prop exists, because the obstacle's move
 * threshold depends on that mesh.
 */
#include "game/units/input/PropInputPlayer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/Physics.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStageBot.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/input/PlayerControlWorld.h"

namespace hideaway {
namespace {

class PropInputPlayerTest : public testing::PlayerControlWorld {
protected:
    PropInputPlayerTest() {
        // Full stick at speed 5 is 5 * 0.02 = 0.1 m per physics step, the figure behind the
        // distances below.
        MakeLevel({{"propSpeed", 5.0f}, {"propJumpThreshold", 0.5f}});
        prop = &MakeParticipant({0, 0, 0});
        prop->SetIsPlayer(true);
        Prop::SetPlayerProp(prop);
        prop->SetInputMethod(std::make_unique<PropInputPlayer>(prop));
        control = prop->CurrentInputMethodAs<PropInputPlayer>();
    }

    bool Jumping() const { return prop->Animator()->getBool(AnimatorParameters::Jumping); }
    // Drops the height, so falling or settling does not count as movement. The z axis ends up in
    // the result's y.
    glm::vec2 Flat(const glm::vec3& v) const { return {v.x, v.z}; }

    Prop* prop = nullptr;
    PropInputPlayer* control = nullptr;
};

TEST_F(PropInputPlayerTest, SetsUpTheObstacleRingAndMaskAndWaitsForTheHideStage) {
    ASSERT_NE(control, nullptr);
    auto* obstacle = prop->getComponent<engine::NavMeshObstacle>();
    EXPECT_TRUE(obstacle->enabled());
    EXPECT_TRUE(obstacle->carving());
    EXPECT_FALSE(obstacle->carveOnlyStationary());
    EXPECT_FLOAT_EQ(obstacle->carvingMoveThreshold(), 0.1f);  // no navmesh here: nothing to widen it by
    EXPECT_FALSE(prop->getComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_EQ(ring->Target(), &prop->transform());
    // PropSize is a full width, so it is not doubled as a radius would be: 0.9 m would give 0.9 *
    // 0.1 + 0.02 = 0.11.
    EXPECT_FLOAT_EQ(ring->circle->transform().localScale().x,
                    PropInputPlayer::PropSize(*obstacle) * 0.1f + 0.02f);
    ASSERT_NE(control->WallMask(), nullptr);
    EXPECT_EQ(control->WallMask()->transform().parent(), &prop->transform());
    EXPECT_TRUE(control->IsRunning());

    // The stick is already held, so what keeps the prop still is the stage that has not begun.
    HoldStick({0, 1});
    frames(10);
    EXPECT_FALSE(control->CanMove());
    EXPECT_NEAR(glm::length(Flat(prop->transform().position())), 0.0f, 1e-3f);
    EXPECT_FALSE(Jumping());
}

TEST_F(PropInputPlayerTest, RunsWhereTheStickPointsScaledByThePropTimeScale) {
    struct Case {
        glm::vec2 stick;
        float timeScale;
        float yaw;
        glm::vec2 perStep;  // x and z moved per physics step
    };
    // Yaw runs from 0 to 360, so left is 270 and not -90. The third row halves the step to 0.05 m.
    // The last row stands still yet must turn and hop: both follow the stick, not the distance
    // covered.
    const Case cases[] = {
        {{0, 1}, 1.0f, 0.0f, {0, 0.1f}},
        {{1, 0}, 1.0f, 90.0f, {0.1f, 0}},
        {{0, -1}, 0.5f, 180.0f, {0, -0.05f}},
        {{-1, 0}, 0.0f, 270.0f, {0, 0}},
    };
    HideStagePlayer::EventStageStart.raise();
    EXPECT_TRUE(control->CanMove());
    EXPECT_TRUE(JoystickShown());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stick.x << ", " << c.stick.y << " at " << c.timeScale);
        TimeManager::Instance()->SetPropTimeScale(c.timeScale);
        HoldStick(c.stick);
        // A move asked for in one step lands in the next, so this frame lets the previous case's
        // last move pass before the start is taken.
        frames(1);
        const glm::vec2 start = Flat(prop->transform().position());
        frames(10);
        const glm::vec2 moved = Flat(prop->transform().position()) - start;
        // Ten steps at full scale make 1 m; the tolerance is a fifth of one such step.
        EXPECT_NEAR(moved.x, c.perStep.x * 10, 0.02f);
        EXPECT_NEAR(moved.y, c.perStep.y * 10, 0.02f);
        EXPECT_NEAR(Yaw(prop->transform()), c.yaw, 0.5f);
        EXPECT_TRUE(Jumping());
    }
}

TEST_F(PropInputPlayerTest, TheHideStageStartsTheSeeThroughCheck) {
    // A straight line from the camera at (0, 8, -8) to the origin is 2.9 m high at z = -2.9, the
    // wall's face towards the prop, and so passes just under its 3 m top.
    MakeWall({0, 1.5f, -3}, {6, 3, 0.2f});  // between the camera and the prop
    frames(3);
    // The wall already stands in the way here, but the check must not report it before the stage
    // starts.
    EXPECT_FALSE(control->WallMask()->WallsBlocking());
    HideStagePlayer::EventStageStart.raise();
    frames(3);
    EXPECT_TRUE(control->WallMask()->WallsBlocking());
}

TEST_F(PropInputPlayerTest, JustOutsideTheDeadZoneItTurnsButBarelyMovesAndDoesNotHop) {
    HideStagePlayer::EventStageStart.raise();
    HoldStick({0.21f, 0});  // dead zone 0.2: a mapped length of 0.21 x 0.0125
    frames(1);
    // The heading uses the stick's direction alone: a tiny push turns the prop all the way to 90
    // degrees.
    EXPECT_NEAR(Yaw(prop->transform()), 90.0f, 0.5f);
    EXPECT_FALSE(Jumping());
    EXPECT_FALSE(hideButton->Button()->activeSelf());
    const float before = prop->transform().position().x;
    frames(10);
    // The factor 0.0125 is (0.21 - 0.2) / (1 - 0.2). Each step covers 0.21 * 0.0125 * 5 * 0.02 =
    // 0.0002625 m, ten of them about 2.6 mm.
    EXPECT_NEAR(prop->transform().position().x - before, 10 * 0.21f * 0.0125f * 5.0f * 0.02f, 1e-4f);

    ReleaseStick();
    frames(1);
    EXPECT_TRUE(hideButton->Button()->activeSelf());  // the stick rests: the player may end the hide stage
    EXPECT_FALSE(Jumping());
}

TEST_F(PropInputPlayerTest, TheBotsSeekStageFreezesThePropAndCleansUp) {
    HideStagePlayer::EventStageStart.raise();
    // The test does not let go of the stick before the seek stage, so the stop has to come from
    // the stage event.
    HoldStick({0, 1});
    frames(5);
    ASSERT_TRUE(Jumping());
    // Taken while the control still has its mask, to see later that the object itself is
    // destroyed.
    engine::Ref<CommonWallMask> mask(control->WallMask());

    SeekStageBot::EventStageStart.raise();
    EXPECT_EQ(prop->CurrentInputMethodAs<PropInputPlayer>(), nullptr);  // the prop went blank
    EXPECT_FALSE(control->CanMove());
    EXPECT_FALSE(control->IsRunning());
    EXPECT_FALSE(JoystickShown());
    EXPECT_FALSE(Jumping());
    EXPECT_FALSE(ring->IsFollowing());
    EXPECT_FALSE(hideButton->Button()->activeSelf());
    auto* obstacle = prop->getComponent<engine::NavMeshObstacle>();
    EXPECT_TRUE(obstacle->enabled());
    // The obstacle stays on but no longer cuts a hole in the mesh, unlike during the hide stage.
    EXPECT_FALSE(obstacle->carving());
    EXPECT_FLOAT_EQ(obstacle->carvingMoveThreshold(), 0.1f);  // the pooled prop's own again

    frames(1);  // the move asked for in the last hide step still lands
    const glm::vec3 at = prop->transform().position();
    frames(10);
    EXPECT_NEAR(glm::length(Flat(prop->transform().position() - at)), 0.0f, 1e-3f);
    EXPECT_FALSE(mask);  // detached: destroyed with the frame
}

// On a level's navmesh the hole is cut again once the prop has moved an agent's radius: the hole, an
// agent's radius wider than the prop all round, still holds the whole prop. Cleanup gives the old value back.
class PropInputPlayerOnNavmeshTest : public testing::PlayerControlWorld {};

TEST_F(PropInputPlayerOnNavmeshTest, TheHoleFollowsByAnAgentsRadius) {
    MakeLevel({{"propSpeed", 5.0f}});
    auto& surface = engine.createObject("Navmesh").addComponent<engine::NavMeshSurface>();
    // Has to be set before build, and differs from the 0.1 seen without a mesh, so the threshold
    // below can only match if it was taken from here.
    surface.settings().agentRadius = 0.45f;
    engine::NavMeshBuildSource floor;
    floor.transform = glm::translate(glm::mat4(1.0f), {0.0f, -0.05f, 0.0f});
    floor.size = {20.0f, 0.1f, 20.0f};
    surface.addSource(floor);
    ASSERT_TRUE(surface.build());
    Prop& prop = MakeParticipant({0, 0, 0});
    prop.SetIsPlayer(true);
    Prop::SetPlayerProp(&prop);
    auto* obstacle = prop.getComponent<engine::NavMeshObstacle>();
    // Read before the input method is set, since that overwrites it.
    const float own = obstacle->carvingMoveThreshold();
    prop.SetInputMethod(std::make_unique<PropInputPlayer>(&prop));
    EXPECT_FLOAT_EQ(obstacle->carvingMoveThreshold(), 0.45f);
    SeekStageBot::EventStageStart.raise();
    EXPECT_FLOAT_EQ(obstacle->carvingMoveThreshold(), own);
}

// A box counts by the wider of its two ground sides, 0.9 over 0.4, and its height of 2 is ignored.
// A capsule counts by its diameter, 2 * 0.3 = 0.6.
TEST(PropInputPlayerSizeTest, WidthOfTheObstacle) {
    engine::Engine engine;
    auto& obstacle = engine.createObject("Prop").addComponent<engine::NavMeshObstacle>();
    obstacle.setShape(engine::NavMeshObstacle::Shape::Box);
    obstacle.setSize({0.4f, 2.0f, 0.9f});
    EXPECT_FLOAT_EQ(PropInputPlayer::PropSize(obstacle), 0.9f);
    obstacle.setShape(engine::NavMeshObstacle::Shape::Capsule);
    obstacle.setRadius(0.3f);
    EXPECT_FLOAT_EQ(PropInputPlayer::PropSize(obstacle), 0.6f);
}

}  // namespace
}  // namespace hideaway
