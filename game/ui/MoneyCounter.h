#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace hideaway {

// The coin balance on a text of the same object, kept current through the wallet's updates.
class MoneyCounter : public engine::Component {
public:
    // Below 1000 the number itself; from 1000 on thousands with one truncated decimal: 1250 -> "1.2K",
    // a million -> "1000.0K".
    static void FormatMoney(int amount, std::string& out);
    static std::string FormatMoney(int amount);
    // The largest font size up to `baseSize` at which `characters` bold digits fit `width` canvas units.
    static int FittingFontSize(int baseSize, size_t characters, float width);
    // A bold digit is about this wide, as a share of the font size.
    static constexpr float DigitWidth = 0.62f;

    void awake() override;
    void onEnable() override;

    const engine::Text* Label() const { return text.get(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Show(int amount);

    engine::Ref<engine::Text> text;
    std::string builder;
    int baseFontSize = 0;
    engine::Subscription moneyUpdate;
};

}  // namespace hideaway
