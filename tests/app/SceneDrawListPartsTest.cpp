#include <gtest/gtest.h>

#include <algorithm>

#include "app/SceneDrawList.h"
#include "engine/core/Engine.h"
#include "game/levels/LevelGeometry.h"

namespace hideaway {
namespace {

using Kind = LevelGeometry::Kind;

// Fills the fields by name, so the cases below depend on this argument order and not on the order
// of the struct's fields.
GeometryPart Part(GeometryShape shape, glm::vec3 size, glm::vec3 offset, glm::vec3 rotation, glm::vec3 color,
                  SurfacePattern pattern = SurfacePattern::None) {
    GeometryPart part;
    part.shape = shape;
    part.size = size;
    part.offset = offset;
    part.rotation = rotation;
    part.color = color;
    part.pattern = pattern;
    return part;
}

// A model of parts is drawn part by part where its object stands and faces; its plain shape is not drawn.
TEST(SceneDrawListPartsTest, EveryPartIsDrawnAtItsPlaceOnTheTurnedObject) {
    engine::Engine engine;
    // Built before the objects, so the list has to pick up geometry that is added afterwards.
    SceneDrawList drawList{engine};
    engine::GameObject& object = engine.createObject("Lamp");
    object.transform().setPosition({2.0f, 0.0f, 3.0f});
    object.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // faces +X
    // The box given here is the plain shape. With parts set below, it must not appear as a third
    // item.
    LevelGeometry& lamp =
        object.addComponent<LevelGeometry>(Kind::Interior, GeometryShape::Box, glm::vec3(1.0f),
                                           glm::vec3(0.0f, 0.5f, 0.0f), std::vector<glm::vec3>{{1, 1, 1}});
    // The two parts differ in shape, size, colour and pattern, so a mix-up between them would show
    // in the checks.
    lamp.parts = {
        Part(GeometryShape::Cylinder, {0.3f, 0.05f, 0.3f}, {0.0f, 0.0f, 0.0f}, {}, {0.2f, 0.2f, 0.2f}),
        Part(GeometryShape::Cone, {0.4f, 0.3f, 0.4f}, {0.0f, 1.0f, 0.5f}, {}, {1.0f, 0.9f, 0.3f},
             SurfacePattern::Tiles)};
    engine::RenderFrame frame;
    drawList.collect(frame);
    // An assertion that stops the test, because the second item is read right after it. Items are
    // expected in the order of the parts.
    ASSERT_EQ(frame.items.size(), 2u);
    const engine::RenderItem& shade = frame.items[1];
    EXPECT_EQ(shade.shape, engine::RenderShape::Cone);
    EXPECT_EQ(shade.size, glm::vec3(0.4f, 0.3f, 0.4f));
    EXPECT_EQ(shade.pattern, engine::RenderPattern::Tiles);
    EXPECT_EQ(glm::vec3(shade.color), glm::vec3(1.0f, 0.9f, 0.3f));
    // Half a metre in front of the object, which faces +X, and a metre up.
    const glm::vec3 at = shade.world * glm::vec4(shade.center, 1.0f);
    // The offset (0, 1, 0.5) turned by 90 degrees becomes (0.5, 1, 0); added to (2, 0, 3) it gives
    // (2.5, 1, 3). The part's centre goes through its matrix first, so the check does not depend
    // on which of the two holds the offset.
    EXPECT_NEAR(at.x, 2.5f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 3.0f, 1e-4f);
    EXPECT_FALSE(shade.maskable);
}

// Trim on the walls opens with the walls; a level dressed outside has no stand-in ground.
TEST(SceneDrawListPartsTest, TrimIsCutLikeWallsAndADressedLevelKeepsItsOwnGround) {
    // A fresh engine for each pass keeps the decor of one from reaching the other.
    for (const bool dressed : {false, true}) {
        SCOPED_TRACE(dressed ? "dressed" : "bare");
        engine::Engine engine;
        SceneDrawList drawList{engine};
        engine.createObject("Floor").addComponent<LevelGeometry>(Kind::Floor, GeometryShape::Box,
                                                                 glm::vec3(4.0f, 0.2f, 4.0f), glm::vec3(0.0f),
                                                                 std::vector<glm::vec3>{{1, 1, 1}});
        LevelGeometry& trim = engine.createObject("Wall Trim").addComponent<LevelGeometry>();
        // Kind and parts are set after the component was added, so the draw list has to read them
        // when it collects.
        trim.kind = Kind::WallTrim;
        trim.parts = {Part(GeometryShape::Box, glm::vec3(1.0f), glm::vec3(0.0f), {}, glm::vec3(1.0f))};
        if (dressed) {
            LevelGeometry& decor = engine.createObject("Decor").addComponent<LevelGeometry>();
            decor.kind = Kind::Decor;
            decor.parts = {Part(GeometryShape::Box, glm::vec3(100.0f, 0.1f, 100.0f), glm::vec3(0.0f), {},
                                glm::vec3(0.2f, 0.5f, 0.9f), SurfacePattern::Water)};
        }
        engine::RenderFrame frame;
        drawList.collect(frame);
        ASSERT_EQ(frame.items.size(), 3u);  // floor, trim, and the sea or the stand-in ground
        // The floor was created first, which makes the trim the second item.
        EXPECT_TRUE(frame.items[1].maskable);
        const bool sea = std::any_of(frame.items.begin(), frame.items.end(), [](const engine::RenderItem& i) {
            return i.pattern == engine::RenderPattern::Water;
        });
        EXPECT_EQ(sea, dressed);
    }
}

}  // namespace
}  // namespace hideaway
