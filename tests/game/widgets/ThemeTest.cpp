#include <gtest/gtest.h>

#include <string>

#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

TEST(ThemeUpper, CapitalisesAsciiAndAccentedLatinLettersAndLeavesTheRest) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Flat", "FLAT"},   {"Café", "CAFÉ"}, {"pirate ship 2", "PIRATE SHIP 2"},
        {"àéîõü", "ÀÉÎÕÜ"}, {"÷", "÷"},        // the division sign has no capital
        {"ÿ", "ÿ"},                            // outside the block that shifts by 0x20
        {"日本", "日本"},                      // other scripts pass through untouched
        {"", ""},           {"\xC3", "\xC3"},  // a cut sequence at the end stays as it is
    };
    for (const auto& c : cases) EXPECT_EQ(theme::Upper(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace hideaway
