#include "game/ui/MoneyCounter.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/economy/Money.h"

namespace hideaway {

namespace {

void AppendNumber(std::string& out, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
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
    if (const Money* wallet = Money::Instance()) Show(wallet->AmountOfMoney());
}

void MoneyCounter::Show(int amount) {
    FormatMoney(amount, builder);
    if (engine::Text* label = text.get()) label->setText(builder);
}

}  // namespace hideaway
