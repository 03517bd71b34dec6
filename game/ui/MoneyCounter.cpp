/*
 * Shows the wallet's balance as short text and shrinks the font until it fits. Balances reach Show
 * by two routes: onEnable reads the current one, and the subscription made in awake brings the
 * updates. Show formats into a reused buffer and sizes the digits from its length.
 */
#include "game/ui/MoneyCounter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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
    // Integer division cuts instead of rounding: 1999 gives 1 and 9, so "1.9K", not "2.0K".
    AppendNumber(out, (amount % 1000) / 100);
    out.push_back('K');
}

std::string MoneyCounter::FormatMoney(int amount) {
    std::string out;
    FormatMoney(amount, out);
    return out;
}

int MoneyCounter::FittingFontSize(int baseSize, size_t characters, float width) {
    if (characters == 0 || width <= 0.0f) return baseSize;
    // Four characters in 200 units: 200 / (0.62 * 4) is about 80.6, cut to 80.
    const int fits = static_cast<int>(width / (DigitWidth * static_cast<float>(characters)));
    return std::max(1, std::min(baseSize, fits));
}

void MoneyCounter::awake() {
    text = engine::Ref<engine::Text>(gameObject().getComponent<engine::Text>());
    // Kept as the ceiling: Show overwrites the label's fontSize, so a shorter balance could not
    // grow back without it.
    if (text) baseFontSize = text->fontSize;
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
    engine::Text* label = text.get();
    if (!label) return;
    label->setText(builder);
    // Large balances shrink the digits rather than spill over the coin icon.
    if (const auto* rect = gameObject().getComponent<engine::RectTransform>())
        label->fontSize = FittingFontSize(baseFontSize, builder.size(), rect->rect().size().x);
}

}  // namespace hideaway
