/*
 * Answers from inside each call; handlers are stored before initialised runs, because that handler
 * may request loads, which report failure at once.
 */
#include "game/ads/AdNetwork.h"

namespace hideaway {

void NullAdNetwork::Initialise(Handlers handlers) {
    handlers_ = std::move(handlers);
    if (handlers_.initialised) handlers_.initialised();
}

void NullAdNetwork::LoadInterstitial() {
    if (handlers_.interstitialLoadFailed) handlers_.interstitialLoadFailed();
}

void NullAdNetwork::LoadRewarded() {
    if (handlers_.rewardedLoadFailed) handlers_.rewardedLoadFailed();
}

}  // namespace hideaway
