/*
 * Tests the money label from the inside out: first the number format alone, then the counter
 * component on a small canvas, then the real start screen, where the text must fit its box. The
 * component tests either raise the wallet's update event by hand or change the wallet's balance,
 * and read the result from the text component. The counter has two sources, the event while it
 * exists and the wallet when it becomes active, and both are covered.
 */
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/StartScreen.h"
#include "game/ui/MoneyCounter.h"

#include <climits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/economy/Money.h"

namespace hideaway {
namespace {

// Amounts below 1000 stay plain. From 1000 on they are divided by 1000 and cut, not rounded, to
// one decimal: 1999 gives 1.9K, not 2.0K. There is no larger unit, so a million reads 1000.0K.
TEST(MoneyFormatTest, ThousandsWithOneTruncatedDecimal) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.0K"},
        {1099, "1.0K"},
        {1250, "1.2K"},
        {1999, "1.9K"},
        {12345, "12.3K"},
        {999999, "999.9K"},
        {1000000, "1000.0K"},
        {INT_MAX, "2147483.6K"},
        // The wallet never goes below zero; should a negative amount come, it reads as the plain number.
        {-5, "-5"},
        {-1500, "-1500"},
    };
    // Starts filled and is reused for each case, which shows that FormatMoney replaces the
    // string's content and does not append to it.
    std::string out = "left over";
    for (const auto& [amount, expected] : cases) {
        MoneyCounter::FormatMoney(amount, out);
        EXPECT_EQ(out, expected) << amount;
        EXPECT_EQ(MoneyCounter::FormatMoney(amount), expected) << amount;
    }
}

class MoneyCounterTest : public ::testing::Test {
protected:
    // Puts the counter on the same object as its text. The "?" is written before the counter is
    // added, so a test can tell whether the counter wrote anything on waking.
    MoneyCounter& MakeCounter() {
        engine::GameObject& canvas = engine::createUIObject("Hud");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& label = engine::createUIObject("Money Text", &canvas.transform());
        text = &label.addComponent<engine::Text>();
        text->setText("?");
        return label.addComponent<MoneyCounter>();
    }

    engine::Engine engine;
    engine::Text* text = nullptr;
};

TEST_F(MoneyCounterTest, FollowsEveryWalletUpdateWhileHiddenToo) {
    MoneyCounter& counter = MakeCounter();
    Money::EventMoneyUpdate.raise(1250);
    EXPECT_EQ(text->text(), "1.2K");
    counter.gameObject().setActive(false);
    Money::EventMoneyUpdate.raise(40);
    EXPECT_EQ(text->text(), "40") << "a hidden counter is current when it shows again";
}

TEST_F(MoneyCounterTest, ShowsTheWalletsRoundedBalanceWhenItShows) {
    Money::Init();
    // Adding the difference brings the balance to 1249.6 whatever it was before.
    Money::Instance()->AddMoney(1249.6f - Money::Instance()->RawBalance());
    MoneyCounter& counter = MakeCounter();
    EXPECT_EQ(text->text(), "1.2K");
    counter.gameObject().setActive(false);
    // No update is raised between here and the reactivation, so the stale text can only go if the
    // counter reads the wallet when it is shown.
    text->setText("stale");
    counter.gameObject().setActive(true);
    EXPECT_EQ(text->text(), "1.2K");
}

TEST_F(MoneyCounterTest, WithoutAWalletItKeepsItsTextAndWithoutATextItSaysSo) {
    MakeCounter();
    EXPECT_EQ(text->text(), "?");

    // The capture starts after the first counter was made, so the single error belongs to the one
    // without a text.
    engine::LogCapture log;
    engine::GameObject& bare = engine::createUIObject("No Text");
    bare.addComponent<MoneyCounter>();
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    Money::EventMoneyUpdate.raise(3);  // nothing to write to, nothing breaks
}

}  // namespace
}  // namespace hideaway

namespace hideaway {
namespace {

TEST(MoneyCounterFitTest, TheStartScreensBalanceFitsBesideItsCoinAtAnyAmount) {
    engine::PlayerPrefs::deleteAll();
    engine::Engine engine;
    Money::Init();
    StartScreen& start = StartScreen::Create(nullptr);
    start.EnableScreen();
    engine.tick(1.0f / 60.0f);
    const engine::RectTransform* text = engine::UIInput::find("Money Text");
    ASSERT_NE(text, nullptr);
    const auto* counter = text->gameObject().getComponent<MoneyCounter>();
    ASSERT_NE(counter, nullptr);
    const engine::Text& label = *counter->Label();
    const float room = label.rectTransform()->rect().size().x;
    // Taken before the cases change the balance; shrinking is judged against this size.
    const int baseSize = label.fontSize;
    struct Case {
        int balance;
        bool shrinks;
    };
    // Five characters ("99.9K") fit at the full size; "100.0K" and longer would spill over the coin.
    for (const Case& c : {Case{999, false}, Case{99999, false}, Case{100000, true}, Case{2147483647, true}}) {
        SCOPED_TRACE(c.balance);
        // Emptying the wallet first makes the balance equal the case's amount, not the sum of all
        // cases so far.
        Money::Instance()->SubtractMoney(Money::Instance()->RawBalance());
        // A float cannot hold 2147483647, so the last case becomes 2147483648, one past the
        // largest int.
        Money::Instance()->AddMoney(static_cast<float>(c.balance));
        // An estimate that counts each character, the point and the K included, as one digit wide:
        // 99.9K takes five widths, 100.0K six.
        const float width = MoneyCounter::DigitWidth * static_cast<float>(label.fontSize) *
                            static_cast<float>(label.text().size());
        EXPECT_LE(width, room) << label.text();
        EXPECT_EQ(label.fontSize < baseSize, c.shrinks) << label.text();
    }
}

}  // namespace
}  // namespace hideaway
