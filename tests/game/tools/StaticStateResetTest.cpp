/*
 * Checks that engine::resetStaticStateForTests clears what one test would otherwise hand to the
 * next: singletons, the wallet's coins and listeners on static events. Each test first fills that
 * state and proves it is there, then resets and looks again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "game/economy/Money.h"
#include "game/events/RoundEvents.h"
#include "game/stages/MenuStage.h"
#include "game/tools/Singletons.h"

namespace hideaway {
namespace {

// Counts the Tally objects alive through their constructor and destructor, so the test can tell a
// deleted singleton from one whose pointer was merely cleared.
int liveTallies = 0;

struct Tally : Singleton<Tally> {
    Tally() { ++liveTallies; }
    ~Tally() { --liveTallies; }
};

struct Board : SceneSingleton<Board> {};
struct Spot : CurrentComponent<Spot> {};

TEST(StaticStateResetTest, SingletonsOfEveryKindAreGone) {
    Tally::Init();
    ASSERT_EQ(liveTallies, 1);
    engine::Engine engine;
    engine.createObject("board").addComponent<Board>();
    engine.createObject("spot").addComponent<Spot>();
    ASSERT_NE(Board::Instance(), nullptr);
    ASSERT_NE(Spot::Current(), nullptr);

    // The engine and its scene objects are still alive at this point, so the statics have to be
    // emptied by the reset and not by the scene's end.
    engine::resetStaticStateForTests();

    EXPECT_EQ(Tally::Instance(), nullptr);
    EXPECT_EQ(liveTallies, 0);
    EXPECT_EQ(Board::Instance(), nullptr);
    EXPECT_EQ(Spot::Current(), nullptr);
    // A new scene gets its own singleton rather than removing itself as a second one.
    auto& next = engine.createObject("next board").addComponent<Board>();
    EXPECT_EQ(Board::Instance(), &next);
}

// The coins of one case never show up in the next: the wallet and the store it read from both start empty.
TEST(StaticStateResetTest, TheWalletOfOneCaseIsNotTheNext) {
    Money::Init();
    Money::Instance()->AddMoney(1845.0f);
    ASSERT_EQ(Money::Instance()->AmountOfMoney(), 1845);

    engine::resetStaticStateForTests();

    EXPECT_EQ(Money::Instance(), nullptr);
    Money::Init();
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), 0);
}

TEST(StaticStateResetTest, TheGamesStaticEventsForgetTheirListenersAndStaySafeToRaise) {
    int heard = 0;
    // The handles stay in scope past the reset, so a silent lambda is the reset's doing and not
    // that of a destroyed handle.
    engine::Subscription menu = MenuStage::EventStageStart.subscribe([&] { ++heard; });
    engine::Subscription coins = Money::EventMoneyUpdate.subscribe([&](int) { ++heard; });
    RoundEvents::ApplyExtraSeconds.subscribeForever([&](float) { ++heard; });

    engine::resetStaticStateForTests();

    MenuStage::EventStageStart.raise();
    Money::EventMoneyUpdate.raise(5);
    RoundEvents::ApplyExtraSeconds.raise(10.0f);
    EXPECT_EQ(heard, 0);
    // One subscriber is left on each of these events although heard stayed 0, so it is none of the
    // lambdas above.
    EXPECT_EQ(RoundEvents::MenuStageStart.subscriberCount(), 1);
    EXPECT_EQ(Money::EventMoneyUpdate.subscriberCount(), 1);
    EXPECT_EQ(RoundEvents::ApplyExtraSeconds.subscriberCount(), 1);
}

}  // namespace
}  // namespace hideaway
