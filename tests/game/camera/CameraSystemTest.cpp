/*
 * Checks how a level's camera group becomes a set of virtual cameras, one of which is active at a
 * time. AttachToLevel reads the children of the level's "Cameras" object, and ActivateCamera then
 * switches between them by type and hands over the follow and look-at targets. The tests look at
 * both sides of this: what the system reports as current, and which camera objects are switched on
 * in the scene. The system attached last is the one that Current returns.
 */
#include "game/camera/CameraSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/camera/CameraWorld.h"

namespace hideaway {
namespace {

class CameraSystemTest : public testing::CameraWorld {
protected:
    CameraSystemTest() : root(MakeLevelRoot()), system(CameraSystem::AttachToLevel(root)) {}

    // Counts the children's own active flags straight from the scene, independently of what the
    // system reports. It relies on the level having a "Cameras" child.
    int ActiveCameraObjects() const {
        int count = 0;
        for (const engine::Transform* child : root.transform().find("Cameras")->children()) {
            if (child->gameObject().activeSelf()) ++count;
        }
        return count;
    }

    // Must stay declared before system: members are initialised in this order, and system is made
    // from root.
    engine::GameObject& root;
    CameraSystem* system;
};

TEST_F(CameraSystemTest, StartsWithOnlyTheDefaultCameraActive) {
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CameraSystem::Current(), system);
    ASSERT_NE(system->CurrentCamera(), nullptr);
    EXPECT_EQ(system->CurrentCamera()->CameraType(), VirtualCameraType::Default);
    EXPECT_EQ(ActiveCameraObjects(), 1);
    for (VirtualCameraType type :
         {VirtualCameraType::Default, VirtualCameraType::ThirdPerson, VirtualCameraType::FirstPerson,
          VirtualCameraType::RollStage, VirtualCameraType::ThirdPersonHunterFollow}) {
        EXPECT_NE(system->GetVirtualCamera(type), nullptr) << ToString(type);
    }
    // The placement's offset replaces the type's own.
    ExpectNear(system->GetVirtualCamera(VirtualCameraType::ThirdPersonHunterFollow)->framing.followOffset,
               {0, 8, -7});
}

TEST_F(CameraSystemTest, ActivationTargets) {
    // The first two targets are passed to ActivateCamera, the last two are what the camera must
    // hold afterwards; null stands for no target.
    struct Case {
        const char* name;
        VirtualCameraType type;
        engine::Transform* follow;
        engine::Transform* lookAt;
        engine::Transform* expectedFollow;
        engine::Transform* expectedLookAt;
    };
    // Run in order: each case starts from the state the one before left.
    const Case cases[] = {
        {"look-at defaults to the follow target", VirtualCameraType::ThirdPerson, &player, nullptr, &player,
         &player},
        {"both given", VirtualCameraType::ThirdPersonHunterFollow, &player, &hunter, &player, &hunter},
        {"no follow keeps the targets", VirtualCameraType::ThirdPerson, nullptr, &hunter, &player, &player},
        {"no targets at all on a fixed view", VirtualCameraType::RollStage, nullptr, nullptr, nullptr,
         nullptr},
    };
    // The third case returns to the ThirdPerson camera of the first. With no follow target given,
    // its hunter look-at is ignored and the player stays in both places. Reordering the cases
    // would change what that camera remembers. RollStage has had no targets before the last case,
    // so there it has none to keep.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system->ActivateCamera(c.type, c.follow, c.lookAt);
        ASSERT_EQ(system->CurrentCamera()->CameraType(), c.type);
        EXPECT_EQ(system->CurrentVirtualCamera(), system->GetVirtualCamera(c.type));
        EXPECT_EQ(system->CurrentVirtualCamera()->Follow(), c.expectedFollow);
        EXPECT_EQ(system->CurrentVirtualCamera()->LookAt(), c.expectedLookAt);
        EXPECT_TRUE(system->CurrentCamera()->gameObject().activeSelf());
        // Shows that each switch also turned the previous camera's object off.
        EXPECT_EQ(ActiveCameraObjects(), 1);
    }
}

TEST_F(CameraSystemTest, ActivatingTheCurrentTypeAgainRestartsTheSameCamera) {
    system->ActivateCamera(VirtualCameraType::ThirdPerson, &player);
    const VirtualCamera* camera = system->CurrentVirtualCamera();
    // Current camera and active count look the same before and after a repeat, so the sequence
    // number is what shows that a second activation took place.
    const uint64_t before = camera->ActivationSequence();
    system->ActivateCamera(VirtualCameraType::ThirdPerson, &player);
    EXPECT_EQ(system->CurrentVirtualCamera(), camera);
    EXPECT_GT(camera->ActivationSequence(), before);  // its object went off and on again
    EXPECT_EQ(ActiveCameraObjects(), 1);
}

TEST_F(CameraSystemTest, AMissingTypeKeepsTheCurrentView) {
    engine::Transform* thirdPerson = root.transform().find("Cameras")->find("ThirdPerson");
    ASSERT_NE(thirdPerson, nullptr);
    // Destroyed at once, so the system already has to do without this camera in the call below.
    engine.destroyImmediate(thirdPerson->gameObject());

    engine::LogCapture log;
    system->ActivateCamera(VirtualCameraType::ThirdPerson, &player);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    // The failed request must leave the old camera both current and switched on, or there would be
    // no view at all.
    EXPECT_EQ(system->CurrentCamera()->CameraType(), VirtualCameraType::Default);
    EXPECT_TRUE(system->CurrentCamera()->gameObject().activeSelf());
}

TEST_F(CameraSystemTest, TheLatestLevelsSystemIsCurrent) {
    // The first level still exists here, so Current has to choose between two systems.
    engine::GameObject& second = MakeLevelRoot("Second Level");
    CameraSystem* next = CameraSystem::AttachToLevel(second);
    EXPECT_EQ(CameraSystem::Current(), next);
    EXPECT_NE(next, system);
}

TEST(CameraSystemBadLevelsTest, DuplicateUnknownAndMissingCamerasAreReported) {
    engine::Engine engine;
    // Opened before the level is attached, since the reports are made during AttachToLevel.
    engine::LogCapture log;
    engine::GameObject& root = engine.createObject("Odd Level");
    engine::GameObject& group = engine.createObject("Cameras", &root.transform());
    // The two Default entries have different offsets so that the test can tell which one was used:
    // the first, (0, 5, -5), is kept and the second is reported. "Sideways" matches no camera
    // type.
    testing::AddOffset(group, "Default", {0, 5, -5});
    testing::AddOffset(group, "Default", {0, 9, -9});
    testing::AddOffset(group, "Sideways", {5, 0, 0});
    CameraSystem* system = CameraSystem::AttachToLevel(root);
    // Bad entries are reported but do not stop the level from getting its system.
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(log.contains("second Default"));
    EXPECT_TRUE(log.contains("\"Sideways\""));
    EXPECT_EQ(system->GetVirtualCamera(VirtualCameraType::Default)->framing.followOffset,
              glm::vec3(0, 5, -5));

    // This level has no "Cameras" child, so it gets no system, and the message gives the level's
    // name.
    engine::GameObject& bare = engine.createObject("Bare Level");
    EXPECT_EQ(CameraSystem::AttachToLevel(bare), nullptr);
    EXPECT_TRUE(log.contains("Bare Level"));
}

}  // namespace
}  // namespace hideaway
