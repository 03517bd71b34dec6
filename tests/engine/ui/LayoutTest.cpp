/*
 * Checks how layout groups place and size their children, comparing screen rectangles with
 * positions worked out by hand. The group tests build a small canvas, set the group's fields and
 * let layout run, either in an engine tick or at once through LayoutRebuilder. One fixture gives a
 * group in a box of fixed size, the other a column whose own height follows its rows through a
 * ContentSizeFitter. Screen y grows upwards, so rows further down a column have smaller y. The
 * last test covers anchor presets without a group.
 */
#include <vector>

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Debug.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

using testing::UIWorld;

constexpr float Frame = 1.0f / 60.0f;

// A 400 x 600 box with its bottom-left corner at (100, 100) on a 1:1 canvas, holding a group.
class LayoutTest : public UIWorld {
protected:
    // Builds a new canvas on each call and points holder at the new box. child() adds to that box,
    // so box() must come first: until then holder is null.
    template <typename Group>
    Group& box() {
        GameObject& root = canvas("Canvas");
        holder = &element("Box", root, {100, 100}, {400, 600});
        return holder->addComponent<Group>();
    }

    RectTransform& child(const char* name, glm::vec2 size) {
        GameObject& object = createUIObject(name, &holder->transform());
        auto* rect = object.getComponent<RectTransform>();
        rect->setSizeDelta(size);
        return *rect;
    }

    static glm::vec2 corner(const RectTransform& rect) { return rect.screenRect().min; }
    static glm::vec2 size(const RectTransform& rect) { return rect.screenRect().size(); }

    GameObject* holder = nullptr;
};

struct AlignmentCase {
    TextAnchor alignment;
    float firstX;    // left edge of the 100 wide children
    float firstTop;  // top edge of the first child
};

// The padding is left, right, top, bottom, so the rows start at 700 - 20 = 680. Across, 360
// remain: a centred child starts at 110 + (360 - 100) / 2 = 240, a right-aligned one at 370. Down,
// 600 - 60 - 160 = 380 is spare; Lower puts all of it above the rows, Middle half.
TEST_F(LayoutTest, ColumnStacksFromTheTopWithPaddingSpacingAndAlignment) {
    // Children 100 x 50 each, three of them, spacing 5: 160 tall, in a 400 x 600 box padded 10/30/20/40.
    const AlignmentCase cases[] = {
        {TextAnchor::UpperLeft, 110, 680},        {TextAnchor::UpperCenter, 240, 680},
        {TextAnchor::UpperRight, 370, 680},       {TextAnchor::MiddleLeft, 110, 680 - 190},
        {TextAnchor::LowerRight, 370, 680 - 380},
    };
    for (const AlignmentCase& c : cases) {
        auto& column = box<VerticalLayoutGroup>();
        column.padding = {10, 30, 20, 40};
        column.spacing = 5;
        column.childAlignment = c.alignment;
        RectTransform* rows[3] = {&child("A", {100, 50}), &child("B", {100, 50}), &child("C", {100, 50})};
        engine.tick(Frame);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(corner(*rows[i]).x, c.firstX, 1e-3f) << static_cast<int>(c.alignment) << " row " << i;
            EXPECT_NEAR(corner(*rows[i]).y, c.firstTop - 50 - 55 * i, 1e-3f)
                << static_cast<int>(c.alignment) << " row " << i;
            EXPECT_EQ(size(*rows[i]), glm::vec2(100, 50));
        }
        // The next case builds a canvas of the same name, so this one has to go first for find()
        // to hit the right one.
        engine.destroyImmediate(*engine.find("Canvas"));
    }
}

TEST_F(LayoutTest, ControlledSizesShareTheRoomByMinPreferredAndFlexible) {
    auto& row = box<HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = true;
    row.childForceExpandHeight = true;
    row.padding = {10, 10, 10, 10};
    row.spacing = 20;
    // 380 inner width, 40 of it spacing: fixed 100, then 240 left over shared 1:2.
    auto& fixed = child("Fixed", {5, 5});
    fixed.gameObject().addComponent<LayoutElement>().preferredWidth = 100;
    auto& one = child("One", {5, 5});
    one.gameObject().addComponent<LayoutElement>().flexibleWidth = 1;
    auto& two = child("Two", {5, 5});
    two.gameObject().addComponent<LayoutElement>().flexibleWidth = 2;
    LayoutRebuilder::forceRebuildLayoutImmediate(*holder->getComponent<RectTransform>());
    EXPECT_NEAR(size(fixed).x, 100, 1e-3f);
    EXPECT_NEAR(size(one).x, 80, 1e-3f);
    EXPECT_NEAR(size(two).x, 160, 1e-3f);
    EXPECT_NEAR(corner(one).x, 100 + 10 + 100 + 20, 1e-3f);
    EXPECT_NEAR(corner(two).x, 100 + 10 + 100 + 20 + 80 + 20, 1e-3f);
    for (const RectTransform* r : {&fixed, &one, &two}) {
        EXPECT_NEAR(size(*r).y, 580, 1e-3f);  // force-expanded to the padded height
        EXPECT_NEAR(corner(*r).y, 110, 1e-3f);
    }

    // Short of room, each child falls from preferred towards its minimum in proportion.
    holder->getComponent<RectTransform>()->setSizeDelta({130, 600});
    // A child without a preferred width counts with its minimum, so One asks for 20 either way and
    // Two for nothing. That leaves Fixed alone with a range to shrink over, 100 down to 40: (130 -
    // 120) / (180 - 120) = 1/6 of it gives 50. No room is left for the flexible weights to share.
    auto* e = fixed.gameObject().getComponent<LayoutElement>();
    e->minWidth = 40;
    one.gameObject().getComponent<LayoutElement>()->minWidth = 20;
    LayoutRebuilder::forceRebuildLayoutImmediate(*holder->getComponent<RectTransform>());
    // 130 wide: the minimums take 120 with padding and spacing, the preferred sizes 180, so a sixth of the
    // way.
    EXPECT_NEAR(size(fixed).x, 40 + 60 / 6.0f, 1e-3f);
    EXPECT_NEAR(size(one).x, 20, 1e-3f);
    EXPECT_NEAR(size(two).x, 0, 1e-3f);
}

// reverseArrangement lays the last child first: B at 100, then A at 100 + 50 + 10 = 160. The
// hidden child takes neither width nor spacing until it is shown, when it pushes A on to 220. The
// loose child keeps the position it was given.
TEST_F(LayoutTest, InactiveAndIgnoringChildrenKeepOutOfTheRow) {
    auto& row = box<HorizontalLayoutGroup>();
    row.spacing = 10;
    auto& a = child("A", {50, 50});
    auto& hidden = child("Hidden", {50, 50});
    auto& loose = child("Loose", {50, 50});
    auto& b = child("B", {50, 50});
    hidden.gameObject().setActive(false);
    loose.gameObject().addComponent<LayoutElement>().ignoreLayout = true;
    loose.setAnchoredPosition({-1000, -1000});
    row.reverseArrangement = true;
    engine.tick(Frame);
    EXPECT_NEAR(corner(b).x, 100, 1e-3f);
    EXPECT_NEAR(corner(a).x, 160, 1e-3f);
    EXPECT_EQ(loose.anchoredPosition(), glm::vec2(-1000, -1000));

    hidden.gameObject().setActive(true);  // shown again next frame: the row makes room
    engine.tick(Frame);
    EXPECT_NEAR(corner(hidden).x, 160, 1e-3f);
    EXPECT_NEAR(corner(a).x, 220, 1e-3f);
}

TEST_F(LayoutTest, ElementAddedOrRemovedLaterIsSeenInTheNextFrame) {
    auto& row = box<HorizontalLayoutGroup>();
    row.childControlWidth = true;
    auto& a = child("A", {50, 50});
    auto& b = child("B", {50, 50});
    engine.tick(Frame);
    EXPECT_NEAR(size(a).x, 0, 1e-3f);  // controlled, and asking for nothing

    auto& wide = a.gameObject().addComponent<LayoutElement>();
    // With childControlWidth the row sets widths from what the children ask for, not from the 50
    // they were given. A gets 120, so B starts at 100 + 120 = 220.
    wide.preferredWidth = 120;
    engine.tick(Frame);
    EXPECT_NEAR(size(a).x, 120, 1e-3f);
    EXPECT_NEAR(corner(b).x, 220, 1e-3f);

    engine.destroy(wide);
    engine.tickFrames(2, Frame);
    EXPECT_NEAR(size(a).x, 0, 1e-3f);
    EXPECT_NEAR(corner(b).x, 100, 1e-3f);
}

// Both bad settings count as 0, so A hangs from the box's top at 700 with its bottom at 650, and B
// follows directly at 600. Two bad fields over three frames still log a single warning.
TEST_F(LayoutTest, SettingsThatAreNotNumbersLayOutAsZeroWithOneWarning) {
    auto& column = box<VerticalLayoutGroup>();
    column.spacing = NAN;
    column.padding.top = INFINITY;
    auto& a = child("A", {50, 50});
    auto& b = child("B", {50, 50});
    LogCapture log;
    engine.tickFrames(3, Frame);
    EXPECT_NEAR(corner(a).y, 650, 1e-3f);
    EXPECT_NEAR(corner(b).y, 600, 1e-3f);
    EXPECT_EQ(log.countContaining("not a number"), 1);
}

// Scroll content: rows hanging from the top of a viewport, a column and a fitter on the content.
class FittedListTest : public UIWorld {
protected:
    FittedListTest() {
        GameObject& root = canvas("Canvas");
        GameObject& view = element("View", root, {100, 100}, {400, 600});
        GameObject& object = createUIObject("Content", &view.transform());
        content = object.getComponent<RectTransform>();
        content->setAnchorPreset(AnchorPreset::StretchTop, true);
        content->setSizeDelta({0, 0});
        column = &object.addComponent<VerticalLayoutGroup>();
        column->padding = {0, 0, 10, 10};
        column->spacing = 8;
        column->childControlWidth = true;
        column->childForceExpandWidth = true;
        fitter = &object.addComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }

    // The width of 10 does not survive layout, as the column controls widths and expands them to
    // 400. The height does, unless a test turns on childControlHeight.
    RectTransform& addRow(float height) {
        GameObject& row = createUIObject("Row", &content->transform());
        auto* rect = row.getComponent<RectTransform>();
        rect->setSizeDelta({10, height});
        return *rect;
    }

    RectTransform* content = nullptr;
    VerticalLayoutGroup* column = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// Four rows make the content 20 + 400 + 24 = 444 tall; its top stays at the view's top, 700, so it
// grows downwards. Hiding a row takes away its height and one gap: 20 + 300 + 16 = 336. Destroying
// another leaves 228, and from then on rows[0] dangles and must not be read.
TEST_F(FittedListTest, ContentGrowsWithItsRowsAndStaysHangingFromTheTop) {
    engine.tick(Frame);
    EXPECT_NEAR(content->screenRect().height(), 20, 1e-3f);  // only the padding

    RectTransform* rows[4];
    for (RectTransform*& r : rows) r = &addRow(100);
    engine.tick(Frame);
    EXPECT_NEAR(content->screenRect().height(), 20 + 400 + 3 * 8, 1e-3f);
    EXPECT_NEAR(content->screenRect().max.y, 700, 1e-3f);
    EXPECT_NEAR(rows[3]->screenRect().min.y, 700 - 10 - 4 * 100 - 3 * 8, 1e-3f);
    for (const RectTransform* r : rows) EXPECT_NEAR(r->screenRect().width(), 400, 1e-3f);

    rows[1]->gameObject().setActive(false);
    engine.tick(Frame);
    EXPECT_NEAR(content->screenRect().height(), 20 + 300 + 2 * 8, 1e-3f);
    EXPECT_NEAR(rows[2]->screenRect().max.y, 700 - 10 - 100 - 8, 1e-3f);

    engine.destroyImmediate(rows[0]->gameObject());
    engine.tick(Frame);
    EXPECT_NEAR(content->screenRect().height(), 20 + 200 + 8, 1e-3f);
}

// Moving a row does not by itself trigger a new layout, so a tween can slide it without the column
// pulling it back on the next frame. The explicit mark returns it to where the first pass put it.
TEST_F(FittedListTest, SteadyFramesLeaveASlidingRowAlone) {
    RectTransform& row = addRow(100);
    addRow(100);
    engine.tick(Frame);
    const glm::vec2 placed = row.anchoredPosition();
    row.setAnchoredPosition(placed + glm::vec2(250, 0));  // a tween sliding the row in
    engine.tickFrames(3, Frame);
    EXPECT_EQ(row.anchoredPosition(), placed + glm::vec2(250, 0));

    LayoutRebuilder::markLayoutForRebuild(row);  // asked for: placed again
    engine.tick(Frame);
    EXPECT_EQ(row.anchoredPosition(), placed);
}

// The inner column's height has to be known before the outer one can use it. It asks for 10 + 2 *
// 30 = 70, which replaces the row's own 5 because the outer column controls heights; the content
// is then 20 + 70 = 90. The third line adds 30 to both.
TEST_F(FittedListTest, ForcedRebuildPlacesRowsAtOnceAndNestedGroupsFeedTheirParent) {
    // A row that is itself a column of two 30 tall lines asks for 60 plus its padding.
    RectTransform& row = addRow(5);
    auto& inner = row.gameObject().addComponent<VerticalLayoutGroup>();
    inner.padding = {0, 0, 5, 5};
    column->childControlHeight = true;
    for (int i = 0; i < 2; ++i) {
        GameObject& line = createUIObject("Line", &row.transform());
        line.getComponent<RectTransform>()->setSizeDelta({50, 30});
    }
    LayoutRebuilder::forceRebuildLayoutImmediate(*content);
    EXPECT_NEAR(row.screenRect().height(), 70, 1e-3f);
    EXPECT_NEAR(content->screenRect().height(), 90, 1e-3f);

    // A third line grows the row and the content in the next frame's pass.
    createUIObject("Line", &row.transform()).getComponent<RectTransform>()->setSizeDelta({50, 30});
    engine.tick(Frame);
    EXPECT_NEAR(row.screenRect().height(), 100, 1e-3f);
    EXPECT_NEAR(content->screenRect().height(), 120, 1e-3f);
}

TEST_F(UIWorld, AnchorPresetsPlaceTheRectangle) {
    struct Case {
        AnchorPreset preset;
        Rect expected;  // of a 100 x 50 element at anchored position 0 in a 1080 x 1920 canvas
    };
    const Case cases[] = {
        {AnchorPreset::TopLeft, {{0, 1870}, {100, 1920}}},
        {AnchorPreset::BottomRight, {{980, 0}, {1080, 50}}},
        {AnchorPreset::MiddleCenter, {{490, 935}, {590, 985}}},
        {AnchorPreset::StretchTop, {{0, 1870}, {1080, 1920}}},
        {AnchorPreset::StretchAll, {{0, 0}, {1080, 1920}}},
    };
    GameObject& root = canvas("Canvas");
    auto* rect = createUIObject("Element", &root.transform()).getComponent<RectTransform>();
    for (const Case& c : cases) {
        rect->setAnchorPreset(c.preset, true);
        // On a stretched axis the size delta is added to the span between the anchors, so 0 fills
        // the canvas; on a fixed axis it is the size itself. StretchTop is thus 1080 wide and 50
        // high, from 1870 to 1920.
        const bool stretchX = rect->anchorMin().x != rect->anchorMax().x;
        const bool stretchY = rect->anchorMin().y != rect->anchorMax().y;
        rect->setSizeDelta({stretchX ? 0.0f : 100.0f, stretchY ? 0.0f : 50.0f});
        const Rect r = rect->screenRect();
        EXPECT_EQ(r.min, c.expected.min) << static_cast<int>(c.preset);
        EXPECT_EQ(r.max, c.expected.max) << static_cast<int>(c.preset);
    }
    LogCapture log;
    // Neither preset 99 nor axis 2 is a valid value; the two calls are expected to leave two log
    // lines between them.
    rect->setAnchorPreset(static_cast<AnchorPreset>(99));
    rect->setSizeWithCurrentAnchors(2, 10);
    EXPECT_EQ(log.countContaining("UI:"), 2);
}

}  // namespace
}  // namespace engine
