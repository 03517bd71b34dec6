/*
 * Checks the two wallets, Money with a float balance and Keys with an int count, against the
 * preference store and their static update events. A test usually fills the store first, then
 * calls money() or keys(), which starts the wallet and makes it read that value. Changes are then
 * compared in three places: the wallet, the store and the recorded announcements. Much of the file
 * covers the limits: rounding, negative results, non-finite numbers and int overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "game/economy/Money.h"

namespace hideaway {
namespace {

// Each case starts from an empty store and no wallet, and records what the wallet announces.
class WalletTest : public ::testing::Test {
protected:
    // Subscribes before either wallet exists, because starting one already announces its amount
    // and those events are checked too.
    WalletTest() {
        moneyUpdate =
            Money::EventMoneyUpdate.subscribe([this](int amount) { moneyEvents.push_back(amount); });
        keysUpdate = Keys::EventKeysUpdate.subscribe([this](int amount) { keysEvents.push_back(amount); });
    }

    // Starts the wallet on demand rather than in the constructor, which leaves a test time to
    // prepare the store.
    Money& money() {
        Money::Init();
        return *Money::Instance();
    }
    Keys& keys() {
        Keys::Init();
        return *Keys::Instance();
    }

    std::vector<int> moneyEvents, keysEvents;
    engine::Subscription moneyUpdate, keysUpdate;
};

// With nothing stored, the start announces zero twice; a start that finds a value announces once,
// as the next test shows.
TEST_F(WalletTest, FirstStartWritesBothKeysAndAnnouncesTwice) {
    EXPECT_EQ(money().AmountOfMoney(), 0);
    EXPECT_EQ(keys().AmountOfKeys(), 0);
    ASSERT_TRUE(engine::PlayerPrefs::hasKey("Money"));
    ASSERT_TRUE(engine::PlayerPrefs::hasKey("Keys"));
    // The default of -1 tells a stored zero apart from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::getFloat("Money", -1.0f), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::getInt("Keys", -1), 0);
    EXPECT_EQ(moneyEvents, (std::vector<int>{0, 0}));
    EXPECT_EQ(keysEvents, (std::vector<int>{0, 0}));
}

TEST_F(WalletTest, ALaterStartReadsTheStoreAndAnnouncesOnce) {
    engine::PlayerPrefs::setFloat("Money", 1234.25f);
    engine::PlayerPrefs::setInt("Keys", 3);
    EXPECT_EQ(money().AmountOfMoney(), 1234);
    EXPECT_FLOAT_EQ(money().RawBalance(), 1234.25f);
    EXPECT_EQ(keys().AmountOfKeys(), 3);
    EXPECT_EQ(moneyEvents, (std::vector<int>{1234}));
    EXPECT_EQ(keysEvents, (std::vector<int>{3}));
}

TEST_F(WalletTest, EveryChangeIsStoredAndAnnouncedWithTheRoundedAmount) {
    Money& wallet = money();
    // Drops the announcements made at start so that just the three changes remain.
    moneyEvents.clear();
    wallet.AddMoney(41.67f);
    wallet.AddMoney(41.67f);
    wallet.SubtractMoney(10.0f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::getFloat("Money"), 73.34f);
    // The exact running total is rounded each time: 41.67 gives 42, 83.34 gives 83 and 73.34 gives
    // 73. Adding rounded steps would have given 84 for the second.
    EXPECT_EQ(moneyEvents, (std::vector<int>{42, 83, 73}));
}

// 30 - 100 ends at 0 rather than -70, and 2 - 5 keys at 0 rather than -3; the store must hold the
// same zero.
TEST_F(WalletTest, SubtractingMoreThanTheBalanceLeavesZero) {
    Money& wallet = money();
    wallet.AddMoney(30.0f);
    wallet.SubtractMoney(100.0f);
    EXPECT_EQ(wallet.RawBalance(), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::getFloat("Money", -1.0f), 0.0f);
    EXPECT_EQ(moneyEvents.back(), 0);

    Keys& counter = keys();
    counter.AddKeys(2);
    counter.SubtractKeys(5);
    EXPECT_EQ(counter.AmountOfKeys(), 0);
    EXPECT_EQ(engine::PlayerPrefs::getInt("Keys", -1), 0);
}

struct RoundingCase {
    float balance;
    int shown;
};

class WalletRoundingTest : public WalletTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(WalletRoundingTest, HalvesGoToTheEvenNeighbour) {
    engine::PlayerPrefs::setFloat("Money", GetParam().balance);
    EXPECT_EQ(money().AmountOfMoney(), GetParam().shown);
}

// The last case exceeds the int range and is capped at 2147483520, the largest float below 2^31;
// floats of that size are 128 apart, so INT_MAX itself cannot be represented.
INSTANTIATE_TEST_SUITE_P(Balances, WalletRoundingTest,
                         ::testing::Values(RoundingCase{249.5f, 250}, RoundingCase{250.5f, 250},
                                           RoundingCase{2.5f, 2}, RoundingCase{3.5f, 4},
                                           RoundingCase{99.6f, 100}, RoundingCase{0.49f, 0},
                                           RoundingCase{1e12f, std::numeric_limits<int>::max() - 127}));

// 99.6 is shown as 100 but does not cover a price of 100, so the displayed amount must not be used
// to decide a purchase. A NaN price is not affordable at any balance.
TEST_F(WalletTest, IsEnoughComparesTheUnroundedBalance) {
    engine::PlayerPrefs::setFloat("Money", 99.6f);
    Money& wallet = money();
    EXPECT_EQ(wallet.AmountOfMoney(), 100);
    EXPECT_FALSE(wallet.IsEnough(100.0f));
    EXPECT_TRUE(wallet.IsEnough(99.6f));
    EXPECT_FALSE(wallet.IsEnough(std::nanf("")));
}

// One stored NaN would spread through all later sums, so a refused amount must leave balance,
// store and event count untouched and write one log line, three in total here.
TEST_F(WalletTest, NonFiniteAmountsAreRefusedAndNothingIsLost) {
    Money& wallet = money();
    wallet.AddMoney(120.0f);
    const int announced = static_cast<int>(moneyEvents.size());
    engine::LogCapture capture;
    wallet.AddMoney(std::numeric_limits<float>::quiet_NaN());
    wallet.AddMoney(std::numeric_limits<float>::infinity());
    wallet.SubtractMoney(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(wallet.RawBalance(), 120.0f);
    EXPECT_EQ(engine::PlayerPrefs::getFloat("Money"), 120.0f);
    EXPECT_EQ(static_cast<int>(moneyEvents.size()), announced);
    EXPECT_EQ(capture.countContaining("Money: refused"), 3);
}

TEST_F(WalletTest, AnUnusableStoredBalanceStartsFromZeroWithOneLogLine) {
    for (float stored :
         {-50.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Drops the wallet of the previous pass; otherwise the new stored value would not be read
        // by a fresh start.
        Money::DestroyForTests();
        engine::PlayerPrefs::setFloat("Money", stored);
        // A new capture per pass keeps the expected count at one for each bad value.
        engine::LogCapture capture;
        EXPECT_EQ(money().RawBalance(), 0.0f) << stored;
        // The unusable value is also overwritten in the store, so the next start finds a valid
        // balance.
        EXPECT_EQ(engine::PlayerPrefs::getFloat("Money", -1.0f), 0.0f) << stored;
        EXPECT_EQ(capture.countContaining("stored balance"), 1) << stored;
    }
}

// A negative amount is accepted by AddMoney, but 10 - 25 is held at 0 instead of -15.
TEST_F(WalletTest, AnAddThatWouldMakeTheBalanceNegativeStopsAtZero) {
    Money& wallet = money();
    wallet.AddMoney(10.0f);
    wallet.AddMoney(-25.0f);
    EXPECT_EQ(wallet.RawBalance(), 0.0f);
}

TEST_F(WalletTest, KeyCountsSaturateInsteadOfOverflowing) {
    Keys& counter = keys();
    counter.AddKeys(std::numeric_limits<int>::max());
    counter.AddKeys(10);
    EXPECT_EQ(counter.AmountOfKeys(), std::numeric_limits<int>::max());
    // INT_MIN has no positive counterpart in an int, and subtracting it from INT_MAX would
    // overflow, so the count must stay at the maximum.
    counter.SubtractKeys(std::numeric_limits<int>::min());
    EXPECT_EQ(counter.AmountOfKeys(), std::numeric_limits<int>::max());
    EXPECT_TRUE(counter.IsEnough(5));
    counter.SubtractKeys(std::numeric_limits<int>::max());
    EXPECT_FALSE(counter.IsEnough(1));
    // A price of zero is covered even by an empty count.
    EXPECT_TRUE(counter.IsEnough(0));
}

TEST_F(WalletTest, ANegativeStoredKeyCountStartsFromZero) {
    engine::PlayerPrefs::setInt("Keys", -4);
    engine::LogCapture capture;
    EXPECT_EQ(keys().AmountOfKeys(), 0);
    EXPECT_EQ(engine::PlayerPrefs::getInt("Keys", -1), 0);
    EXPECT_EQ(capture.countContaining("negative"), 1);
}

}  // namespace
}  // namespace hideaway
