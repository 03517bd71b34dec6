/*
 * Checks how popups and announcements play over time by ticking the engine in fixed steps and
 * reading positions, scales and visibility at chosen moments. A launched popup moves its target
 * from a resting pose to a shown one, holds it, moves it back and then deactivates itself. The
 * notices are found and launched by name through the launcher and must also work while game time
 * is stopped. The announcers are not launched at all: they react to stage events.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/ui/popups/Announcers.h"
#include "game/ui/popups/HideStageHunterPopup.h"
#include "game/ui/popups/HideStagePlayerPopup.h"
#include "game/ui/popups/NoticePopup.h"
#include "game/ui/popups/StageChangePopup.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

// An eighth of a second is exact in binary, so summed frames do not drift, and one second is
// exactly 8 frames.
constexpr float frame = 0.125f;

class PopupsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Declared after the engine because its initializer creates an object in it.
    engine::GameObject& canvas = theme::ScreenCanvas("Popups Canvas", nullptr, 40);

    // Rounds to the nearest whole frame: 0.25 seconds is 2 frames, 1.25 is 10.
    void Run(float seconds) { engine.tickFrames(static_cast<int>(seconds / frame + 0.5f), frame); }

    // A plain (non-UI) popup whose target is a child, the way scenes hold them.
    StageChangePopup& MakePopup(float showTime, float delay, float hideTime) {
        engine::GameObject& root = engine.createObject("Banner Popup");
        engine::GameObject& target = engine.createObject("Banner", &root.transform());
        // The root is switched off while the component is added and filled in, so the popup wakes
        // with all its values set when the root is switched on again. Waking leaves it inactive,
        // with the target in its starting pose.
        root.setActive(false);
        auto& popup = root.addComponent<StageChangePopup>();
        popup.targetObject = engine::Ref<engine::GameObject>(target);
        // The two poses differ in height, rotation and scale, so each of the three can be checked
        // separately.
        popup.fromParameters = TransformParameters({0, -10, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        popup.toParameters = TransformParameters({0, 10, 0}, {0, 0, 90}, {1, 1, 1});
        popup.showTime = showTime;
        popup.delay = delay;
        popup.hideTime = hideTime;
        root.setActive(true);
        return popup;
    }
    // Frames until the popup has put itself away again.
    float SecondsUntilHidden(StageChangePopup& popup, float limit = 20.0f) {
        // The limit ends the loop if the popup never hides; the returned time is then too long for
        // the callers' checks.
        float elapsed = 0.0f;
        while (popup.gameObject().activeSelf() && elapsed < limit) {
            engine.tick(frame);
            elapsed += frame;
        }
        return elapsed;
    }
};

TEST_F(PopupsTest, ALaunchLastsShowHoldAndHideThenTheTargetRestsAgain) {
    struct Case {
        float show, delay, hide;
    };
    // The times are whole numbers of frames, so each phase ends on a frame. The totals are 4, 2.25
    // and 1 seconds.
    const Case cases[] = {{1.0f, 2.0f, 1.0f}, {0.25f, 1.5f, 0.5f}, {0.5f, 0.25f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show + c.delay + c.hide);
        StageChangePopup& popup = MakePopup(c.show, c.delay, c.hide);
        engine::Transform& target = popup.targetObject->transform();
        EXPECT_FALSE(popup.gameObject().activeSelf());
        EXPECT_FLOAT_EQ(target.localPosition().y, -10.0f);
        EXPECT_FLOAT_EQ(target.localScale().x, 0.5f);

        popup.Launch();
        EXPECT_TRUE(popup.gameObject().activeSelf());
        Run(c.show);
        EXPECT_NEAR(target.localPosition().y, 10.0f, 1e-3f);
        EXPECT_NEAR(target.localEulerAngles().z, 90.0f, 1e-2f);
        EXPECT_NEAR(target.localScale().x, 1.0f, 1e-4f);
        const float rest = SecondsUntilHidden(popup);
        // The time spent showing was run separately, so it is added back before comparing with the
        // full duration. One frame of slack allows for the tick in which the popup notices that it
        // is done.
        EXPECT_NEAR(c.show + rest, popup.LaunchDuration(), frame + 1e-4f);
        EXPECT_NEAR(target.localPosition().y, -10.0f, 1e-3f);
        EXPECT_NEAR(target.localScale().x, 0.5f, 1e-4f);
        engine.destroyImmediate(popup.gameObject());
    }
}

TEST_F(PopupsTest, ALaunchWhileOneRunsIsIgnored) {
    StageChangePopup& popup = MakePopup(1.0f, 2.0f, 1.0f);
    popup.Launch();
    // The later launches come at 1.5 and 2.5 seconds, both inside the hold, which lasts from 1 to
    // 3. Starting over at 2.5 would have kept the popup up until 6.5.
    Run(1.5f);
    popup.Launch();
    Run(1.0f);
    popup.Launch();
    // Had either later launch started over, the popup would still be up well past four seconds.
    EXPECT_NEAR(2.5f + SecondsUntilHidden(popup), 4.0f, frame + 1e-4f);
    EXPECT_FALSE(popup.IsLaunched());
}

TEST_F(PopupsTest, APopupDeactivatedMidPlayStartsAfreshOnTheNextLaunch) {
    StageChangePopup& popup = MakePopup(1.0f, 2.0f, 1.0f);
    popup.Launch();
    Run(0.5f);
    // Stopped halfway through the showing phase. The launch must be forgotten at once, or the next
    // Launch would be ignored as a repeat.
    popup.gameObject().setActive(false);
    EXPECT_FALSE(popup.IsLaunched());
    Run(1.0f);

    popup.Launch();
    EXPECT_TRUE(popup.IsLaunched());
    Run(1.0f);
    // The target arrives after a full second and the launch lasts the full four, so nothing of the
    // interrupted half second is carried over.
    EXPECT_NEAR(popup.targetObject->transform().localPosition().y, 10.0f, 1e-3f);
    EXPECT_NEAR(1.0f + SecondsUntilHidden(popup), 4.0f, frame + 1e-4f);
}

TEST_F(PopupsTest, LauncherKeepsTheFirstOfTwoPopupsListedUnderOneName) {
    StageChangePopup& first = MakePopup(0.25f, 0.25f, 0.25f);
    StageChangePopup& second = MakePopup(0.25f, 0.25f, 0.25f);
    // Capturing starts before the launcher is created because the warning about the repeated name
    // comes while it is being set up.
    engine::LogCapture log;
    auto& launcher = engine.createObject("Launcher")
                         .addComponent<PopupLauncher>(std::vector<NamedPopup>{
                             {"Banner", engine::Ref<Popup>(first)}, {"Banner", engine::Ref<Popup>(second)}});
    EXPECT_TRUE(log.contains("listed twice"));
    launcher.Launch("Banner");
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
}

TEST_F(PopupsTest, NoticesAreRegisteredSlideInAndPutThemselvesAway) {
    auto& launcher = engine.createObject("Launcher").addComponent<PopupLauncher>();
    BuildNotices(canvas.transform(), launcher);
    struct Case {
        const char* name;
        const char* object;
        const char* message;
    };
    // Each notice has two names: the one the launcher knows it by and the one of its object under
    // the canvas.
    const Case cases[] = {
        {"No Internet", "No Internet Notice", "NO INTERNET CONNECTION"},
        {"No Ad", "No Ad Notice", "NO VIDEO AVAILABLE, TRY LATER"},
        {"NeedInternet", "Need Internet Notice", "CONNECT TO THE INTERNET TO KEEP PLAYING"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* notice =
            canvas.transform().find(c.object) ? &canvas.transform().find(c.object)->gameObject() : nullptr;
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->activeSelf());
        auto* popup = notice->getComponent<NoticePopup>();
        auto* panel = popup->targetObject->getComponent<engine::RectTransform>();
        // Read before the first launch, so that the return to the resting place can be compared
        // with it.
        const float hiddenY = panel->anchoredPosition().y;
        EXPECT_GT(hiddenY, 0.0f);  // above the top edge

        launcher.Launch(c.name);
        EXPECT_TRUE(notice->activeSelf());
        // Two frames past the end of the slide, when the panel must be below the top edge and so
        // have a negative height.
        Run(popup->showTime + 0.25f);
        EXPECT_LT(panel->anchoredPosition().y, 0.0f);
        auto* text = popup->targetObject->transform().find(std::string(c.object) + " Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getComponent<engine::Text>()->text(), c.message);
        // A whole further duration on top of the time already run, so the notice has surely
        // finished.
        Run(popup->LaunchDuration());
        EXPECT_FALSE(notice->activeSelf());
        EXPECT_NEAR(panel->anchoredPosition().y, hiddenY, 1e-3f);

        // With the game standing still the notice comes and goes all the same.
        engine::Time::setTimeScale(0.0f);
        launcher.Launch(c.name);
        // Frames still pass at a time scale of zero, so this works just because the notice does
        // not depend on scaled time.
        Run(popup->showTime + 0.25f);
        EXPECT_LT(panel->anchoredPosition().y, 0.0f);
        Run(popup->LaunchDuration());
        EXPECT_FALSE(notice->activeSelf());
        // Put back so that the next notice starts with the game running.
        engine::Time::setTimeScale(1.0f);
    }
}

// Adds both stage announcements to the canvas. They are driven by static stage events, so each
// test raises the events itself.
class AnnouncersTest : public PopupsTest {
protected:
    AnnouncersTest() {
        BuildAnnouncers(canvas.transform());
        hunter = engine.findObjectOfType<HideStageHunterPopup>();
        player = engine.findObjectOfType<HideStagePlayerPopup>();
    }
    static float Scale(engine::Component* c) { return c->transform().localScale().x; }
    // An announcement is hidden by disabling its text, so visibility is read from there and not
    // from the object's active flag.
    static bool Shown(engine::Component* c) { return c->getComponent<engine::Text>()->enabled(); }

    HideStageHunterPopup* hunter = nullptr;
    HideStagePlayerPopup* player = nullptr;
};

TEST_F(AnnouncersTest, HunterAnnouncementGrowsWithTheBotsHideAndGoesOnlyWithThePlayersSeek) {
    ASSERT_NE(hunter, nullptr);
    EXPECT_FALSE(Shown(hunter));
    HideStageBot::EventStageStart.raise();
    EXPECT_TRUE(Shown(hunter));
    EXPECT_FALSE(Shown(player));
    Run(1.0f);
    EXPECT_FLOAT_EQ(Scale(hunter), 1.0f);

    // Other stages leave it up.
    SeekStageBot::EventStageStart.raise();
    HideStagePlayer::EventStageStart.raise();
    Run(0.5f);
    EXPECT_TRUE(Shown(hunter));
    EXPECT_FLOAT_EQ(Scale(hunter), 1.0f);

    SeekStagePlayer::EventStageStart.raise();
    // Halfway through the one-second shrink the text must still be drawn; it is disabled when the
    // scale reaches zero.
    Run(0.5f);
    EXPECT_TRUE(Shown(hunter));
    EXPECT_LT(Scale(hunter), 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Scale(hunter), 0.0f);
    EXPECT_FALSE(Shown(hunter));
}

TEST_F(AnnouncersTest, HideAnnouncementGrowsStaysAndShrinksAway) {
    ASSERT_NE(player, nullptr);
    HideStagePlayer::EventStageStart.raise();
    EXPECT_TRUE(Shown(player));
    EXPECT_FALSE(Shown(hunter));
    Run(1.0f);
    EXPECT_FLOAT_EQ(Scale(player), 1.0f);
    // Four seconds since the start: one of growing and about three of standing still.
    Run(3.0f);
    EXPECT_NEAR(Scale(player), 1.0f, 0.1f);  // the shrink has only just begun
    EXPECT_TRUE(Shown(player));
    // At 5.25 seconds the shrink is over, with the text disabled. No other stage event was raised:
    // this announcement leaves by itself, while the hunter's waits for the player's seek.
    Run(1.25f);
    EXPECT_FLOAT_EQ(Scale(player), 0.0f);
    EXPECT_FALSE(Shown(player));
}

}  // namespace
}  // namespace hideaway
