/*
 * Checks how the brain on the main camera picks a live virtual camera, blends to it and projects
 * world points to the screen. CameraSystem switches virtual cameras on and gives them targets, and
 * the brain takes over the chosen camera's pose as frames run. Most tests therefore activate a
 * camera, tick frames and read the brain's transform. The player and hunter serve as targets, and
 * the fixture places them apart so that their views differ.
 */
#include "game/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/camera/CameraWorld.h"

namespace hideaway {
namespace {

class CameraBrainTest : public testing::CameraWorld {
protected:
    CameraBrainTest() {
        system = CameraSystem::AttachToLevel(MakeLevelRoot());
        brain = &engine.createObject("Main Camera").addComponent<CameraBrain>();
        player.setPosition({3, 0, 2});
        hunter.setPosition({-4, 0, 5});
        // Snap the follow cameras, so that a switch blends between two steady poses.
        for (VirtualCameraType type :
             {VirtualCameraType::ThirdPerson, VirtualCameraType::ThirdPersonHunterFollow}) {
            // Without damping a follow camera reaches its pose within a frame, so expected
            // positions can be written down exactly.
            system->GetVirtualCamera(type)->framing.positionDamping = 0.0f;
            system->GetVirtualCamera(type)->framing.rotationDamping = 0.0f;
        }
    }

    CameraSystem* system = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TakesTheFirstLiveCameraWithoutABlend) {
    frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), system->GetVirtualCamera(VirtualCameraType::Default));
    EXPECT_FALSE(brain->IsBlending());
    // The camera stands at (0, 14, -12), and adding its direction (0, -14, 12) leads to the
    // origin, so it looks at the middle of the level.
    ExpectNear(brain->transform().position(), {0, 14, -12});
    ExpectNear(brain->transform().forward(), glm::normalize(glm::vec3(0, -14, 12)));
}

TEST_F(CameraBrainTest, BlendsToANewCameraAndReachesIt) {
    frames(1);
    const glm::vec3 from = brain->transform().position();
    system->ActivateCamera(VirtualCameraType::ThirdPerson, &player);
    // The player is at (3, 0, 2), so the blend must end at (3, 7, -4).
    const glm::vec3 to = player.position() + glm::vec3(0, 7, -6);

    frames(1);
    EXPECT_TRUE(brain->IsBlending());
    // The cast rounds down, so half may be a frame short. One frame has already run, hence half -
    // 1 to reach the middle; the half + 2 below make 2 * half + 2 in all, enough to pass the end
    // of the blend despite the rounding.
    const int half = static_cast<int>(brain->blendTime / 2 / Frame);
    frames(half - 1);
    const glm::vec3 midway = brain->transform().position();
    // Asks just that the view has left one end and not reached the other, so the test does not
    // depend on the shape of the easing.
    EXPECT_GT(glm::length(midway - from), 0.2f);
    EXPECT_GT(glm::length(midway - to), 0.2f);

    frames(half + 2);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(brain->transform().position(), to);
    // The camera aims half a metre above the player's position; the direction works out as (0,
    // -6.5, 6).
    const glm::vec3 aim = player.position() + glm::vec3(0, 0.5f, 0) - to;
    ExpectNear(brain->transform().forward(), glm::normalize(aim));
}

TEST_F(CameraBrainTest, ASwitchDuringABlendCarriesOnFromWhereTheViewIs) {
    frames(1);
    system->ActivateCamera(VirtualCameraType::ThirdPerson, &player);
    frames(10);
    ASSERT_TRUE(brain->IsBlending());
    system->ActivateCamera(VirtualCameraType::ThirdPersonHunterFollow, &hunter);
    // Taken after the switch but before the next frame, so the first step measured is the one
    // where a jump would show.
    glm::vec3 last = brain->transform().position();
    float largestStep = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        largestStep = std::max(largestStep, glm::length(brain->transform().position() - last));
        last = brain->transform().position();
    }
    // About 16 m to cover in 0.6 s of eased blend: no frame may jump a large part of it.
    EXPECT_LT(largestStep, 1.2f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(last, hunter.position() + glm::vec3(0, 8, -7));
}

TEST_F(CameraBrainTest, FollowViewsKeepTheirTargetInTheMiddleOfTheScreen) {
    const glm::vec2 screen{1080, 1920};
    for (VirtualCameraType type :
         {VirtualCameraType::ThirdPerson, VirtualCameraType::ThirdPersonHunterFollow}) {
        SCOPED_TRACE(ToString(type));
        system->GetVirtualCamera(type)->framing = DefaultFraming(type);  // damped, as the game runs them
        system->ActivateCamera(type, &player);
        // The player walks for 90 frames, 4.5 along x and 2.7 along z in total. The 60 frames that
        // follow, with the player at rest, let the damped camera catch up before the picture is
        // measured.
        for (int i = 0; i < 90; ++i) {
            player.setPosition(player.position() + glm::vec3(0.05f, 0.0f, 0.03f));
            frames(1);
        }
        frames(60);
        // Projects the point the camera aims at, half a metre above the player's position; the
        // position itself would appear below the centre.
        const glm::vec3 s = brain->WorldToScreenPoint(player.position() + glm::vec3(0, 0.5f, 0), screen);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_NEAR(s.x, screen.x * 0.5f, 5.0f);
        EXPECT_NEAR(s.y, screen.y * 0.5f, 5.0f);
        EXPECT_GT(brain->transform().position().y, player.position().y + 3.0f);  // from above
    }
}

TEST_F(CameraBrainTest, FollowsAndLooksAtSeparateTargets) {
    system->ActivateCamera(VirtualCameraType::ThirdPersonHunterFollow, &player, &hunter);
    frames(1);
    // Moves the followed target alone. One frame later the camera is at (6, 8, -8), while its
    // direction still leads to the hunter.
    player.setPosition({6, 0, -1});
    frames(1);
    const glm::vec3 at = brain->ActiveVirtualCamera()->CurrentState().position;
    ExpectNear(at, glm::vec3(6, 0, -1) + glm::vec3(0, 8, -7));
    ExpectNear(brain->ActiveVirtualCamera()->transform().forward(),
               glm::normalize(hunter.position() + glm::vec3(0, 0.5f, 0) - at));
}

TEST_F(CameraBrainTest, FirstPersonRidesWithTheTarget) {
    // A turn of 90 degrees about y takes forward from +z to +x, which is the direction expected
    // below. No frame is ticked: activation alone has to place the camera.
    player.setRotation(engine::eulerToQuat({0, 90, 0}));
    system->ActivateCamera(VirtualCameraType::FirstPerson, &player);
    const VirtualCamera* camera = system->CurrentVirtualCamera();
    ExpectNear(camera->CurrentState().position, player.position() + glm::vec3(0, 1.6f, 0));
    ExpectNear(camera->transform().forward(), {1, 0, 0});
}

TEST_F(CameraBrainTest, HigherPriorityBeatsTheNewerCamera) {
    VirtualCamera* overview = system->GetVirtualCamera(VirtualCameraType::Default);
    VirtualCamera* roll = system->GetVirtualCamera(VirtualCameraType::RollStage);
    overview->priority = 20;
    // Switched on directly and not through ActivateCamera, which would leave one camera active.
    // Here both must be live to compete.
    roll->gameObject().setActive(true);  // newer, but of the usual priority
    frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), overview);
    // Without its higher priority the overview loses to the camera that was activated later.
    overview->priority = 10;
    frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), roll);
}

TEST_F(CameraBrainTest, ProjectsWorldPointsOntoTheScreen) {
    frames(1);
    const glm::vec2 screen{1080, 1920};
    // A point on the view axis lands at the centre of the screen, and z is its distance ahead,
    // here 10. The checks below fix the axes: x grows to the right, y grows upwards, and a point
    // behind the camera has a negative z.
    const glm::vec3 ahead = brain->transform().position() + brain->transform().forward() * 10.0f;
    const glm::vec3 centre = brain->WorldToScreenPoint(ahead, screen);
    EXPECT_NEAR(centre.x, 540.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
    EXPECT_GT(brain->WorldToScreenPoint(ahead + brain->transform().right(), screen).x, 540.0f);
    EXPECT_GT(brain->WorldToScreenPoint(ahead + brain->transform().up(), screen).y, 960.0f);
    EXPECT_LT(
        brain->WorldToScreenPoint(brain->transform().position() - brain->transform().forward(), screen).z,
        0.0f);
}

}  // namespace
}  // namespace hideaway
