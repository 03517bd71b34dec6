#pragma once

#include <cstdint>
#include <string_view>

namespace hideaway {

// The game's analytics events, one function per player action. Each tests once whether the cloud services are
// ready and then logs every event of its action, in order; when they are not ready it logs nothing. Money
// amounts are coins; a balance argument is the wallet at the moment of logging (before the coins of a reward
// land, after the price of a purchase is taken).
namespace AnalyticsEvents {

bool Ready();

enum class Role { Stuff, Hunter, Tail };

// Main menu and shop buttons.
void StartGame();
void StartGameAsHunter();  // the play-as-hunter button's video completed
void ButtonClicked(std::string_view name);

// The result screen's Continue (with its optional advertisement) and the double-reward button.
void ContinueReward(int64_t reward, int64_t balance);
void ContinueAfterInterstitial(int64_t reward, int64_t balance);
void ContinueAfterRewarded(int64_t reward, int64_t balance);
void DoubleReward(int64_t reward, int64_t balance);

// Chests.
void ChestRewardSkin();
void ChestRewardMoney(int64_t amount, int64_t balance);
void ChestRewardKey();
void ChestOfferAdsAccepted();  // at the request, before the video plays
void ChestOfferFreeAccepted();
void ChestOfferDeclined(bool freeChest);

// Offers.
void ExtraSecondsDeclined();
void ExtraSecondsAccepted();  // at the request
void MoneyOfferShown();
void MoneyOfferDeclined();  // closed, or its video cancelled
void MoneyOfferRewarded(int64_t amount, int64_t balance);
void HunterOfferShown(int64_t number);
void HunterOfferDeclined(int64_t number);
void HunterOfferAccepted(int64_t number, bool afterVideo);
void RateUs(bool review);
void SessionOfferShown();
void SessionOfferDeclined();
void SessionOfferRewarded(int64_t amount, int64_t balance);
void BubbleShown();
void BubbleRewarded(int64_t amount, int64_t balance);

// Shop.
void SkinBought(int64_t price, int64_t balanceAfter, std::string_view skinId);
void SkinSelected(std::string_view skinId);

// The round.
void WheelLocation(int64_t index);
void ShowHunterArrow();
void LevelStart(Role role);
void LevelEndInterstitial();
void LevelEnd(bool playerWasProp, bool won);

}  // namespace AnalyticsEvents

}  // namespace hideaway
