/*
 * Draws UI elements into a 200 by 200 offscreen window and judges the result by single pixels. The
 * fixture opens the window, then the renderer, then builds a bare canvas; each test hangs elements
 * on that canvas and calls draw(), which paints a blue scene, lays the UI over it and reads the
 * frame back. Tests look pixels up through at() and compare them with loose colour bounds, blue
 * meaning that nothing was drawn there. Components stay live between draws, so a test can change a
 * field and draw again to see its effect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include "app/GameIcons.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// The window, the drawing calls and the readback share this size, so one canvas unit is one pixel.
// The literal coordinates in the tests rely on 200 by 200.
constexpr int W = 200;
constexpr int H = 200;

struct Rgb {
    int r, g, b;
    // The integer weights add up to 10, so white gives 255 and black gives 0.
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// Pixels with the UI's own convention: x from the left, y from the bottom.
Rgb at(const std::vector<uint8_t>& rgba, int x, int y) {
    // The readback holds the top row first, so y is flipped: y = 0 is row 199 and starts at byte
    // 199 * 200 * 4 = 159200. Both coordinates must lie in 0..199.
    const size_t i = (static_cast<size_t>(H - 1 - y) * W + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Matches the clear colour chosen in SetUp. A shadow that darkens the background enough pulls blue
// to 200 or less and no longer counts.
bool isBlue(Rgb c) {
    return c.b > 200 && c.r < 30 && c.g < 30;
}
// Only pixels that are almost fully covered pass: a white edge half blended over the blue
// background has red and green near 128.
bool isWhite(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

// GoogleTest builds a new fixture for each test, so elements and settings don't carry over from
// one test to the next.
class UiLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the window opens, because SDL reads the variable when its video side
        // starts. The 1 replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A skip here also keeps the test body from running, so a machine without the graphics
        // context reports skips rather than failures.
        if (!window.open({"test", W, H, false, ""}))
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << window.error();
        // Needs the open window's context, hence the order. A failed assertion in SetUp also stops
        // the test body from running.
        ASSERT_TRUE(renderer.init(hideaway::GameIcons()));
        frame.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
        GameObject& canvasObject = engine.createObject("Canvas");
        canvasObject.addComponent<RectTransform>();
        canvasObject.addComponent<Canvas>();
        canvas = &canvasObject.transform();
    }

    // An element placed by its centre and size, in pixels (the canvas has no scaler).
    GameObject& element(const char* name, glm::vec2 centre, glm::vec2 size) {
        GameObject& object = engine.createObject(name, canvas);
        auto& rect = object.addComponent<RectTransform>();
        // With both anchors on the same corner the size delta is the whole size, and the position
        // counts from the canvas's bottom left. With the centre pivot, centre (40, 40) and size 40
        // cover 20..60 on both axes.
        rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.setPivot({0.5f, 0.5f});
        rect.setAnchoredPosition(centre);
        rect.setSizeDelta(size);
        return object;
    }

    // The scene goes first, since it lays down the blue background the UI is drawn over. The draw
    // list is collected anew on each call, so changes made to components since the last draw show
    // up.
    std::vector<uint8_t> draw() {
        renderer.drawScene(frame, W, H);
        ui.collect(uiList);
        renderer.drawUI(uiList, W, H);
        return renderer.readPixels(W, H);
    }

    // Members are destroyed in reverse order, so the renderer goes before the window it draws
    // into.
    Engine engine;
    Window window;
    Renderer renderer;
    RenderFrame frame;
    UiDrawListCollector ui;
    UiDrawList uiList;
    Transform* canvas = nullptr;
};

// Icon units: -1..1 across the icon's square, y up; the icon is 160 pixels across about the middle.
glm::ivec2 iconPixel(glm::vec2 q) {
    // The 80 is half the icon's 160 pixels: (0, 0) gives (100, 100) and (0.84, 0) gives (167,
    // 100). It holds only for an element of that size centred in the window.
    return glm::ivec2(glm::round(glm::vec2(W, H) * 0.5f + q * 80.0f));
}

// The image keeps its default colour here, so a tinted point is expected to read as white.
TEST_F(UiLookTest, IconsCoverTheirShapeAndLeaveTheRestClear) {
    auto& image = element("Icon", {W / 2.0f, H / 2.0f}, {160.0f, 160.0f}).addComponent<Image>();
    enum Expect { Clear, Tint, Dark, Gold };
    struct Case {
        const char* icon;
        glm::vec2 point;
        Expect expect;
    };
    // Most icons get one point inside the shape and one in a gap or outside it, so neither an
    // empty icon nor a filled square can pass for them.
    const Case cases[] = {
        {"coin", {0.0f, 0.5f}, Gold},       {"coin", {0.92f, 0.92f}, Clear},  // a disc, not its square
        {"play", {0.1f, 0.0f}, Tint},       {"play", {-0.8f, 0.0f}, Clear},
        {"play", {0.5f, 0.6f}, Clear},      {"cross", {0.0f, 0.0f}, Tint},
        {"cross", {0.0f, 0.6f}, Clear},     {"check", {0.3f, 0.14f}, Tint},
        {"check", {-0.5f, 0.6f}, Clear},    {"ring", {0.0f, 0.0f}, Clear},
        {"ring", {0.84f, 0.0f}, Tint},      {"lock", {0.0f, -0.22f}, Clear},
        {"lock", {0.4f, -0.3f}, Tint},      {"pointer", {0.0f, 0.3f}, Tint},
        {"pointer", {0.0f, -0.9f}, Clear},  {"skull", {0.0f, 0.6f}, Tint},
        {"skull", {0.3f, 0.1f}, Dark},      {"star", {0.0f, 0.0f}, Tint},
        {"star", {0.0f, -0.9f}, Clear},     {"gear", {0.0f, 0.0f}, Clear},
        {"gear", {0.0f, 0.5f}, Tint},       {"person", {0.0f, 0.44f}, Tint},
        {"person", {0.6f, 0.6f}, Clear},    {"spinner", {0.0f, 0.74f}, Tint},
        {"spinner", {0.0f, -0.74f}, Clear}, {"eye", {0.0f, 0.0f}, Dark},
        {"eye", {0.0f, 0.7f}, Clear},       {"wifi", {0.0f, -0.72f}, Tint},
        {"disc", {0.0f, 0.0f}, Tint},       {"disc", {0.95f, 0.95f}, Clear},
    };
    // One image serves all the cases; only its icon name changes before each draw.
    for (const Case& c : cases) {
        image.icon = c.icon;
        const glm::ivec2 p = iconPixel(c.point);
        const Rgb got = at(draw(), p.x, p.y);
        switch (c.expect) {
            case Clear:
                EXPECT_TRUE(isBlue(got)) << c.icon << " at " << c.point.x << "," << c.point.y;
                break;
            case Tint:
                EXPECT_TRUE(isWhite(got)) << c.icon << " at " << c.point.x << "," << c.point.y;
                break;
            case Dark:
                EXPECT_LT(got.luma(), 80) << c.icon << " at " << c.point.x << "," << c.point.y;
                break;
            // The gold is the icon's own colour: plain white would fail the blue bound, and so
            // would the background.
            case Gold:
                EXPECT_TRUE(got.r > 200 && got.g > 120 && got.b < 110) << c.icon;
                break;
        }
    }
}

TEST_F(UiLookTest, TheImageColourTintsTheIconAndUnknownNamesDrawADiscWithOneLogLine) {
    auto& image = element("Icon", {W / 2.0f, H / 2.0f}, {160.0f, 160.0f}).addComponent<Image>();
    image.color = {1.0f, 0.0f, 0.0f, 1.0f};
    image.icon = "star";
    Rgb centre = at(draw(), W / 2, H / 2);
    EXPECT_GT(centre.r, 235);
    EXPECT_LT(centre.g, 20);

    // Capturing starts after the known icon is drawn, so only the unknown name's messages are of
    // interest. Three draws follow, and a message logged on each frame would be counted three
    // times.
    LogCapture log;
    image.icon = "no such icon";
    for (int i = 0; i < 3; ++i) {
        const auto pixels = draw();
        EXPECT_GT(at(pixels, W / 2, H / 2).r, 235);
        // This is pixel (176, 176), inside the element's square of 20..180 but outside a disc, so
        // a square drawn as the fallback would fail.
        const glm::ivec2 corner = iconPixel({0.95f, 0.95f});
        EXPECT_TRUE(isBlue(at(pixels, corner.x, corner.y)));
    }
    EXPECT_EQ(log.countContaining("no such icon"), 1);
}

// Older HUD pieces name their part inside a longer name: a joystick's ring is an outline, its knob a disc.
TEST_F(UiLookTest, JoystickPartsAreNamedInsideLongerNames) {
    auto& image = element("Icon", {W / 2.0f, H / 2.0f}, {160.0f, 160.0f}).addComponent<Image>();
    image.color = {1.0f, 1.0f, 1.0f, 1.0f};
    struct Case {
        const char* icon;
        bool middleCovered;
    };
    for (const Case& c : {Case{"joystick_ring", false}, Case{"joystick_knob", true}}) {
        SCOPED_TRACE(c.icon);
        image.icon = c.icon;
        const auto pixels = draw();
        // The rim point at (167, 100) is covered in both shapes; only the middle tells an outline
        // from a disc.
        const glm::ivec2 middle = iconPixel({0.0f, 0.0f}), rim = iconPixel({0.84f, 0.0f});
        // Lands on y = 4, below the element's bottom edge at 20, to show that nothing spills out
        // of the square.
        const glm::ivec2 outside = iconPixel({0.0f, -1.2f});
        EXPECT_EQ(isWhite(at(pixels, middle.x, middle.y)), c.middleCovered);
        EXPECT_TRUE(isWhite(at(pixels, rim.x, rim.y)));
        EXPECT_TRUE(isBlue(at(pixels, outside.x, outside.y)));
    }
}

TEST_F(UiLookTest, RotatedElementsTurnAboutTheirPivot) {
    GameObject& icon = element("Icon", {W / 2.0f, H / 2.0f}, {160.0f, 160.0f});
    icon.addComponent<Image>().icon = "play";
    // Pixels (150, 100) and (50, 100): the first lies in the unturned icon and the second beside
    // it, so a half turn must swap the two results.
    const glm::ivec2 right = iconPixel({0.62f, 0.0f}), left = iconPixel({-0.62f, 0.0f});
    auto pixels = draw();
    EXPECT_TRUE(isWhite(at(pixels, right.x, right.y)));
    EXPECT_TRUE(isBlue(at(pixels, left.x, left.y)));

    // The pivot is the element's centre, so the square stays in place and only the shape inside it
    // turns.
    icon.transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
    pixels = draw();
    EXPECT_TRUE(isBlue(at(pixels, right.x, right.y)));
    EXPECT_TRUE(isWhite(at(pixels, left.x, left.y)));

    // A wide bar under a parent turned a quarter: it stands upright about the parent's pivot.
    icon.transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // The icon shares the window's middle with the bar, so it is hidden to keep its pixels out of
    // the checks below.
    icon.setActive(false);
    GameObject& wheel = element("Wheel", {W / 2.0f, H / 2.0f}, {10.0f, 10.0f});
    // Built directly because element() parents to the canvas. Anchors and pivot keep their
    // defaults, and the checks below expect the bar to be centred on the wheel.
    GameObject& bar = engine.createObject("Bar", &wheel.transform());
    auto& rect = bar.addComponent<RectTransform>();
    rect.setSizeDelta({160.0f, 20.0f});
    bar.addComponent<Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};
    wheel.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    pixels = draw();
    // Unturned, the bar would cover x 20..180 and y 90..110. The quarter turn swaps the ranges, so
    // (100, 170) is covered and (170, 100) is clear.
    EXPECT_TRUE(isWhite(at(pixels, W / 2, H / 2 + 70)));
    EXPECT_TRUE(isBlue(at(pixels, W / 2 + 70, H / 2)));
}

// Broken numbers in one element leave that element out (or drawn sensibly) and the rest of the HUD as it was.
TEST_F(UiLookTest, ElementsWithBrokenNumbersNeitherCrashNorSpoilTheOthers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Covers 20..60 on both axes, well away from where the other two elements are placed, so its
    // middle pixel shows whether they disturbed it.
    auto& good = element("Good", {40.0f, 40.0f}, {40.0f, 40.0f}).addComponent<Image>();
    good.color = {1.0f, 1.0f, 0.0f, 1.0f};
    GameObject& bad = element("Bad", {140.0f, 140.0f}, {60.0f, 60.0f});
    auto& image = bad.addComponent<Image>();
    GameObject& labelObject = element("Bad Label", {140.0f, 60.0f}, {60.0f, 40.0f});
    auto& label = labelObject.addComponent<Text>();
    label.setText("a b c");
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    // The lambdas hold references to the live components, so these must outlive the array.
    const Case cases[] = {
        {"size",
         [&] {
             bad.getComponent<RectTransform>()->setSizeDelta({nan, 60.0f});
         }},
        {"position",
         [&] {
             labelObject.getComponent<RectTransform>()->setAnchoredPosition({inf, 0.0f});
         }},
        {"scale",
         [&] {
             labelObject.transform().setLocalScale({nan, nan, 1.0f});
         }},
        {"rotation", [&] { bad.transform().setLocalRotation(glm::quat(nan, 0.0f, 0.0f, nan)); }},
        {"finish",
         [&] {
             image.cornerRadius = nan;
             image.fillAmount = nan;
             image.lipHeight = inf;
             image.shadowOffset = -inf;
             image.outlineWidth = nan;
             image.outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
         }},
        {"label",
         [&] {
             label.fontSize = -5;
             label.outlineWidth = inf;
             label.shadowOffset = nan;
         }},
        {"huge label", [&] { label.fontSize = 1 << 30; }},
    };
    for (const Case& c : cases) {
        // Damage is never undone: each frame also carries the broken values of the earlier cases,
        // apart from fields a later case sets again.
        c.apply();
        const auto pixels = draw();
        const Rgb g = at(pixels, 40, 40);
        // Yellow needs high red and green with low blue, so a missing element, which shows the
        // blue background, fails just as a wrong colour does.
        EXPECT_TRUE(g.r > 235 && g.g > 235 && g.b < 20) << c.what;
    }
}

// Pop-in animations scale a label about its pivot: the glyphs grow with it and stay centred.
TEST_F(UiLookTest, ScaledLabelsGrowAboutTheirPivot) {
    // Glyphs come from a font file on disk; without it there is nothing to measure.
    if (!std::filesystem::exists(Renderer::boldFontPath))
        GTEST_SKIP() << "no font " << Renderer::boldFontPath;
    GameObject& object = element("Label", {W / 2.0f, H / 2.0f}, {80.0f, 40.0f});
    auto& label = object.addComponent<Text>();
    label.setText("HH");
    label.fontSize = 24;
    label.bold = true;
    // Returns the leftmost and rightmost white columns in the middle row; gaps between strokes
    // don't matter. With no white pixel it returns (200, -1), which the assertions after each call
    // reject.
    auto whiteSpan = [&](const std::vector<uint8_t>& pixels) {
        int lo = W, hi = -1;
        for (int x = 0; x < W; ++x) {
            if (isWhite(at(pixels, x, H / 2))) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
        return glm::ivec2(lo, hi);
    };
    const glm::ivec2 normal = whiteSpan(draw());
    // Also keeps the ratio below from dividing by zero.
    ASSERT_GT(normal.y, normal.x);
    object.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    const glm::ivec2 scaled = whiteSpan(draw());
    ASSERT_GT(scaled.y, scaled.x);
    const float ratio = static_cast<float>(scaled.y - scaled.x) / static_cast<float>(normal.y - normal.x);
    // The tolerance allows for whole-pixel edges: a 30 pixel span may grow to anything between
    // 52.5 and 67.5.
    EXPECT_NEAR(ratio, 2.0f, 0.25f);
    // Growth from the left edge instead of the pivot would move the middle by half the original
    // width, 15 pixels for a 30 pixel span.
    EXPECT_NEAR((scaled.x + scaled.y) * 0.5f, (normal.x + normal.y) * 0.5f, 2.0f);
}

// Labels of several sizes and weights share a frame: each keeps its own size, whichever was drawn before it.
TEST_F(UiLookTest, LabelsOfDifferentSizesInOneFrameKeepTheirOwnSize) {
    if (!std::filesystem::exists(Renderer::boldFontPath) || !std::filesystem::exists(Renderer::fontPath))
        GTEST_SKIP() << "no fonts";
    // The boxes cover x 2..98 and 102..198, so each label stays in its own half of the frame and
    // can be measured alone.
    auto makeLabel = [&](const char* name, float centreX) -> Text& {
        auto& text = element(name, {centreX, H / 2.0f}, {96.0f, 96.0f}).addComponent<Text>();
        text.setText("H");
        return text;
    };
    Text& left = makeLabel("Left", W * 0.25f);
    Text& right = makeLabel("Right", W * 0.75f);
    // Rows holding white glyph pixels in one half of the frame: the letter's height.
    auto glyphHeight = [&](const std::vector<uint8_t>& pixels, int fromX) {
        // With no white pixel the result is -1 - 200 + 1 = -200, which the assertions on the
        // heights catch.
        int lo = H, hi = -1;
        for (int y = 0; y < H; ++y) {
            for (int x = fromX; x < fromX + W / 2; ++x) {
                if (isWhite(at(pixels, x, y))) {
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                    // One white pixel is enough to count the row.
                    break;
                }
            }
        }
        return hi - lo + 1;
    };

    struct Case {
        int leftPixels, rightPixels;
        bool leftBold, rightBold;
    };
    // The sizes swap sides and the weights are mixed while the same two labels are reused, so
    // glyphs wrongly kept from the other label or an earlier frame show up as a wrong height.
    for (const Case c : {Case{24, 48, true, true}, Case{48, 24, true, true}, Case{48, 24, false, true},
                         Case{24, 48, true, false}, Case{36, 36, false, true}}) {
        left.fontSize = c.leftPixels;
        left.bold = c.leftBold;
        right.fontSize = c.rightPixels;
        right.bold = c.rightBold;
        const auto pixels = draw();
        const int leftHeight = glyphHeight(pixels, 0);
        const int rightHeight = glyphHeight(pixels, W / 2);
        // Size 24 should give about 17.5 rows and size 48 about 35, so with a tolerance of 3
        // neither can pass for the other.
        ASSERT_GT(leftHeight, 8) << c.leftPixels;
        ASSERT_GT(rightHeight, 8) << c.rightPixels;
        // A capital stands about 0.73 of the size in these faces.
        EXPECT_NEAR(leftHeight, c.leftPixels * 0.73f, 3.0f) << c.leftPixels << " px, bold " << c.leftBold;
        EXPECT_NEAR(rightHeight, c.rightPixels * 0.73f, 3.0f) << c.rightPixels << " px, bold " << c.rightBold;
    }
}

// A green button with a lip and a shadow, holding a white label.
TEST_F(UiLookTest, RoundedButtonWithLipShadowAndAnOutlinedLabel) {
    if (!std::filesystem::exists(Renderer::boldFontPath))
        GTEST_SKIP() << "no font " << Renderer::boldFontPath;
    // Covers x 20..180 and y 70..150; the sample points below are chosen from these edges.
    GameObject& button = element("Button", {W / 2.0f, 110.0f}, {160.0f, 80.0f});
    auto& image = button.addComponent<Image>();
    image.color = {0.2f, 0.8f, 0.4f, 1.0f};
    // The top left arc is centred on (44, 126). Pixel (21, 149) is about 32.5 away, beyond the
    // radius of 24, so the background must show there.
    image.cornerRadius = 24.0f;
    // The lip takes the lowest 10 pixels, y 70..80, and is sampled at y = 74.
    image.lipHeight = 10.0f;
    image.shadowOffset = 8.0f;
    GameObject& labelObject = engine.createObject("Label", &button.transform());
    auto& labelRect = labelObject.addComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta make the label fill the button, so its
    // middle row is the button's, y = 110.
    labelRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect.setSizeDelta({0.0f, 0.0f});
    auto& label = labelObject.addComponent<Text>();
    label.setText("II");
    label.fontSize = 44;
    label.bold = true;
    label.outlineColor = {0.05f, 0.06f, 0.14f, 1.0f};

    struct Case {
        float outline;
        bool darkRim;
    };
    // The second case draws the same label without an outline, which shows that the dark rim comes
    // from the outline alone.
    for (const Case c : {Case{4.0f, true}, Case{0.0f, false}}) {
        label.outlineWidth = c.outline;
        const auto pixels = draw();
        const Rgb face = at(pixels, 40, 130);
        EXPECT_TRUE(face.g > 180 && face.r < 80) << "face";
        // The rounded corner leaves the rectangle's corner clear.
        EXPECT_TRUE(isBlue(at(pixels, 21, 149))) << "corner";
        // The lip along the bottom is the same green, darker.
        const Rgb lip = at(pixels, 100, 74);
        // The lip must be clearly darker than the face yet still greener than red, so a black or
        // grey band would not do.
        EXPECT_LT(lip.g, face.g - 30);
        EXPECT_GT(lip.g, lip.r);
        // The shadow darkens the background just below the button, and nothing below that.
        EXPECT_LT(at(pixels, 100, 66).b, 200);
        EXPECT_TRUE(isBlue(at(pixels, 100, 40)));

        // Across the label's middle row: green, then (with an outline) a dark rim, then white glyphs.
        int firstWhite = -1, darkest = 255;
        for (int x = 40; x < 160 && firstWhite < 0; ++x) {
            const Rgb p = at(pixels, x, 110);
            if (isWhite(p))
                firstWhite = x;
            else
                darkest = std::min(darkest, p.luma());
        }
        // If no white was found the value is still -1 and fails here.
        ASSERT_GT(firstWhite, 60) << "outline " << c.outline;
        EXPECT_LT(firstWhite, 100) << "the label is centred";
        // The green face has a luma of about 147 and the outline colour about 16, so 60 separates
        // them. Only pixels left of the first white one were gathered.
        EXPECT_EQ(darkest < 60, c.darkRim) << "outline " << c.outline << " darkest " << darkest;
    }
}

}  // namespace
}  // namespace engine
