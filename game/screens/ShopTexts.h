#pragma once

namespace hideaway {

// Every text the shop and the chest popups show, in one place for the localisation tables.
namespace ShopTexts {
inline constexpr const char* Title = "SHOP";
inline constexpr const char* Back = "BACK";
inline constexpr const char* Select = "SELECT";
inline constexpr const char* Selected = "SELECTED";
inline constexpr const char* ShopButton = "SHOP";
inline constexpr const char* ChestTitle = "CHEST!";
inline constexpr const char* BestPrize = "BEST PRIZE";
inline constexpr const char* Chance = "CHANCE";
inline constexpr const char* OpenForVideo = "OPEN";
inline constexpr const char* OpenFree = "OPEN FREE";
inline constexpr const char* Skip = "NO, THANKS";
inline constexpr const char* Dollars = "DOLLARS:";
inline constexpr const char* Keys = "KEYS:";
inline constexpr const char* TapToContinue = "TAP TO CONTINUE";
inline constexpr const char* NewCharacterSuffix = "!";
}  // namespace ShopTexts

}  // namespace hideaway
