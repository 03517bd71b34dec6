/*
 * Exercises the banner that shows a player as alive or dead: its sort order, its switching between
 * the two variants, and its animated entrance. The fixture assembles a banner by hand and adds a
 * separate host component that runs the banner's routines. Display calls set name and status,
 * Enable and Disable show or hide according to that status, and Show plays the pop-in over time as
 * the engine ticks.
 */
#include "game/ui/PlayerStatusBanner.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hideaway {
namespace {

using Status = PlayerStatusBanner::BannerStatus;

// A banner as the result screens build it: a root with an alive and a dead variant, each with its icon.
class PlayerStatusBannerTest : public ::testing::Test {
protected:
    PlayerStatusBannerTest() {
        engine::GameObject& root = engine::createUIObject("Banner");
        // The root stays inactive until all references are set, so the banner component is never
        // active half wired.
        root.setActive(false);
        engine::GameObject& alive = engine::createUIObject("Alive", &root.transform());
        engine::GameObject& dead = engine::createUIObject("Dead", &root.transform());
        auto& aliveIcon =
            engine::createUIObject("Alive Icon", &alive.transform()).addComponent<engine::Image>();
        auto& deadIcon = engine::createUIObject("Dead Icon", &dead.transform()).addComponent<engine::Image>();
        // A colour other than white lets the pop-in test see that only the alpha is animated.
        aliveIcon.color = {0.2f, 0.8f, 0.4f, 1.0f};
        auto& name = engine::createUIObject("Name", &root.transform()).addComponent<engine::Text>();
        banner = &root.addComponent<PlayerStatusBanner>();
        banner->rootRectTransform = root.getComponent<engine::RectTransform>();
        banner->winBanner = &alive;
        banner->winImage = aliveIcon;
        banner->loseBanner = &dead;
        banner->loseImage = deadIcon;
        banner->text = name;
        root.setActive(true);
        host = &engine.createObject("Host").addComponent<Host>();
    }

    // Runs the banner's routines from an object of its own, so they do not end merely because the
    // banner, as their owner, is destroyed.
    struct Host : engine::Component {};

    engine::Engine engine;
    PlayerStatusBanner* banner = nullptr;
    Host* host = nullptr;
};

TEST_F(PlayerStatusBannerTest, TheComparerPutsAliveBeforeDeadBeforeUnused) {
    PlayerStatusBanner alive, dead, unused;
    // Status is only read, so plain objects do.
    alive.DisplayAlivePlayer("A");
    dead.DisplayDeadPlayer("B");
    const PlayerBannersComparer before;
    EXPECT_TRUE(before(&alive, &dead));
    EXPECT_FALSE(before(&dead, &alive));
    EXPECT_TRUE(before(&dead, &unused));
    // A banner does not come before itself. Sorting with std::sort needs this strict ordering.
    EXPECT_FALSE(before(&alive, &alive));
    EXPECT_EQ(PlayerBannersComparer::Compare(alive, dead), -1);
    EXPECT_EQ(PlayerBannersComparer::Compare(dead, alive), 1);
}

TEST_F(PlayerStatusBannerTest, EnableShowsTheVariantOfTheStatusAndDisableKeepsTheStatus) {
    // No player has been displayed yet, so enabling activates the root but neither variant.
    banner->Disable();
    banner->Enable();
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_FALSE(banner->winBanner->activeSelf());
    EXPECT_FALSE(banner->loseBanner->activeSelf()) << "an unused banner shows neither";

    banner->DisplayDeadPlayer("Bob");
    banner->Disable();
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_FALSE(banner->text->enabled());
    EXPECT_EQ(banner->Status(), Status::Lose);
    // Enable is given no name or status; the dead variant and "Bob" come back from what the banner
    // kept while disabled.
    banner->Enable();
    EXPECT_TRUE(banner->loseBanner->activeSelf());
    EXPECT_FALSE(banner->winBanner->activeSelf());
    EXPECT_TRUE(banner->text->enabled());
    EXPECT_EQ(banner->PlayerName(), "Bob");

    // The banner is already showing here, so the display call itself must swap the variants
    // without another Enable.
    banner->DisplayAlivePlayer("Ann");
    EXPECT_TRUE(banner->winBanner->activeSelf());
    EXPECT_FALSE(banner->loseBanner->activeSelf());
    EXPECT_EQ(banner->Status(), Status::Win);
}

TEST_F(PlayerStatusBannerTest, ThePopInStartsThreeTimesTheSizeAndTransparentAndEndsAtRest) {
    banner->DisplayAlivePlayer("Ann");
    // Hidden first, so that the check for an active object proves that Show activates it.
    banner->Disable();
    // The routine runs up to its first wait inside this call; the starting scale and alpha are
    // checked before any tick.
    host->startRoutine(banner->Show());
    engine::Image& icon = *banner->winImage;
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, 3.0f);
    EXPECT_EQ(icon.color.a, 0.0f);
    EXPECT_FLOAT_EQ(icon.color.g, 0.8f) << "the icon keeps its own colour";
    // 12 steps of 0.0125 s are 0.15 s of a 0.3 s pop-in. Halfway from scale 3 to 1 is 2, and
    // halfway from alpha 0 to 1 is 0.5.
    engine.tickFrames(12, 0.0125f);  // half the pop-in
    EXPECT_NEAR(icon.transform().localScale().x, 2.0f, 0.1f);
    EXPECT_NEAR(icon.color.a, 0.5f, 0.05f);
    // The total is now 32 steps, or 0.4 s, past the end of the pop-in, so the final values must be
    // exact and not merely near.
    engine.tickFrames(20, 0.0125f);
    EXPECT_EQ(icon.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(icon.color.a, 1.0f);
}

TEST_F(PlayerStatusBannerTest, ARoutineOfADestroyedBannerEndsQuietly) {
    banner->DisplayAlivePlayer("Ann");
    host->startRoutine(banner->Show());
    host->startRoutine(banner->Idle());
    // Both routines are still running on the living host. Each has to notice that its banner is
    // gone and finish, which leaves the scheduler empty.
    engine.destroyImmediate(banner->gameObject());
    engine.tickFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(engine.scheduler().activeCount(), 0);
}

}  // namespace
}  // namespace hideaway
