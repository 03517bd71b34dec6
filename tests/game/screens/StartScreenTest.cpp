/*
 * Checks that the start screen turns its buttons on and off with show and hide, announces both
 * through static events, and hands over the place that coins fly to. A second test looks at the
 * layout built by Create: the named places, the tails button and its link to the play control.
 */
#include "game/screens/StartScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIInput.h"
#include "game/ui/MainMenuPlayButton.h"

namespace hideaway {
namespace {

// Whether a press at the element's centre reaches the element itself.
bool Pressable(const char* name) {
    const engine::RectTransform* rect = engine::UIInput::find(name);
    if (!rect) return false;
    // The ray finds what lies at the centre, so a button that exists but is covered or on a hidden
    // canvas is reported as not pressable.
    const engine::Graphic* hit = engine::UIInput::current().raycast(rect->screenRect().center());
    return hit && &hit->gameObject() == &rect->gameObject();
}

TEST(StartScreenTest, ShowAndHideTurnTheButtonsAndTellWhereCoinsFly) {
    engine::Engine engine;
    StartScreen& start = StartScreen::Create(nullptr);
    int shows = 0, hides = 0;
    engine::RectTransform* target = nullptr;
    engine::Subscription shown = StartScreen::EventScreenShow.subscribe([&](engine::RectTransform* t) {
        ++shows;
        target = t;
    });
    engine::Subscription hidden = StartScreen::EventScreenHide.subscribe([&] { ++hides; });

    EXPECT_FALSE(start.IsShown());
    EXPECT_FALSE(Pressable("Start Button")) << "a hidden screen offers nothing to press";
    // Enabling the canvas and playing the show are separate steps, so the test does both, as a
    // press needs a visible canvas as well as an active button.
    start.EnableScreen();
    start.startRoutine(start.Show());
    EXPECT_EQ(shows, 1);
    ASSERT_NE(target, nullptr);
    // The event carries the target itself, so a listener can aim its coins without looking up the
    // screen.
    EXPECT_EQ(target, start.moneyAnimationTarget.get());
    EXPECT_TRUE(start.startButton->interactable());
    EXPECT_TRUE(start.rewardButton->activeSelf());
    EXPECT_TRUE(Pressable("Start Button"));
    EXPECT_NE(engine::UIInput::find("Money Text"), nullptr);
    EXPECT_NE(MainMenuPlayButton::Instance(), nullptr);

    // The canvas is not switched off here, so the changes checked below come from the hide routine
    // itself.
    start.startRoutine(start.Hide());
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(start.startButton->interactable());
    EXPECT_FALSE(start.rewardButton->activeSelf());
}

TEST(StartScreenTest, TheLayoutKeepsNamedPlacesForTheButtonsToCome) {
    engine::Engine engine;
    StartScreen& start = StartScreen::Create(nullptr);
    // The places are found by name, so renaming one in the layout breaks this lookup.
    for (const char* place : {"Shop Button Place", "Money Offer Place", "Play As Hunter Place"}) {
        EXPECT_NE(start.transform().find(place), nullptr) << place;
    }
    // The tails mode has its button, and the play control answers it.
    ASSERT_NE(start.tailsButton.get(), nullptr);
    EXPECT_EQ(start.tailsButton->gameObject().name(), "Tails Button");
    const auto* play = start.startButton->gameObject().getComponent<MainMenuPlayButton>();
    ASSERT_NE(play, nullptr);
    // Both must refer to the same button object, since a second tails button would leave the play
    // control tied to the wrong one.
    EXPECT_EQ(play->tailsButton.get(), start.tailsButton.get());
}

}  // namespace
}  // namespace hideaway
