/*
 * Compile-time constants in two halves: a struct of fallback values, and a namespace of the key
 * strings under which such values are stored and looked up. Nothing in the language ties the
 * halves together. The 22 keys run in the same order as the 22 values, so an entry added, moved or
 * retyped in one half has to be matched in the other. List-shaped values are kept as JSON text,
 * which their reader still has to parse.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace hideaway {

// Built-in defaults of every remote key: registered with the remote service and used while remote values may
// not be.
struct DefaultRemoteConfigValues {
    // A float lands in the double alternative of RemoteConfigValues::Value, so 30.0f is held there
    // as 30.0.
    static constexpr float TimeHideStage = 30.0f;
    static constexpr float TimeHideStageBot = 5.0f;
    static constexpr float TimeSeekStage = 50.0f;
    static constexpr float TimeSeekStageBot = 20.0f;
    // These three are whole numbers of type int64_t, the integer alternative of
    // RemoteConfigValues::Value, although two of them look like switches.
    static constexpr int64_t InterstitialStartContinue = 1;
    static constexpr int64_t InterstitialStartLevelEnd = 0;
    static constexpr int64_t InterstitialStartContinueButton = 1;
    static constexpr bool UseWheel = true;
    // The compiler joins the adjacent literals into one JSON text, so the comma ending a piece is
    // part of the data; without it the list would not parse. A string_view does not turn into
    // std::string by itself, so storing it as a Value takes an explicit conversion.
    static constexpr std::string_view SkinPrices =
        R"({"values":[{"Name":"MIRO K2","Price":10000},{"Name":"BORVIK","Price":5000},{"Name":"BANANA","Price":3000},)"
        R"({"Name":"TELLURIN","Price":5000},{"Name":"CRYFACE","Price":1200},{"Name":"PASKO","Price":5000},)"
        R"({"Name":"BOY","Price":250},{"Name":"ZOMBIE","Price":500},{"Name":"DADDY","Price":800},)"
        R"({"Name":"EMO","Price":1000},{"Name":"PUNK","Price":1000},{"Name":"SHORTY","Price":5000}]})";
    static constexpr std::string_view EndLvlRewardWin = R"({"Rewards":[200,250,300]})";
    static constexpr std::string_view EndLvlRewardLose = R"({"Rewards":[40,45,50]})";
    // The weights are relative, not percentages: 3 + 3 + 3 + 2 = 11. Drawn in proportion, the last
    // entry would come up 2 times in 11. Adding an entry changes the share of the others.
    static constexpr std::string_view ChestRewards =
        R"({"Rewards":[{"RewardType":"Money","ProbabilityWeight":3,"RewardAmount":200},)"
        R"({"RewardType":"Money","ProbabilityWeight":3,"RewardAmount":300},)"
        R"({"RewardType":"Money","ProbabilityWeight":3,"RewardAmount":500},)"
        R"({"RewardType":"Cin_miro","ProbabilityWeight":2,"RewardAmount":1}]})";
    static constexpr int64_t WelcomeBackReward = 250;
    static constexpr bool ShowWelcomeBackReward = true;
    static constexpr int64_t WelcomeBackRewardCapping = 2;
    static constexpr bool BubbleRV = true;
    static constexpr bool MoneyAmountRV = true;
    static constexpr int64_t MoneyAmountRVReward = 100;
    static constexpr bool HunterModeOffer = true;
    static constexpr int64_t HunterModeOfferCapping = 5;
    static constexpr bool FirstChestFreeOpen = false;
    static constexpr int64_t GamesWithoutInternet = 3;
};

// The remote keys, in the order their defaults are registered.
namespace RemoteKeys {
// Lookups compare the whole string, case included, so changing a letter here separates the key
// from values published under the old spelling.
inline constexpr std::string_view TimeForHide = "time_for_hide";
inline constexpr std::string_view TimeForHideBot = "time_for_hide_bot";
inline constexpr std::string_view TimeForSeek = "time_for_seek";
inline constexpr std::string_view TimeForSeekBot = "time_for_seek_bot";
inline constexpr std::string_view InterstitialStartContinue = "interstitial_start_continue";
inline constexpr std::string_view InterstitialStartLevelEnd = "interstitial_start_level_end";
inline constexpr std::string_view InterstitialStartContinueButton = "interstitial_start_continue_button";
inline constexpr std::string_view LevelWheel = "level_wheel";
inline constexpr std::string_view SkinPrices = "skin_prices";
inline constexpr std::string_view LevelRewardWin = "level_reward_win";
inline constexpr std::string_view LevelRewardLose = "level_reward_lose";
inline constexpr std::string_view ChestProbabilities = "chest_probabilities";
// By position and type (integer, boolean, integer), this key and the next two line up with
// WelcomeBackReward, ShowWelcomeBackReward and WelcomeBackRewardCapping, despite the different
// names.
inline constexpr std::string_view SessionMoneyOfferAmount = "session_money_offer_amount";
inline constexpr std::string_view SessionMoneyOffer = "session_money_offer";
inline constexpr std::string_view SessionMoneyOfferCapping = "session_money_offer_capping";
inline constexpr std::string_view BubbleRv = "bubble_rv";
inline constexpr std::string_view MoneyAmountRv = "money_amount_rv";
inline constexpr std::string_view MoneyAmountRvReward = "money_amount_rv_reward";
inline constexpr std::string_view HunterModeOffer = "hunter_mode_offer";
inline constexpr std::string_view HunterModeOfferCapping = "hunter_mode_offer_capping";
inline constexpr std::string_view FirstChestFreeOpen = "first_chest_free_open";
inline constexpr std::string_view GamesWithoutInternet = "games_without_internet";
}  // namespace RemoteKeys

}  // namespace hideaway
