/*
 * Turns player actions into named events with text or integer parameters and hands them to
 * Analytics::LogEvent. The helpers in the unnamed namespace build parameters and the events that
 * several actions share. They do not test readiness themselves, so a public function has to call
 * Ready() before it uses them. Event names, parameter names and state words are plain literals
 * that reach the sink as spelled here, so changing one separates new records from those already
 * collected.
 */
#include "game/services/AnalyticsEvents.h"

#include <string>

#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"

namespace hideaway::AnalyticsEvents {

namespace {

// Copies the text into an owned string, so the event does not depend on the caller's buffer.
AnalyticsParameter Text(const char* name, std::string_view value) {
    return {name, std::string(value)};
}
// Keeps the integer alternative of the variant, so FormatLine writes a JSON number without quotes.
AnalyticsParameter Number(const char* name, int64_t value) {
    return {name, value};
}

void AdShown(const char* type, const char* placement) {
    Analytics::LogEvent("Ads_Shown", {Text("Type", type), Text("Placement", placement)});
}
// Takes the wallet before the coins land and logs the sum: an amount of 50 on a balance of 200
// gives Amount 50, Balance 250. A caller that passes a balance already including the amount would
// count it twice.
void GotMoney(int64_t amount, int64_t balance) {
    Analytics::LogEvent("Got_Money", {Number("Amount", amount), Number("Balance", balance + amount)});
}
void State(const char* event, const char* state) {
    Analytics::LogEvent(event, {Text("State", state)});
}

}  // namespace

// A missing manager counts as not ready, so events raised before one exists are dropped and do not
// reach the event count either.
bool Ready() {
    const CloudServicesManager* cloud = CloudServicesManager::Instance();
    return cloud && cloud->ReadyToUse();
}

void StartGame() {
    if (Ready()) Analytics::LogEvent("Start_Game", {Text("Button", "Start")});
}

// Shares the Start_Game event with StartGame; the Button value tells the two apart.
void StartGameAsHunter() {
    if (!Ready()) return;
    Analytics::LogEvent("Start_Game", {Text("Button", "Hunter")});
    AdShown("Rewarded", "HunterButton");
}

void ButtonClicked(std::string_view name) {
    if (Ready()) Analytics::LogEvent("Button_Clicked", {Text("Name", name)});
}

// Logs the money alone. The two variants below add an Ads_Shown event with the same placement, and
// its Type separates interstitial from rewarded.
void ContinueReward(int64_t reward, int64_t balance) {
    if (Ready()) GotMoney(reward, balance);
}

void ContinueAfterInterstitial(int64_t reward, int64_t balance) {
    if (!Ready()) return;
    GotMoney(reward, balance);
    AdShown("Interstitial", "ContinueButton");
}

void ContinueAfterRewarded(int64_t reward, int64_t balance) {
    if (!Ready()) return;
    GotMoney(reward, balance);
    AdShown("Rewarded", "ContinueButton");
}

// The reward is the single amount and is doubled here: 50 on a balance of 200 is logged as Amount
// 100, Balance 300. Passing an already doubled reward would log four times the base.
void DoubleReward(int64_t reward, int64_t balance) {
    if (!Ready()) return;
    AdShown("Rewarded", "X2Button");
    GotMoney(2 * reward, balance);
}

void ChestRewardSkin() {
    if (Ready()) Analytics::LogEvent("ChestReward", {Text("Reward", "Skin")});
}

// The ChestReward event carries only the kind of reward; the amount follows in Got_Money.
void ChestRewardMoney(int64_t amount, int64_t balance) {
    if (!Ready()) return;
    Analytics::LogEvent("ChestReward", {Text("Reward", "Money")});
    GotMoney(amount, balance);
}

void ChestRewardKey() {
    if (Ready()) Analytics::LogEvent("ChestReward", {Text("Reward", "Key")});
}

void ChestOfferAdsAccepted() {
    if (!Ready()) return;
    Analytics::LogEvent("ChestOffer", {Text("Type", "Ads"), Text("State", "Accepted")});
    AdShown("Rewarded", "ChestOpen");
}

void ChestOfferFreeAccepted() {
    if (Ready()) Analytics::LogEvent("ChestOffer", {Text("Type", "Free"), Text("State", "Accepted")});
}

// Uses the same Type words as the two accepting functions, so accepted and declined offers can be
// matched by type.
void ChestOfferDeclined(bool freeChest) {
    if (Ready())
        Analytics::LogEvent("ChestOffer",
                            {Text("Type", freeChest ? "Free" : "Ads"), Text("State", "Declined")});
}

void ExtraSecondsDeclined() {
    if (Ready()) State("ExtraSecondsOffer", "Declined");
}

void ExtraSecondsAccepted() {
    if (!Ready()) return;
    State("ExtraSecondsOffer", "Accepted");
    AdShown("Rewarded", "ApplyExtraSeconds");
}

void MoneyOfferShown() {
    if (Ready()) State("Money_Amount_Offer_Event", "Shown");
}

void MoneyOfferDeclined() {
    if (Ready()) State("Money_Amount_Offer_Event", "Declined");
}

void MoneyOfferRewarded(int64_t amount, int64_t balance) {
    if (!Ready()) return;
    GotMoney(amount, balance);
    State("Money_Amount_Offer_Event", "AdsAccepted");
    AdShown("Rewarded", "MoneyAmountOffer");
}

void HunterOfferShown(int64_t number) {
    if (Ready()) Analytics::LogEvent("Hunter_Mode_Offer", {Text("State", "Shown"), Number("Number", number)});
}

void HunterOfferDeclined(int64_t number) {
    if (Ready())
        Analytics::LogEvent("Hunter_Mode_Offer", {Text("State", "Declined"), Number("Number", number)});
}

// The video is logged ahead of the acceptance, and only when one was watched; an acceptance
// without a video leaves just the Hunter_Mode_Offer event.
void HunterOfferAccepted(int64_t number, bool afterVideo) {
    if (!Ready()) return;
    if (afterVideo) AdShown("Rewarded", "HunterModeOffer");
    Analytics::LogEvent("Hunter_Mode_Offer", {Text("State", "Accepted"), Number("Number", number)});
}

void RateUs(bool review) {
    if (Ready()) Analytics::LogEvent("Rate_Us", {Text("Response", review ? "Yes" : "No")});
}

void SessionOfferShown() {
    if (Ready()) State("Session_Money_Offer", "Shown");
}

void SessionOfferDeclined() {
    if (Ready()) State("Session_Money_Offer", "Declined");
}

void SessionOfferRewarded(int64_t amount, int64_t balance) {
    if (!Ready()) return;
    State("Session_Money_Offer", "AdsAccepted");
    AdShown("Rewarded", "SessionMoneyOffer");
    GotMoney(amount, balance);
}

void BubbleShown() {
    if (Ready()) State("Bubble_RV_Event", "Shown");
}

void BubbleRewarded(int64_t amount, int64_t balance) {
    if (!Ready()) return;
    GotMoney(amount, balance);
    AdShown("Rewarded", "Bubble");
    // This offer reports its success as Clicked, where the money offers above use AdsAccepted.
    State("Bubble_RV_Event", "Clicked");
}

// The balance is logged as given, unlike in GotMoney: a skin for 300 bought from 1000 coins needs
// balanceAfter 700. The skin's ID is only in the second event, so the order ties it to its price.
void SkinBought(int64_t price, int64_t balanceAfter, std::string_view skinId) {
    if (!Ready()) return;
    Analytics::LogEvent("Spend_Money", {Number("Amount", price), Number("Balance", balanceAfter)});
    Analytics::LogEvent("Buy_Skin", {Text("ID", skinId)});
}

void SkinSelected(std::string_view skinId) {
    if (Ready()) Analytics::LogEvent("Set_Up_Skin", {Text("ID", skinId)});
}

void WheelLocation(int64_t index) {
    if (Ready()) Analytics::LogEvent("Wheel_Location", {Number("ID", index)});
}

void ShowHunterArrow() {
    if (Ready()) Analytics::LogEvent("Show_Hunter_Arrow");
}

void LevelStart(Role role) {
    if (!Ready()) return;
    // Any role other than Stuff and Hunter is logged as Tail, so a new enumerator needs its own
    // case here.
    const char* name = role == Role::Stuff ? "Stuff" : role == Role::Hunter ? "Hunter" : "Tail";
    Analytics::LogEvent("Level_Start", {Text("Role", name)});
}

void LevelEndInterstitial() {
    if (Ready()) AdShown("Interstitial", "LevelEnd");
}

void LevelEnd(bool playerWasProp, bool won) {
    if (Ready())
        Analytics::LogEvent("Level_End", {Text("Role", playerWasProp ? "Stuff" : "Hunter"),
                                          Text("State", won ? "Win" : "Lose")});
}

}  // namespace hideaway::AnalyticsEvents
