/*
 * Checks the maths that places a camera so a whole group of characters fits the screen, then the
 * same result through the running camera system. The pure tests build points with Circle, ask
 * FrameGroup or FrameGroupWithin for a view, and project the points back with OnScreen, which is
 * independent of the framing code. The last test sets up a level with a spawner and reads pixel
 * positions from CameraBrain instead.
 */
#include "game/camera/GroupFraming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "game/camera/CameraBrain.h"
#include "game/camera/CameraWorld.h"
#include "game/levels/SpawnerLayout.h"

namespace hideaway {
namespace {

// Six standing characters on a circle, feet and heads.
std::vector<glm::vec3> Circle(glm::vec3 centre, float radius, float height) {
    std::vector<glm::vec3> points;
    // Angle 0 lies on +Z and grows towards +X in steps of 60 degrees; each step adds a foot and a
    // head point, so 12 points come back.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        const glm::vec3 at = centre + radius * glm::vec3(std::sin(a), 0.0f, std::cos(a));
        points.push_back(at);
        points.push_back(at + glm::vec3(0.0f, height, 0.0f));
    }
    return points;
}

// Where a point lands on the screen, as -1..1 on each axis, and its depth.
glm::vec3 OnScreen(const GroupView& view, const glm::vec3& point, const GroupFramingSettings& s) {
    // Undoing the camera's position and rotation puts the point in camera space, where +Z is the
    // depth in front of the lens.
    const glm::vec3 local = glm::inverse(view.rotation) * (point - view.position);
    // The field of view is vertical and in degrees. At depth z the top edge is z * tanY above the
    // axis, so a point at that height projects to y = 1, and the side edge is further out or in by
    // the aspect.
    const float tanY = std::tan(glm::radians(s.fieldOfView) * 0.5f);
    return {local.x / (local.z * tanY * s.aspect), local.y / (local.z * tanY), local.z};
}

TEST(GroupFramingTest, EveryPointIsOnScreenInsideTheMarginAndTheFitIsTight) {
    const GroupFramingSettings settings;
    struct Case {
        const char* name;
        glm::vec3 heading;
        float pitch;
    };
    const Case cases[] = {
        {"from the south, steep", {0, 0, 1}, 60.0f},
        {"from the north, shallow", {0, 0, -1}, 35.0f},
        {"from the side", {1, 0, 0.3f}, 50.0f},
        {"no heading falls back to +Z", {0, 0, 0}, 50.0f},
    };
    const std::vector<glm::vec3> points = Circle({3, 0, -4}, 2.5f, 1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GroupView view = FrameGroup(points, c.heading, c.pitch, settings);
        float widest = 0.0f;
        for (const glm::vec3& p : points) {
            const glm::vec3 s = OnScreen(view, p, settings);
            // Checked on its own because a point behind the camera can still divide down to a
            // value within -1..1.
            EXPECT_GT(s.z, 0.0f);
            EXPECT_LE(std::abs(s.x), 1.0f - settings.margin + 1e-3f);
            EXPECT_LE(std::abs(s.y), 1.0f - settings.margin + 1e-3f);
            // The largest value over both axes is kept, since a tight fit needs just one axis to
            // reach the margin; which one depends on the aspect and the pitch.
            widest = std::max({widest, std::abs(s.x), std::abs(s.y)});
        }
        EXPECT_GT(widest, 1.0f - settings.margin - 0.15f);  // not needlessly far
        const glm::vec3 forward = view.rotation * glm::vec3(0, 0, 1);
        // The forward vector has unit length, so its downward part is the sine of the pitch: at 60
        // degrees forward.y is about -0.866.
        EXPECT_NEAR(std::asin(-forward.y), glm::radians(c.pitch), 1e-3f);
        // A zero heading would make the dot product 0 whatever the view does, so that case is
        // checked against +Z instead.
        if (glm::length(c.heading) > 0.0f) {
            EXPECT_GT(glm::dot(glm::vec2(forward.x, forward.z), glm::vec2(c.heading.x, c.heading.z)), 0.0f);
        } else {
            EXPECT_GT(forward.z, 0.0f);
        }
    }
}

TEST(GroupFramingTest, WithinARoomThePitchSteepensUntilTheCameraFits) {
    const std::vector<glm::vec3> points = Circle({0, 0, 0}, 2.5f, 1.5f);
    const GroupFramingSettings settings;
    // With 100 units behind the group the flattest allowed pitch already fits, so nothing is
    // steepened.
    const GroupView roomy = FrameGroupWithin(points, {0, 0, 1}, 100.0f, settings);
    EXPECT_FLOAT_EQ(roomy.pitch, settings.minPitch);
    const GroupView tight = FrameGroupWithin(points, {0, 0, 1}, 4.5f, settings);
    EXPECT_GT(tight.pitch, settings.minPitch);
    EXPECT_LE(tight.back, 4.5f);
    // One degree flatter would need more room than 4.5, which shows the search stopped at about
    // the first pitch that fits and did not jump to a steep one.
    EXPECT_GT(FrameGroup(points, {0, 0, 1}, tight.pitch - 1.0f, settings).back, 4.5f);
    // No pitch fits into 0.1, so the steepest allowed one is returned rather than a failure.
    const GroupView none = FrameGroupWithin(points, {0, 0, 1}, 0.1f, settings);
    EXPECT_FLOAT_EQ(none.pitch, settings.maxPitch);
}

TEST(GroupFramingTest, UnusablePointsAreLeftOut) {
    std::vector<glm::vec3> points = Circle({0, 0, 0}, 2.0f, 1.5f);
    // The baseline from usable points alone; adding the bad ones must not move the camera away
    // from it.
    const GroupView clean = FrameGroup(points, {0, 0, 1}, 50.0f);
    points.push_back(glm::vec3(std::numeric_limits<float>::quiet_NaN()));
    points.push_back(glm::vec3(std::numeric_limits<float>::infinity(), 0, 0));
    const GroupView view = FrameGroup(points, {0, 0, 1}, 50.0f);
    EXPECT_NEAR(glm::length(view.position - clean.position), 0.0f, 1e-4f);
    const GroupView empty = FrameGroup({}, {0, 0, 1}, 50.0f);
    // One check covers the three axes, because a NaN or infinity in any of them carries into the
    // sum.
    EXPECT_TRUE(std::isfinite(empty.position.x + empty.position.y + empty.position.z));
}

class RollViewTest : public testing::CameraWorld {};

TEST_F(RollViewTest, TheRollCameraHoldsTheWholeCircleWithItsNames) {
    engine::GameObject& root = MakeLevelRoot();
    engine::GameObject& spawner = engine.createObject("Characters Spawner", &root.transform());
    // The circle is centred away from the level's origin, which the RollStage placement looks at,
    // so the view has to follow the spawner.
    spawner.transform().setLocalPosition({0, 0, -4.5f});
    spawner.addComponent<SpawnerLayout>();
    std::vector<glm::vec3> heads;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& point =
            engine.createObject("Spawn Point " + std::to_string(i), &spawner.transform());
        const float a = glm::radians(60.0f * static_cast<float>(i));
        point.transform().setLocalPosition({2.5f * std::sin(a), 0.0f, 2.5f * std::cos(a)});
        // Spawn points are children of the spawner, so the world position is read after the local
        // one is set; 1.5 above it is the head.
        heads.push_back(point.transform().position() + glm::vec3(0, 1.5f, 0));
    }
    CameraSystem* system = CameraSystem::AttachToLevel(root);
    auto& brain = engine.createObject("Main Camera").addComponent<CameraBrain>();
    // Without a blend the brain is at the roll view after a couple of frames, not part of the way
    // there.
    brain.blendTime = 0.0f;
    system->ActivateCamera(VirtualCameraType::RollStage);
    frames(2);
    // A portrait screen, 0.5625 as wide as it is high, leaves little room at the sides of the
    // circle.
    const glm::vec2 screen{1080, 1920};
    for (const glm::vec3& head : heads) {
        for (const glm::vec3& p : {head, head - glm::vec3(0, 1.5f, 0)}) {
            const glm::vec3 s = brain.WorldToScreenPoint(p, screen);
            EXPECT_GT(s.z, 0.0f);
            EXPECT_GT(s.x, 0.0f);
            EXPECT_LT(s.x, screen.x);
            EXPECT_GT(s.y, 0.0f);
            EXPECT_LT(s.y, screen.y);
        }
    }
    // It looks from the side the level put it on, down onto the circle.
    EXPECT_LT(brain.transform().position().z, -4.5f);
    // For a unit vector, y below -0.5 means looking down by more than 30 degrees.
    EXPECT_LT(brain.transform().forward().y, -0.5f);
}

}  // namespace
}  // namespace hideaway
