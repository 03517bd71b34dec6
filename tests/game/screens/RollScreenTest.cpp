/*
 * Follows the roll screen's status text through two rounds: a show resets it to finding players,
 * and the event that all dummies have spawned moves it on to choosing the hunter, but only while
 * the screen is shown.
 */
#include "game/screens/RollScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/common/CharactersSpawner.h"

namespace hideaway {
namespace {

TEST(RollScreenTest, FindsPlayersThenChoosesTheHunterOncePerShow) {
    engine::Engine engine;
    RollScreen& roll = RollScreen::Create(nullptr);
    EXPECT_FALSE(roll.IsShown());
    roll.startRoutine(roll.Show());
    EXPECT_EQ(roll.statusText->text(), "FINDING PLAYERS");
    CharactersSpawner::EventAllDummiesSpawned.raise();
    EXPECT_EQ(roll.statusText->text(), "CHOOSING HUNTER");

    roll.startRoutine(roll.Hide());
    // A marker text the screen never writes itself, so any reaction to the event after hiding
    // would overwrite it and be noticed.
    roll.statusText->setText("gone");
    CharactersSpawner::EventAllDummiesSpawned.raise();
    EXPECT_EQ(roll.statusText->text(), "gone") << "a hidden roll screen no longer listens";

    roll.startRoutine(roll.Show());
    EXPECT_EQ(roll.statusText->text(), "FINDING PLAYERS") << "the next round starts over";
}

}  // namespace
}  // namespace hideaway
