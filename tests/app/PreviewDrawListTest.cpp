/*
 * Renders real frames into an offscreen window and reads back the middle pixel to see whether a
 * character preview reached its picture. The fixture sets up a red model, an icon camera and a
 * canvas filled by a RawImage; frame() then draws previews, scene and UI in that order. The tests
 * switch the camera, the canvas or the icon mode between frames and judge by the pixel, the
 * image's texture name and the camera's count of frames drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/PreviewDrawList.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/ui/CharacterPreviews.h"
#include "game/units/ModelPart.h"

namespace hideaway {
namespace {

constexpr int W = 64;
constexpr int H = 64;

// A red box in front of an icon camera whose picture fills a canvas; machines without a GL ES 3 context
// skip rather than fail.
class PreviewDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the window opens, as SDL reads the variable when it starts its video
        // driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Skipping in SetUp() also keeps the test body from running, so list may stay empty
        // without being used.
        if (!window.open({"test", W, H, false, ""}))
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << window.error();
        ASSERT_TRUE(renderer.init());
        engine::GameObject& model = engine.createObject("Model");
        model.addComponent<ModelPart>(GeometryShape::Box, glm::vec3(1.0f), glm::vec3(0.0f),
                                      glm::vec3(1.0f, 0.0f, 0.0f));
        engine::GameObject& cameraObject = engine.createObject("Icon Camera");
        cameraObject.transform().setPosition({0.0f, 0.0f, -5.0f});
        camera = &cameraObject.addComponent<CharacterPreviewCamera>();
        camera->targetObject = engine::Ref<engine::Transform>(model.transform());
        // Icon mode is the fixture's default; the test of a following preview turns it off before
        // its first frame.
        camera->staticIcons = true;
        camera->width = 32;
        camera->height = 32;
        engine::GameObject& canvasObject = engine.createObject("Canvas");
        canvasObject.addComponent<engine::RectTransform>();
        canvas = &canvasObject.addComponent<engine::Canvas>();
        engine::GameObject& picture = engine.createObject("Picture", &canvasObject.transform());
        auto& rect = picture.addComponent<engine::RectTransform>();
        // Anchors on opposite corners with no extra size stretch the picture over the whole
        // canvas, so the middle pixel falls on it.
        rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.setSizeDelta({0.0f, 0.0f});
        image = &picture.addComponent<engine::RawImage>();
        camera->images.emplace_back(*image);
        list.emplace(engine);
    }

    // One frame as the app draws it: previews first, then the window's scene and its UI. The middle pixel.
    glm::ivec3 frame() {
        // The blue clear colour shows through wherever the picture is missing. Previews are drawn
        // before the UI is collected, so a texture made in this frame can be shown in the same
        // frame.
        engine::RenderFrame scene;
        scene.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
        list->collect(scene);
        list->draw(renderer, scene);
        renderer.drawScene(scene, W, H);
        ui.collect(uiList);
        renderer.drawUI(uiList, W, H);
        const auto rgba = renderer.readPixels(W, H);
        // Four bytes per pixel: row 32 of 64, column 32, gives (32 x 64 + 32) x 4 = 8320.
        const size_t i = (static_cast<size_t>(H / 2) * W + W / 2) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    // Members are destroyed in reverse order, so the preview list goes before the renderer, and
    // the renderer before the window whose context it draws with.
    engine::Engine engine;
    engine::Window window;
    engine::Renderer renderer;
    std::optional<PreviewDrawList> list;
    engine::UiDrawListCollector ui;
    engine::UiDrawList uiList;
    CharacterPreviewCamera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RawImage* image = nullptr;
};

constexpr glm::ivec3 Red{255, 0, 0};
// Has to match the clear colour in frame(); it can be compared exactly because no lighting touches
// it.
constexpr glm::ivec3 WindowBlue{0, 0, 255};

// Loose limits leave room for shading on the box, while the blue of an empty window still fails.
bool reddish(glm::ivec3 c) {
    return c.r > 120 && c.g < 60 && c.b < 60;
}

TEST_F(PreviewDrawListTest, AnIconIsDrawnOnceAndStillShowsItsModelFramesLater) {
    EXPECT_TRUE(reddish(frame()));
    EXPECT_EQ(camera->FramesDrawn(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(reddish(frame())) << "frame " << i;
    // Four frames have been shown by now, so a count of 1 means the later three reused the kept
    // texture.
    EXPECT_EQ(camera->FramesDrawn(), 1) << "a kept icon is not drawn again";
}

TEST_F(PreviewDrawListTest, AHiddenIconLetsItsPictureGoAndIsDrawnAgainWhenShown) {
    ASSERT_TRUE(reddish(frame()));
    canvas->setEnabled(false);
    EXPECT_EQ(frame(), WindowBlue);
    // The pixel alone would not show this: a hidden canvas draws nothing whether or not the image
    // still names a texture.
    EXPECT_EQ(image->texture, 0u) << "no name of a deleted texture is left behind";
    canvas->setEnabled(true);
    EXPECT_TRUE(reddish(frame())) << "shown again the same frame it is drawn";
    EXPECT_NE(image->texture, 0u);
}

TEST_F(PreviewDrawListTest, ADisabledCameraTakesItsPictureAlongAndDrawsAgainOnceEnabled) {
    ASSERT_TRUE(reddish(frame()));
    camera->setEnabled(false);
    // The canvas stays enabled here, so blue means that the camera's absence alone has taken the
    // picture away.
    EXPECT_EQ(frame(), WindowBlue);
    EXPECT_EQ(image->texture, 0u);
    camera->setEnabled(true);
    EXPECT_TRUE(reddish(frame()));
}

TEST_F(PreviewDrawListTest, AFollowingPreviewKeepsDrawingEveryFrame) {
    camera->staticIcons = false;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(reddish(frame())) << "frame " << i;
    // One drawing per frame, against a single one for an icon over the same frames.
    EXPECT_EQ(camera->FramesDrawn(), 3);
}

}  // namespace
}  // namespace hideaway
