#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#if defined(__SANITIZE_ADDRESS__)
// The GL driver is unloaded when the last window closes, so what it keeps can be neither traced nor
// suppressed by name; this binary checks memory errors but not leaks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace engine {
namespace {

constexpr int W = 96;
constexpr int H = 160;

glm::ivec3 pixel(const std::vector<uint8_t>& rgba, int x, int yFromTop) {
    const size_t i = (static_cast<size_t>(yFromTop) * W + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// One offscreen window per test; machines without a GL ES 3 context skip rather than fail.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!window.open({"test", W, H, false, ""}))
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << window.error();
        ASSERT_TRUE(renderer.init());
        ASSERT_EQ(window.pixelSize(), glm::ivec2(W, H));
        // A camera 5 m behind the origin, looking down +Z.
        frame.camera.position = {0.0f, 0.0f, -5.0f};
        frame.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
        frame.lightDirection = {0.0f, 0.0f, 1.0f};
    }

    std::vector<uint8_t> draw() {
        renderer.drawScene(frame, W, H);
        ui.collect(uiList);
        renderer.drawUI(uiList, W, H);
        return renderer.readPixels(W, H);
    }

    RenderItem box(glm::vec4 color, glm::vec3 position, bool maskable = false) {
        RenderItem item;
        item.color = color;
        item.world = glm::translate(glm::mat4(1.0f), position);
        item.maskable = maskable;
        return item;
    }

    Engine engine;
    Window window;
    Renderer renderer;
    RenderFrame frame;
    UiDrawListCollector ui;
    UiDrawList uiList;
};

TEST_F(RendererTest, ClearColourAroundARedBoxInTheMiddle) {
    frame.items.push_back(box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}));
    const auto pixels = draw();
    EXPECT_EQ(pixel(pixels, 0, 0), glm::ivec3(0, 0, 255));
    EXPECT_EQ(pixel(pixels, W - 1, H - 1), glm::ivec3(0, 0, 255));
    const glm::ivec3 centre = pixel(pixels, W / 2, H / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 10);
    EXPECT_LT(centre.b, 10);
}

// A red square turned a third of a right angle on the blue clear colour: drawn with one sample its slanted
// edges are steps of pure red and pure blue; the edge filter blends along them, and leaves what is away from
// any edge exactly as it was.
TEST_F(RendererTest, TheEdgeFilterBlendsSlantedEdgesAndLeavesFlatAreasAlone) {
    struct Restore {
        int was = Renderer::edgeFilter;
        ~Restore() { Renderer::edgeFilter = was; }
    } restore;
    RenderItem square = box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    square.world = glm::rotate(square.world, glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    frame.items.push_back(square);
    const auto blended = [](const std::vector<uint8_t>& rgba) {
        int count = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const glm::ivec3 p = pixel(rgba, x, y);
                if (p.r > 40 && p.r < 215 && p.b > 40 && p.b < 215) ++count;
            }
        }
        return count;
    };
    Renderer::edgeFilter = 0;
    const auto hard = draw();
    Renderer::edgeFilter = 1;
    const auto smooth = draw();
    EXPECT_EQ(blended(hard), 0) << "one sample, no filter: every pixel is the square's or the clear colour";
    EXPECT_GT(blended(smooth), 40) << "the filter blends along the square's four slanted edges";
    EXPECT_EQ(pixel(smooth, 0, 0), glm::ivec3(0, 0, 255));
    EXPECT_EQ(pixel(smooth, W / 2, H / 2), pixel(hard, W / 2, H / 2));
}

TEST_F(RendererTest, NearerBoxHidesTheFartherOneWhateverTheOrder) {
    frame.items.push_back(box({0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}));
    frame.items.push_back(box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}));
    const glm::ivec3 centre = pixel(draw(), W / 2, H / 2);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r, 10);
}

// Only faces turned to the camera are drawn, so a face wound the wrong way round would open its shape: the
// green marker inside each red shape must stay hidden from every side, mirrored or not.
TEST_F(RendererTest, EveryShapeIsClosedFromEverySideMirroredOrNot) {
    struct Case {
        RenderShape shape;
        glm::vec3 size;
        glm::vec3 inside;  // where the marker sits: within the shape, not in a hole
        std::vector<glm::vec3> sides;
    };
    const std::vector<glm::vec3> all = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},  {0, -1, 0},
                                        {0, 0, 1}, {0, 0, -1}, {1, 1, -1}, {-1, -1, 1}};
    // The torus is looked at where its tube is nearest, or from above across its hole onto the tube's inner
    // side; never through the tube across the hole.
    const std::vector<glm::vec3> torusSides = {{1, 0, 0}, {0, 1, 0},  {0, -1, 0},
                                               {0, 0, 1}, {0, 0, -1}, {-1, 0.6f, 0}};
    const Case cases[] = {
        {RenderShape::Box, glm::vec3(1.0f), glm::vec3(0.0f), all},
        {RenderShape::RoundedBox, glm::vec3(1.0f), glm::vec3(0.0f), all},
        {RenderShape::Cylinder, glm::vec3(1.0f), glm::vec3(0.0f), all},
        {RenderShape::Cone, glm::vec3(1.0f), glm::vec3(0.0f, -0.2f, 0.0f), all},
        {RenderShape::Sphere, glm::vec3(1.0f), glm::vec3(0.0f), all},
        {RenderShape::Capsule, glm::vec3(1.0f, 2.0f, 1.0f), glm::vec3(0.0f, 0.6f, 0.0f), all},
        {RenderShape::Capsule, glm::vec3(1.0f, 2.0f, 1.0f), glm::vec3(0.0f, -0.6f, 0.0f), all},
        {RenderShape::Torus, glm::vec3(2.0f, 1.0f, 2.0f), glm::vec3(0.68f, 0.0f, 0.0f), torusSides},
    };
    frame.lightDirection = {0.3f, -1.0f, 0.2f};
    for (const Case& c : cases) {
        for (const glm::vec3 mirror : {glm::vec3(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f), glm::vec3(-1.0f)}) {
            for (const glm::vec3& side : c.sides) {
                SCOPED_TRACE(testing::Message()
                             << "shape " << static_cast<int>(c.shape) << " mirror " << mirror.x << mirror.y
                             << mirror.z << " seen from " << side.x << side.y << side.z);
                frame.clear();
                RenderItem shape;
                shape.shape = c.shape;
                shape.size = c.size;
                shape.color = {1.0f, 0.0f, 0.0f, 1.0f};
                shape.world = glm::scale(glm::mat4(1.0f), mirror);
                frame.items.push_back(shape);
                RenderItem marker = box({0.0f, 1.0f, 0.0f, 1.0f}, c.inside * mirror);
                marker.size = glm::vec3(0.15f);
                frame.items.push_back(marker);
                const glm::vec3 target = c.inside * mirror;
                const glm::vec3 towards = -glm::normalize(side);
                frame.camera.position = target - 5.0f * towards;
                const glm::vec3 up = std::abs(towards.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
                frame.camera.rotation = glm::quatLookAtLH(towards, up);
                const glm::ivec3 centre = pixel(draw(), W / 2, H / 2);
                EXPECT_GT(centre.r, 100);
                EXPECT_LT(centre.g, 60);
            }
        }
    }
}

TEST_F(RendererTest, ObjectsToTheRightOfTheCameraShowOnTheRight) {
    // A left-handed camera: +X is to the right on screen, +Y up.
    frame.items.push_back(box({1.0f, 0.0f, 0.0f, 1.0f}, {1.2f, 1.5f, 0.0f}));
    const auto pixels = draw();
    EXPECT_GT(pixel(pixels, W * 3 / 4, H / 4).r, 200);
    EXPECT_EQ(pixel(pixels, W / 4, H * 3 / 4), glm::ivec3(0, 0, 255));
}

TEST_F(RendererTest, WallMaskCutsWallsButNotOtherPieces) {
    struct Case {
        bool maskable;
        bool seesThrough;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        frame.clear();
        frame.items.push_back(box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, c.maskable));
        frame.items.push_back(box({0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}));
        frame.masks.push_back({{0.0f, 0.0f, -1.0f}, 1.0f});
        const glm::ivec3 centre = pixel(draw(), W / 2, H / 2);
        EXPECT_EQ(centre.g > 200, c.seesThrough) << "maskable " << c.maskable;
        EXPECT_EQ(centre.r > 200, !c.seesThrough) << "maskable " << c.maskable;
    }
}

TEST_F(RendererTest, WallMaskOpensAWallBetweenTheCameraAndTheSphereButNotOneBehindIt) {
    struct Case {
        float wallZ;
        bool seesThrough;
    };
    // The sphere (radius 1) sits at z 3 around a green box; the wall is a metre thick and never touches it.
    for (const Case c : {Case{0.0f, true}, Case{-2.0f, true}, Case{6.0f, false}}) {
        frame.clear();
        frame.items.push_back(box({0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 3.0f}));
        RenderItem wall = box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, c.wallZ}, true);
        wall.world = glm::scale(wall.world, glm::vec3(8.0f, 8.0f, 1.0f));
        frame.items.push_back(wall);
        frame.masks.push_back({{0.0f, 0.0f, 3.0f}, 1.0f});
        const auto pixels = draw();
        const glm::ivec3 centre = pixel(pixels, W / 2, H / 2);
        if (c.seesThrough) {
            EXPECT_GT(centre.g, 200) << "wall at z " << c.wallZ;
            EXPECT_LT(centre.r, 10) << "wall at z " << c.wallZ;
        }
        // Away from the line of sight the wall stays whole, in front of the sphere or behind it.
        EXPECT_GT(pixel(pixels, W / 2 + 2 * W / 5, H / 2).r, 200) << "wall at z " << c.wallZ;
    }
}

TEST_F(RendererTest, ASceneRenderedIntoATargetShowsThroughARawImage) {
    RenderTarget target;
    ASSERT_TRUE(target.create(32, 32));
    RenderFrame preview;
    preview.camera.position = {0.0f, 0.0f, -5.0f};
    preview.clearColor = {0.0f, 1.0f, 0.0f, 1.0f};
    preview.lightDirection = {0.0f, 0.0f, 1.0f};
    RenderItem red = box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    red.world = glm::scale(red.world, glm::vec3(1.0f, 8.0f, 1.0f));  // a tall bar down the middle
    preview.items.push_back(red);
    renderer.drawSceneInto(preview, target);

    GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<RectTransform>();
    canvasObject.addComponent<Canvas>();
    GameObject& panel = engine.createObject("Preview", &canvasObject.transform());
    auto& rect = panel.addComponent<RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});  // the left half of the window
    rect.setSizeDelta({0.0f, 0.0f});
    auto& raw = panel.addComponent<RawImage>();
    raw.texture = target.texture();

    auto pixels = draw();  // the window itself shows only its blue clear colour
    EXPECT_GT(pixel(pixels, W / 4, H / 2).r, 200) << "the red bar in the middle of the preview";
    EXPECT_GT(pixel(pixels, 2, H / 2).g, 200) << "the preview's green clear colour at its edge";
    EXPECT_EQ(pixel(pixels, W * 3 / 4, H / 2), glm::ivec3(0, 0, 255)) << "the window beside the preview";

    raw.texture = 0;  // nothing rendered yet: nothing drawn
    pixels = draw();
    EXPECT_EQ(pixel(pixels, W / 4, H / 2), glm::ivec3(0, 0, 255));
    EXPECT_FALSE(RenderTarget().create(0, 16));
}

TEST_F(RendererTest, ImagesOfShownCanvasesDrawOnTopOfTheScene) {
    frame.items.push_back(box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}));
    GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<RectTransform>();
    canvasObject.addComponent<Canvas>();
    GameObject& panel = engine.createObject("Panel", &canvasObject.transform());
    auto& rect = panel.addComponent<RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    panel.addComponent<Image>().color = {1.0f, 1.0f, 0.0f, 1.0f};

    auto pixels = draw();
    EXPECT_EQ(pixel(pixels, W / 4, H / 2), glm::ivec3(255, 255, 0));
    EXPECT_EQ(pixel(pixels, W - 1, 0), glm::ivec3(0, 0, 255));

    panel.setActive(false);
    pixels = draw();
    EXPECT_EQ(pixel(pixels, W / 4, H / 2), glm::ivec3(0, 0, 255));
}

// The renderer knows no icon by name: the set handed to it draws them, and a name it does not know is its
// fallback.
TEST_F(RendererTest, IconsComeFromTheSetHandedInAndUnknownNamesDrawItsFallback) {
    IconSet icons;
    icons.shader = R"(
vec4 drawIcon(int id, vec2 q, float px) {
    gPx = px;
    if (id == 1) return layer(vec4(0.0), vec3(1.0), sdBox(q, vec2(0.5), 0.0));
    return layer(vec4(0.0), vec3(1.0), sdCircle(q, 1.0));
}
)";
    icons.names = {{"square", 1}};
    icons.fallback = 0;
    Renderer withIcons;
    ASSERT_TRUE(withIcons.init(icons));
    GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<RectTransform>();
    canvasObject.addComponent<Canvas>();
    GameObject& panel = engine.createObject("Icon", &canvasObject.transform());
    auto& rect = panel.addComponent<RectTransform>();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    auto& image = panel.addComponent<Image>();
    image.color = {1.0f, 1.0f, 0.0f, 1.0f};
    // The square icon fits the rectangle's width: 48 pixels from the middle to its edge.
    const glm::ivec3 yellow(255, 255, 0), blue(0, 0, 255);
    struct Case {
        const char* icon;
        glm::ivec3 middle, halfWayOut, outside;
    };
    for (const Case& c : {Case{"square", yellow, blue, blue}, Case{"no such icon", yellow, yellow, blue}}) {
        SCOPED_TRACE(c.icon);
        image.icon = c.icon;
        withIcons.drawScene(frame, W, H);
        ui.collect(uiList);
        withIcons.drawUI(uiList, W, H);
        const auto pixels = withIcons.readPixels(W, H);
        EXPECT_EQ(pixel(pixels, W / 2, H / 2), c.middle);
        EXPECT_EQ(pixel(pixels, W / 2 + 36, H / 2), c.halfWayOut);
        EXPECT_EQ(pixel(pixels, W / 2, H / 2 - 60), c.outside);
    }
    // With a drop shadow the icon still covers its own middle, its shadow darkens the clear colour just
    // below its bottom edge, and nothing shows just above its top edge.
    image.icon = "square";
    image.shadowOffset = 8.0f;
    withIcons.drawScene(frame, W, H);
    ui.collect(uiList);
    withIcons.drawUI(uiList, W, H);
    const auto shadowed = withIcons.readPixels(W, H);
    EXPECT_EQ(pixel(shadowed, W / 2, H / 2), yellow);
    const glm::ivec3 below = pixel(shadowed, W / 2, H / 2 + 26);
    EXPECT_EQ(below.r, 0);
    EXPECT_LT(below.b, 230) << "the shadow darkens the blue under the icon";
    EXPECT_EQ(pixel(shadowed, W / 2, H / 2 - 26), blue);
}

// The debug pictures draw over the scene with its camera, however many frames they are asked for.
TEST_F(RendererTest, DebugTrianglesDrawOverTheSceneEveryTimeTheyAreAskedFor) {
    frame.items.push_back(box({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 3.0f}));
    const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    // A triangle in front of the box, over the middle of the view, and no lines.
    const std::vector<DebugVertex> triangles = {
        {{-0.3f, -0.3f, 0.0f}, green}, {{0.3f, -0.3f, 0.0f}, green}, {{0.0f, 0.3f, 0.0f}, green}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        renderer.drawScene(frame, W, H);
        renderer.drawDebug(triangles, {}, W, H);
        const auto pixels = renderer.readPixels(W, H);
        EXPECT_EQ(pixel(pixels, W / 2, H / 2), glm::ivec3(0, 255, 0));
        EXPECT_EQ(pixel(pixels, 0, 0), glm::ivec3(0, 0, 255));
    }
}

TEST_F(RendererTest, RectMasksClipWhatLiesBeneath) {
    GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<RectTransform>();
    canvasObject.addComponent<Canvas>();
    GameObject& viewport = engine.createObject("Viewport", &canvasObject.transform());
    auto& viewportRect = viewport.addComponent<RectTransform>();
    viewportRect.setAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    viewportRect.setSizeDelta({0.0f, 0.0f});
    auto& mask = viewport.addComponent<RectMask>();
    GameObject& content = engine.createObject("Content", &viewport.transform());
    auto& contentRect = content.addComponent<RectTransform>();
    contentRect.setAnchors({0.0f, -1.0f}, {1.0f, 1.0f});
    contentRect.setSizeDelta({0.0f, 0.0f});
    content.addComponent<Image>().color = {1.0f, 1.0f, 0.0f, 1.0f};

    auto pixels = draw();
    EXPECT_EQ(pixel(pixels, W / 2, H / 4), glm::ivec3(255, 255, 0));
    EXPECT_EQ(pixel(pixels, W / 2, H * 3 / 4), glm::ivec3(0, 0, 255));

    mask.setEnabled(false);
    pixels = draw();
    EXPECT_EQ(pixel(pixels, W / 2, H * 3 / 4), glm::ivec3(255, 255, 0));
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame) {
    // A folder of this process's own, removed however the test ends.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("hideaway-render-" + std::to_string(::getpid()));
        Folder() { std::filesystem::remove_all(path); }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    const auto file = folder.path / "frame.png";
    ASSERT_TRUE(Renderer::writePng(file, draw(), W, H));
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(Renderer::writePng(file, {}, W, H));
}

}  // namespace
}  // namespace engine
