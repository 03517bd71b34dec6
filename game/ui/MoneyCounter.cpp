#include "game/ui/MoneyCounter.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#if __has_include("game/economy/Money.h")
#include "game/economy/Money.h"
#else
#include "game/common/Money.h"
#endif

namespace hideaway {

namespace {

void AppendNumber(std::string& out, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

template <typename Wallet>
int BalanceOf(const Wallet& wallet) {
    if constexpr (requires { wallet.AmountOfMoney(); }) {
        return wallet.AmountOfMoney();
    } else {
        return wallet.Amount();
    }
}

}  // namespace

void MoneyCounter::FormatMoney(int amount, std::string& out) {
    out.clear();
    if (amount < 1000) {
        AppendNumber(out, amount);
        return;
    }
    AppendNumber(out, amount / 1000);
    out.push_back('.');
    AppendNumber(out, (amount % 1000) / 100);
    out.push_back('K');
}

std::string MoneyCounter::FormatMoney(int amount) {
    std::string out;
    FormatMoney(amount, out);
    return out;
}

void MoneyCounter::awake() {
    text = engine::Ref<engine::Text>(gameObject().getComponent<engine::Text>());
    if (!text)
        engine::Debug::error(
            engine::str("MoneyCounter on \"", gameObject().name(), "\" has no text to write to"));
    moneyUpdate = Money::EventMoneyUpdate.subscribe([this](int amount) { Show(amount); });
}

void MoneyCounter::onEnable() {
    if (const Money* wallet = Money::Instance()) Show(BalanceOf(*wallet));
}

void MoneyCounter::Show(int amount) {
    FormatMoney(amount, builder);
    if (engine::Text* label = text.get()) label->setText(builder);
}

}  // namespace hideaway
