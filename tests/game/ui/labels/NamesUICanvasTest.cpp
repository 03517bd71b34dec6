/*
 * Checks how name labels are handed out to characters and placed over them on the screen. Attach
 * and detach events, raised by hand, make the canvas take a label from its pool or put it back;
 * each tick then projects the label's target through the camera. Dummies and tails players go
 * through the same pool but differ in target, offset and whether the label is kept within the
 * screen's width. The tests count labels to prove reuse and compare screen positions with the
 * camera's own projection.
 */
#include "game/ui/labels/NamesUICanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UIInput.h"
#include "game/units/Dummy.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {
namespace {

// The main camera stands at the origin looking along +Z on a 1080 x 1920 screen; dummies stand 10 m ahead.
class NamesUICanvasTest : public ::testing::Test {
protected:
    NamesUICanvasTest() {
        // The pixel values in the tests, such as the centre at 540 by 960, depend on this size.
        engine::UIInput::current().setScreenSize({1080.0f, 1920.0f});
        engine.createObject("Main Camera").addComponent<CameraBrain>();
        names = &NamesUICanvas::Create();
    }

    Dummy& MakeDummy(const std::string& name, glm::vec3 position = {0.0f, 0.0f, 10.0f}) {
        engine::GameObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        Dummy& dummy = object.addComponent<Dummy>();
        // This name, not the object's, is what the label has to show.
        dummy.SetMyName(name);
        return dummy;
    }

    // These events are static and carry the dummy as their argument, so the canvas needs no direct
    // link to a dummy.
    static void Attach(Dummy& dummy) { Dummy::EventAttachText.raise(&dummy); }
    static void Detach(Dummy& dummy) { Dummy::EventDetachText.raise(&dummy); }

    // Counts only labels that are active up through their parents. LabelCount also includes those
    // resting in the pool, so the two differ after a detach.
    int ActiveLabels() const {
        int count = 0;
        for (const NameTextBox* label : engine.findObjectsOfType<NameTextBox>()) {
            count += label->gameObject().activeInHierarchy() ? 1 : 0;
        }
        return count;
    }

    engine::Engine engine;
    NamesUICanvas* names = nullptr;
};

TEST_F(NamesUICanvasTest, AttachingTwiceUsesOneLabelThatFollowsTheDummy) {
    Dummy& dummy = MakeDummy("PASKO");
    Attach(dummy);
    // The second attach must find the label the dummy already has; otherwise one of the two would
    // stay behind when the dummy detaches.
    Attach(dummy);
    EXPECT_EQ(names->LabelCount(), 1);
    EXPECT_EQ(ActiveLabels(), 1);
    NameTextBox* label = names->LabelOf(&dummy);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->TextComponent()->text(), "PASKO");
    EXPECT_EQ(label->Target(), &dummy.transform());
    EXPECT_TRUE(label->SnapToScreen());
    EXPECT_FLOAT_EQ(label->verticalOffset, names->dummyVerticalOffset);

    // Straight ahead: the label sits in the middle of the screen, above the centre by the offset.
    engine.tick(1.0f / 60.0f);
    auto* rect = label->gameObject().getComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->screenPosition().x, 540.0f, 0.5f);
    // Screen y grows upwards, so above the centre means more than 960.
    EXPECT_GT(rect->screenPosition().y, 960.0f);
    EXPECT_NEAR(label->Depth(), 10.0f, 1e-3f);

    // A step to the right must move the label right of the centre at 540 on the next tick; the
    // label follows without a new attach.
    dummy.transform().setPosition({1.0f, 0.0f, 10.0f});
    engine.tick(1.0f / 60.0f);
    EXPECT_GT(rect->screenPosition().x, 560.0f);
}

TEST_F(NamesUICanvasTest, DetachingWithoutALabelDoesNothing) {
    Dummy& never = MakeDummy("NEVER");
    Detach(never);
    EXPECT_EQ(names->LabelCount(), 0);

    Dummy& dummy = MakeDummy("ONCE");
    Attach(dummy);
    Detach(dummy);
    // A second detach must not put the same label into the pool twice, or two dummies could later
    // share it. The pooled count therefore stays at 1.
    Detach(dummy);
    EXPECT_EQ(names->LabelCount(), 1);
    EXPECT_EQ(names->PooledCount(), 1);
    EXPECT_EQ(names->LabelOf(&dummy), nullptr);
    EXPECT_EQ(ActiveLabels(), 0);
}

TEST_F(NamesUICanvasTest, SixAttachedDetachedAndAttachedAgainMakeSixLabels) {
    std::vector<Dummy*> dummies;
    for (int i = 0; i < 6; ++i) dummies.push_back(&MakeDummy("BOT " + std::to_string(i)));
    for (Dummy* d : dummies) Attach(*d);
    for (Dummy* d : dummies) Detach(*d);
    EXPECT_EQ(ActiveLabels(), 0);
    // The next round's names go to other labels than before; every dummy still gets its own.
    for (auto it = dummies.rbegin(); it != dummies.rend(); ++it) Attach(**it);
    // Still six, so the second round took all its labels from the pool and made none.
    EXPECT_EQ(names->LabelCount(), 6);
    EXPECT_EQ(ActiveLabels(), 6);
    for (Dummy* d : dummies) {
        ASSERT_NE(names->LabelOf(d), nullptr);
        // A reused label may have carried another dummy's name, so the text has to be rewritten on
        // attach.
        EXPECT_EQ(names->LabelOf(d)->TextComponent()->text(), d->MyName());
    }
}

TEST_F(NamesUICanvasTest, LabelsStayInsideTheScreenWidthWhenSnapped) {
    struct Case {
        const char* name;
        float x;  // of the dummy, 10 m ahead
        bool snap;
        float expectedX;  // < 0: not snapped, the projection's own
    };
    const float half = 220.0f;  // the template is 440 canvas units wide, one pixel each on this screen
    // A label is centred on its position, so its centre may lie between 220 and 1080 - 220 = 860.
    // The dummy at x = -6.5 is pushed to 220 when snapping is on and stays where it projects when
    // it is off.
    const Case cases[] = {
        {"left edge pushed right", -6.5f, true, half},
        {"right edge pushed left", 6.5f, true, 1080.0f - half},
        {"middle untouched", 0.5f, true, -1.0f},
        {"a tails label is not pushed", -6.5f, false, -1.0f},
    };
    Dummy& dummy = MakeDummy("EDGE");
    Attach(dummy);
    NameTextBox* label = names->LabelOf(&dummy);
    ASSERT_NE(label, nullptr);
    auto* rect = label->gameObject().getComponent<engine::RectTransform>();
    const CameraBrain* brain = label->Camera();
    ASSERT_NE(brain, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dummy.transform().setPosition({c.x, 5.0f, 10.0f});  // high: y is never clamped
        // One dummy and one label serve all cases, so the switch is set anew before each tick.
        label->SetSnapToScreen(c.snap);
        engine.tick(1.0f / 60.0f);
        // The expected point is projected from the same raised position the label uses, so the
        // test needs no number for the camera's field of view.
        const glm::vec3 projected = brain->WorldToScreenPoint(
            dummy.transform().position() + glm::vec3(0, label->verticalOffset, 0), {1080.0f, 1920.0f});
        const float expected = c.expectedX < 0.0f ? projected.x : c.expectedX;
        EXPECT_NEAR(rect->screenPosition().x, expected, 0.5f);
        EXPECT_NEAR(rect->screenPosition().y, projected.y, 0.5f);
        // Confirms that the dummy really projects above the top edge, so the y comparison covers a
        // point outside the screen.
        EXPECT_GT(rect->screenPosition().y, 1920.0f);
    }
}

TEST_F(NamesUICanvasTest, ANameBehindTheCameraIsHiddenNotMirrored) {
    // A point behind the camera has a negative depth, and dividing by it would give a mirrored
    // position on the screen. The text is switched off instead and returns once the dummy is in
    // front again.
    Dummy& dummy = MakeDummy("BEHIND", {0.0f, 0.0f, -10.0f});
    Attach(dummy);
    engine.tick(1.0f / 60.0f);
    NameTextBox* label = names->LabelOf(&dummy);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->TextComponent()->enabled());
    dummy.transform().setPosition({0.0f, 0.0f, 10.0f});
    engine.tick(1.0f / 60.0f);
    EXPECT_TRUE(label->TextComponent()->enabled());
}

TEST_F(NamesUICanvasTest, ALabelOfADestroyedDummyIsHiddenAndReused) {
    Dummy& gone = MakeDummy("GONE");
    Attach(gone);
    NameTextBox* label = names->LabelOf(&gone);
    // The test raises no detach event here. The label outlives the dummy, so the pointer to it can
    // still be read after the ticks.
    engine.destroy(gone.gameObject());
    engine.tickFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(label->TextComponent()->enabled());

    Dummy& next = MakeDummy("NEXT");
    Attach(next);
    // The label of the destroyed dummy counts as free again: the next dummy gets the very same
    // one, and the total stays at 1.
    EXPECT_EQ(names->LabelCount(), 1);
    EXPECT_EQ(names->LabelOf(&next), label);
    EXPECT_EQ(label->TextComponent()->text(), "NEXT");
}

// A tails player's label rides its hips, higher by the tails offset, and is never pushed inside the screen;
// dummies and tails players share the one pool of labels.
TEST_F(NamesUICanvasTest, ATailsPlayersLabelFollowsItsHipsUnsnappedFromTheSharedPool) {
    engine::GameObject& object = engine.createObject("Runner");
    object.transform().setPosition({0.0f, 0.0f, 10.0f});
    engine::GameObject& hips = engine.createObject("Hips", &object.transform());
    hips.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
    TailsPlayer& runner = object.addComponent<TailsPlayer>();
    // The hips are set before the attach, because they, not the player's root, become the label's
    // target.
    runner.hips = engine::Ref<engine::Transform>(hips.transform());
    runner.SetMyName("ZIGGY");

    Dummy& dummy = MakeDummy("PASKO");
    Attach(dummy);
    // Leaves exactly one label in the pool for the runner to take.
    Detach(dummy);
    TailsPlayer::EventAttachText.raise(&runner);
    TailsPlayer::EventAttachText.raise(&runner);
    EXPECT_EQ(names->LabelCount(), 1) << "the dummy's returned label is reused";
    NameTextBox* label = names->LabelOf(&runner);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->TextComponent()->text(), "ZIGGY");
    EXPECT_EQ(label->Target(), &hips.transform());
    EXPECT_FALSE(label->SnapToScreen());
    EXPECT_FLOAT_EQ(label->verticalOffset, names->tailsVerticalOffset);

    TailsPlayer::EventDetachText.raise(&runner);
    EXPECT_EQ(names->LabelOf(&runner), nullptr);
    EXPECT_EQ(ActiveLabels(), 0);
    // As with dummies, a repeated detach changes nothing, and the one shared label is in the pool
    // once.
    TailsPlayer::EventDetachText.raise(&runner);
    EXPECT_EQ(names->PooledCount(), 1);
}

}  // namespace
}  // namespace hideaway
