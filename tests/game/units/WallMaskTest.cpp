/*
 * Tests the spheres that open up walls standing between the camera and a character. A typical test
 * places a character behind the wall or in the open, attaches a mask through the attacher, starts
 * its checking and ticks the engine, then reads the blocked flag and the sphere's local scale.
 * That scale carries the result: zero means invisible, and the attacher's sphereSize means fully
 * grown on an unscaled character. The last two tests also drive HunterWallMask, which is wired up
 * by hand, and the drawing switch that holds both kinds still.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/levels/LevelGeometry.h"
#include "game/tools/Presentation.h"
#include "game/units/CommonWallMask.h"
#include "game/units/HunterWallMask.h"
#include "game/units/WallMaskAttacher.h"
#include "game/units/WallMaskSphere.h"

namespace hideaway {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A camera up and behind the origin, looking over a wall (x in [-2, 2], z = -5) at a character on the floor.
class WallMaskTest : public ::testing::Test {
protected:
    WallMaskTest() {
        engine::GameObject& cameraObject = engine.createObject("Camera");
        cameraObject.transform().setPosition(CameraPosition);
        camera = &cameraObject.transform();

        engine::GameObject& wall = engine.createObject("Wall");
        wall.setLayer(engine::Layers::Wall);
        // Centred at half its height of 3 m, the wall stands on y = 0 and reaches y = 3. Its
        // thickness of 0.2 covers z from -5.1 to -4.9.
        wall.transform().setPosition({0, 1.5f, -5});
        wall.addComponent<engine::BoxCollider>(glm::vec3(4, 3, 0.2f));

        attacher = &engine.createObject("Wall Masks").addComponent<WallMaskAttacher>();
        // Set here so that tests can attach masks at once. The test of missing pieces clears it
        // again before attaching.
        attacher->camera = camera;
    }

    engine::GameObject& Character(const glm::vec3& position, float agentHeight = 1.2f) {
        engine::GameObject& go = engine.createObject("Character");
        go.transform().setPosition(position);
        go.addComponent<engine::NavMeshAgent>().setHeight(agentHeight);
        return go;
    }

    static constexpr glm::vec3 CameraPosition{0, 4, -12};
    // The camera's line to this point crosses z = -5 after 7 of its 12 m in z, at y = 4 - 4 * 7 /
    // 12 = 1.67. That is well below the wall's top at 3, so the wall hides the character.
    static constexpr glm::vec3 BehindWall{0, 0, 0};
    // The line to this point crosses z = -5 at x = 12 * 7 / 12 = 7, far past the wall's edge at x
    // = 2.
    static constexpr glm::vec3 InTheOpen{12, 0, 0};

    engine::Engine engine;
    engine::Transform* camera = nullptr;
    WallMaskAttacher* attacher = nullptr;
};

TEST_F(WallMaskTest, AttachedSphereSitsAtHalfTheAgentHeightInvisibleWithTheAttachersSettings) {
    attacher->sphereSize = 3.0f;
    attacher->sphereAppearTime = 0.5f;
    // The height of 1.6 differs from the helper's default of 1.2, so the expected 0.8 can only
    // come from this agent's own height and not from a fixed offset.
    engine::GameObject& character = Character(BehindWall, 1.6f);
    // The turn gives the rotation check below something to find: a sphere that simply inherited 70
    // degrees would have a world w of cos(35°), about 0.82, instead of 1.
    character.transform().setEulerAngles({0, 70, 0});

    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);

    ASSERT_TRUE(mask);
    engine::Transform& sphere = mask->transform();
    EXPECT_EQ(sphere.parent(), &character.transform());
    EXPECT_EQ(mask->gameObject().name(), "WallMask");
    EXPECT_EQ(sphere.localPosition(), glm::vec3(0, 0.8f, 0));
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 for an unturned
    // sphere, hence the absolute value.
    EXPECT_NEAR(std::abs(sphere.rotation().w), 1.0f, 1e-5f);
    EXPECT_EQ(sphere.localScale(), glm::vec3(0.0f));
    // Fatal on purpose, as the next line dereferences the component.
    ASSERT_NE(mask->getComponent<WallMaskSphere>(), nullptr);
    EXPECT_FALSE(mask->getComponent<WallMaskSphere>()->IsCutting());
    EXPECT_EQ(mask->Target(), &character.transform());
    EXPECT_EQ(mask->SphereSize(), 3.0f);
    EXPECT_EQ(mask->SphereAppearTime(), 0.5f);
}

TEST_F(WallMaskTest, WallsInTheWayTestsTheWholeLineThroughTheTarget) {
    engine.tick(Frame);
    const engine::LayerMask walls = engine::LayerMask::getMask({"Wall"});
    struct Case {
        const char* what;
        glm::vec3 target;
        engine::LayerMask mask;
        bool blocked;
    };
    // In the third case the target is at z = -8, 3 m short of the wall. The line falls 2 m over
    // the 4 m from the camera to the target, so carried on to z = -5 it is at y = 0.5, inside the
    // wall, and must count as blocked. The last case has camera and target in one spot, which
    // leaves a line without length or direction.
    const Case cases[] = {
        {"wall between camera and target", {0, 1, 0}, walls, true},
        {"nothing between, nothing beyond", {12, 1, 0}, walls, false},
        {"target in front of the wall, the wall beyond it", {0, 2, -8}, walls, true},
        {"the wall is not on the mask", {0, 1, 0}, engine::LayerMask::getMask({"Prop"}), false},
        {"camera on its target", CameraPosition, walls, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonWallMask::WallsInTheWay(CameraPosition, c.target, c.mask), c.blocked) << c.what;
}

// Beside the wall, where the line to the character is clear of colliders, one piece of the level stands on
// the camera's line: a door's lintel (trim, no collider) over the line to the feet, a tree (furniture, no
// wall), a wardrobe (furniture not tall enough to be cut), a hedge outside (decor, never cut).
TEST_F(WallMaskTest, OpensForWhatTheMasksCutBetweenTheCameraAndTheCharacterColliderOrNot) {
    using Kind = LevelGeometry::Kind;
    // The plane z = -5 is reached after 7 of the 12 m in z, so x = 8 * 7 / 12 = 4.67. The wall
    // ends at x = 2, so it plays no part in these cases.
    const glm::vec3 beside{8, 0, 0};  // height 1.2: the lines to feet, middle and head cross z = -5 at
                                      // x = 4.67 and y = 1.70, 2.02 and 2.30
    const glm::vec3 onTheLine{4.67f, 0, -5};
    struct Case {
        const char* what;
        Kind kind;
        GeometryShape shape;
        glm::vec3 size;
        float partY;  // the part's centre above the pivot; below 0: no parts, the shape stands on the pivot
        glm::vec3 at;
        bool opens;
    };
    // The lintel's part is 0.5 high around y = 2.2, so it spans 1.95 to 2.45, where the lines to
    // the middle and the head pass at 2.02 and 2.30. The wardrobe covers y from 0 to 2.2 and does
    // stand in the way of a line, yet must not open the mask. The hedge's part reaches from 0 to
    // 3, so it is the kind, and not the size, that rules it out.
    const Case cases[] = {
        {"a lintel over the line to the feet",
         Kind::WallTrim,
         GeometryShape::Box,
         {2, 0.5f, 0.3f},
         2.2f,
         onTheLine,
         true},
        {"a tree", Kind::Interior, GeometryShape::Cylinder, {1.1f, 3, 1.1f}, -1, onTheLine, true},
        {"a wardrobe, not tall enough to be cut",
         Kind::Interior,
         GeometryShape::Box,
         {1.2f, 2.2f, 0.6f},
         -1,
         onTheLine,
         false},
        {"a hedge outside", Kind::Decor, GeometryShape::Box, {2, 3, 0.5f}, 1.5f, onTheLine, false},
        {"a lintel off the line",
         Kind::WallTrim,
         GeometryShape::Box,
         {2, 0.5f, 0.3f},
         2.2f,
         {-8, 0, -5},
         false},
    };
    for (const Case& c : cases) {
        engine::GameObject& piece = engine.createObject(c.what);
        piece.transform().setPosition(c.at);
        auto& geometry =
            piece.addComponent<LevelGeometry>(c.kind, c.shape, c.size, glm::vec3(0, 0.5f * c.size.y, 0),
                                              std::vector<glm::vec3>{{0.5f, 0.5f, 0.5f}});
        // A partY of -1 adds no part, so for the tree and the wardrobe the mask has only the
        // geometry's own shape and size to go by.
        if (c.partY >= 0.0f) geometry.parts.push_back({c.shape, c.size, {0, c.partY, 0}});
        engine::GameObject& character = Character(beside);
        engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);
        // No frame is ticked before the flag is read, so the first check has to happen inside this
        // call.
        mask->StartWallsChecking();
        EXPECT_EQ(mask->WallsBlocking(), c.opens) << c.what;
        // Both go at once instead of at the end of a frame, because the cases share one spot. A
        // tree left standing there would open the mask for the wardrobe that comes next. The mask
        // is a child of the character and goes with it.
        engine.destroyImmediate(character);
        engine.destroyImmediate(piece);
    }
}

TEST_F(WallMaskTest, StaysInvisibleWhileTheLineIsClear) {
    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(Character(InTheOpen));
    mask->StartWallsChecking();
    // Thirty frames are 0.5 s, longer than the 0.2 s appear time, so a sphere that grew by mistake
    // would have become visible by now.
    engine.tickFrames(30, Frame);
    EXPECT_FALSE(mask->WallsBlocking());
    EXPECT_EQ(mask->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(WallMaskTest, GrowsToFullSizeOverTheAppearTimeBehindAWallAndShrinksAwayInTheOpen) {
    engine::GameObject& character = Character(BehindWall);
    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);
    mask->StartWallsChecking();
    EXPECT_TRUE(mask->WallsBlocking());

    // Five frames are 0.083 s of the 0.2 s appear time, so the sphere must be caught strictly
    // between nothing and its full size.
    engine.tickFrames(5, Frame);
    const float growing = mask->transform().localScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, attacher->sphereSize);

    engine.tickFrames(10, Frame);  // 0.25 s in all, past the 0.2 s appear time
    EXPECT_NEAR(mask->transform().localScale().x, attacher->sphereSize, 1e-4f);
    EXPECT_FALSE(mask->IsScaling());
    // The scale is the sphere's diameter, so its radius is half of sphereSize.
    EXPECT_NEAR(mask->getComponent<WallMaskSphere>()->Radius(), attacher->sphereSize * 0.5f, 1e-4f);

    character.transform().setPosition(InTheOpen);
    // Fifteen frames are 0.25 s, which leaves time to notice the move and then shrink from full
    // size to nothing.
    engine.tickFrames(15, Frame);
    EXPECT_FALSE(mask->WallsBlocking());
    EXPECT_EQ(mask->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(WallMaskTest, LeavingCoverWhileGrowingShrinksFromTheSizeReached) {
    engine::GameObject& character = Character(BehindWall);
    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);
    mask->StartWallsChecking();
    engine.tickFrames(5, Frame);
    const float reached = mask->transform().localScale().x;
    // A sphere already at full size here would turn this into the plain shrinking case, so the
    // test stops.
    ASSERT_LT(reached, attacher->sphereSize);

    // No jump back to full size or to nothing: within a frame's step of where it was, then down and down.
    const float step = attacher->sphereSize * Frame / attacher->sphereAppearTime;
    character.transform().setPosition(InTheOpen);
    // Starting one step above the size reached allows the first frame after the move to hold the
    // size or still add a little. From then on the bound is the size of the frame before.
    float previous = reached + step;
    // Twelve frames are 0.2 s, the whole appear time. The size must fall in each of them and be
    // zero after the last, so a half-grown sphere takes as long to vanish as a full one instead of
    // going at full-size speed and arriving early.
    for (int frame = 0; frame < 12; ++frame) {
        engine.tick(Frame);
        const float size = mask->transform().localScale().x;
        EXPECT_LT(size, previous) << "frame " << frame;
        EXPECT_GT(size, previous - step - 1e-4f) << "frame " << frame;
        previous = size;
    }
    EXPECT_EQ(mask->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(WallMaskTest, ScaledCharacterGetsTheSphereAtItsFullSizeInTheWorld) {
    engine::GameObject& character = Character(BehindWall);
    character.transform().setLocalScale(glm::vec3(2.0f));
    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);
    mask->StartWallsChecking();
    engine.tickFrames(20, Frame);
    // The parent doubles whatever the child has, so the local scale has to settle at half of
    // sphereSize for the world scale to come out at sphereSize.
    EXPECT_NEAR(mask->transform().localScale().x, attacher->sphereSize / 2.0f, 1e-4f);
    EXPECT_NEAR(mask->transform().lossyScale().y, attacher->sphereSize, 1e-4f);
}

TEST_F(WallMaskTest, DetachDestroysTheSphereAtTheEndOfTheFrame) {
    engine::GameObject& character = Character(BehindWall);
    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);
    mask->StartWallsChecking();
    attacher->DetachWallMask(mask);
    // The sphere may live on until the end of the frame in which it was detached, so the checks
    // come after a tick.
    engine.tick(Frame);
    // The Ref turns false once its mask is destroyed, which is what makes it fit to be passed to
    // the second detach.
    EXPECT_FALSE(mask);
    EXPECT_EQ(character.transform().childCount(), 0);
    attacher->DetachWallMask(mask);  // twice, or with nothing attached: nothing happens
    engine.tick(Frame);
}

TEST_F(WallMaskTest, MissingPiecesAreLoggedAndNothingBreaks) {
    // Created before anything is attached, so that messages logged during the attaching are caught
    // as well.
    engine::LogCapture log;
    attacher->camera = nullptr;
    attacher->wallSphereTemplate = engine::Prefab();
    engine::GameObject& character = engine.createObject("No Agent");
    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);
    ASSERT_TRUE(mask);
    // With no agent there is no height to halve, and the sphere is placed at a fixed 1 m instead.
    EXPECT_EQ(mask->transform().localPosition().y, 1.0f);
    EXPECT_NE(mask->getComponent<WallMaskSphere>(), nullptr);
    mask->StartWallsChecking();
    engine.tickFrames(3, Frame);
    // Without a camera there is no line to test, so the sphere stays at zero even though this
    // character stands at the origin, behind the wall.
    EXPECT_EQ(mask->transform().localScale(), glm::vec3(0.0f));
    EXPECT_TRUE(log.contains("no navigation agent"));
    EXPECT_TRUE(log.contains("no sphere template"));
    EXPECT_TRUE(log.contains("has no camera"));
}

TEST_F(WallMaskTest, TheOlderHunterMaskScalesItsOwnSphereWithoutMindingItsParent) {
    engine::GameObject& hunter = Character(BehindWall);
    hunter.transform().setLocalScale(glm::vec3(2.0f));
    engine::GameObject& sphere = engine.createObject("Visible Sphere", &hunter.transform());
    sphere.transform().setLocalScale(glm::vec3(0.0f));
    auto& mask = hunter.addComponent<HunterWallMask>();
    mask.visibleSphere = &sphere.transform();
    mask.camera = camera;
    // This mask is not made by the attacher, so the test hands it its sphere and camera first and
    // then starts its routine.
    mask.startRoutine(mask.SeeThroughWallsUpdate());
    engine.tickFrames(70, Frame);
    EXPECT_TRUE(mask.WallsBlocking());
    // The local scale itself reaches sphereSize. Under a parent scaled by 2 the sphere is
    // therefore twice that size in the world, unlike the common mask, which halves its local
    // scale.
    EXPECT_NEAR(sphere.transform().localScale().x, mask.sphereSize, 1e-4f);
}

// Nothing draws a headless run: no sphere grows behind the wall, until something draws again.
TEST_F(WallMaskTest, WhileNothingDrawsNeitherMaskCastsItsRayOrGrowsItsSphere) {
    engine::GameObject& character = Character(BehindWall);
    engine::Ref<CommonWallMask> mask = attacher->AttachWallMask(character);
    engine::GameObject& hunter = Character(BehindWall);
    engine::GameObject& sphere = engine.createObject("Visible Sphere", &hunter.transform());
    sphere.transform().setLocalScale(glm::vec3(0.0f));
    auto& hunterMask = hunter.addComponent<HunterWallMask>();
    hunterMask.visibleSphere = &sphere.transform();
    hunterMask.camera = camera;

    // This is a static switch shared by all masks and not tied to the test's engine. The checks
    // before it is turned on again are not fatal, so that line is reached even when one fails, and
    // later tests find drawing on.
    Presentation::SetDrawn(false);
    mask->StartWallsChecking();
    hunterMask.startRoutine(hunterMask.SeeThroughWallsUpdate());
    engine.tickFrames(30, Frame);
    // The wall does stand in the way of both characters. The flags stay false because no ray is
    // cast to find it.
    EXPECT_FALSE(mask->WallsBlocking());
    EXPECT_FALSE(hunterMask.WallsBlocking());
    EXPECT_EQ(mask->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(sphere.transform().localScale(), glm::vec3(0.0f));

    Presentation::SetDrawn(true);
    // Neither routine is started a second time. Both kept running while nothing was drawn and must
    // pick up the wall by themselves.
    engine.tickFrames(70, Frame);
    EXPECT_TRUE(mask->WallsBlocking());
    EXPECT_TRUE(hunterMask.WallsBlocking());
    EXPECT_NEAR(mask->transform().localScale().x, attacher->sphereSize, 1e-4f);
    EXPECT_NEAR(sphere.transform().localScale().x, hunterMask.sphereSize, 1e-4f);
}

}  // namespace
}  // namespace hideaway
