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
#include "game/economy/Money.h"

namespace hideaway {
namespace {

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
    std::string out = "left over";
    for (const auto& [amount, expected] : cases) {
        MoneyCounter::FormatMoney(amount, out);
        EXPECT_EQ(out, expected) << amount;
        EXPECT_EQ(MoneyCounter::FormatMoney(amount), expected) << amount;
    }
}

class MoneyCounterTest : public ::testing::Test {
protected:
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
    Money::Instance()->AddMoney(1249.6f - Money::Instance()->RawBalance());
    MoneyCounter& counter = MakeCounter();
    EXPECT_EQ(text->text(), "1.2K");
    counter.gameObject().setActive(false);
    text->setText("stale");
    counter.gameObject().setActive(true);
    EXPECT_EQ(text->text(), "1.2K");
}

TEST_F(MoneyCounterTest, WithoutAWalletItKeepsItsTextAndWithoutATextItSaysSo) {
    MakeCounter();
    EXPECT_EQ(text->text(), "?");

    engine::LogCapture log;
    engine::GameObject& bare = engine::createUIObject("No Text");
    bare.addComponent<MoneyCounter>();
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    Money::EventMoneyUpdate.raise(3);  // nothing to write to, nothing breaks
}

}  // namespace
}  // namespace hideaway
