/*
 * Imitates an ad network with two load slots and one shared presentation. A load request only
 * starts a countdown; Tick runs it down, decides whether the slot fills and reports through the
 * handlers. A show spends its slot and starts the presentation, which the policy may end right
 * after the show call or after a later tick. Initialise must come before loads and shows, or their
 * results go unreported.
 */
#include "game/ads/SimulatedAdNetwork.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace hideaway {

std::optional<AdPolicy> ParseAdPolicy(std::string_view name) {
    if (name == "interactive") return AdPolicy::Interactive;
    if (name == "complete") return AdPolicy::Complete;
    if (name == "cancel") return AdPolicy::Cancel;
    if (name == "unfilled") return AdPolicy::Unfilled;
    return std::nullopt;
}

// The fill draws have a generator of their own so that advertisements never shift the game's random sequence.
SimulatedAdNetwork::SimulatedAdNetwork(AdSettings settings, AdPolicy policy, uint32_t fillSeed)
    : settings_(std::move(settings)), policy_(policy), fillDraws_(fillSeed) {}

void SimulatedAdNetwork::Initialise(Handlers handlers) {
    handlers_ = std::move(handlers);
    if (handlers_.initialised) handlers_.initialised();
}

void SimulatedAdNetwork::CreateBanner() {
    if (!settings_.bannerEnabled) return;
    bannerCreated_ = true;
    bannerVisible_ = true;
}

void SimulatedAdNetwork::LoadInterstitial() {
    StartLoad(interstitial_, settings_.interstitialAdUnit, handlers_.interstitialLoadFailed);
}

void SimulatedAdNetwork::LoadRewarded() {
    StartLoad(rewarded_, settings_.rewardedAdUnit, handlers_.rewardedLoadFailed);
}

void SimulatedAdNetwork::StartLoad(Slot& slot, std::string_view adUnit, const std::function<void()>& failed) {
    // A slot holds one advertisement, so a request made while it is loading or full changes
    // nothing and does not restart the latency.
    if (slot.ready || slot.loading) return;
    if (adUnit.empty()) {
        engine::Debug::warning("Ad load refused: the ad unit is not configured in the settings");
        if (failed) failed();
        return;
    }
    slot.loading = true;
    // Even a latency of zero waits for the next Tick, so the loaded handler does not run inside
    // the request.
    slot.secondsToLoad = settings_.loadLatencySeconds;
}

bool SimulatedAdNetwork::Fills() {
    if (policy_ == AdPolicy::Unfilled) return false;
    // A full rate skips the draw. At a rate of 0.25, a draw of 0.1 fills and one of 0.6 does not.
    if (settings_.fillRate >= 1.0f) return true;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(fillDraws_) < settings_.fillRate;
}

void SimulatedAdNetwork::FinishLoad(Slot& slot, const std::function<void()>& loaded,
                                    const std::function<void()>& failed) {
    // Both flags are settled before the handler runs, so a failure handler may request the next
    // load at once; StartLoad would ignore it while loading was still set.
    slot.loading = false;
    // Without a network nothing arrives, whatever the fill rate.
    slot.ready = engine::Application::isInternetReachable() && Fills();
    const auto& notify = slot.ready ? loaded : failed;
    if (notify) notify();
}

void SimulatedAdNetwork::ShowInterstitial() {
    if (!interstitial_.ready || presentation_.IsShowing()) return;
    // Cleared before the show begins, so that a load requested when the advertisement closes is
    // not ignored as already filled.
    interstitial_.ready = false;
    const AdPresentation::Timing timing{settings_.interstitialSeconds,
                                        settings_.interstitialCloseAfterSeconds};
    presentation_.Begin(AdKind::Interstitial, timing, {nullptr, handlers_.interstitialHidden});
    ApplyPolicy();
}

void SimulatedAdNetwork::ShowRewarded() {
    if (!rewarded_.ready || presentation_.IsShowing()) return;
    rewarded_.ready = false;
    // Closing a rewarded video is allowed at any moment; before its end it forfeits the reward.
    const AdPresentation::Timing timing{settings_.rewardedSeconds, 0.0f};
    presentation_.Begin(AdKind::Rewarded, timing, {handlers_.rewardReceived, handlers_.rewardedHidden});
    ApplyPolicy();
}

void SimulatedAdNetwork::Tick(float seconds) {
    for (auto [slot, loaded, failed] :
         {std::tuple{&interstitial_, &handlers_.interstitialLoaded, &handlers_.interstitialLoadFailed},
          std::tuple{&rewarded_, &handlers_.rewardedLoaded, &handlers_.rewardedLoadFailed}}) {
        if (!slot->loading) continue;
        slot->secondsToLoad -= seconds;
        if (slot->secondsToLoad <= 0.0f) FinishLoad(*slot, *loaded, *failed);
    }
    if (presentation_.IsShowing()) {
        presentation_.Tick(seconds);
        // Runs after the clock has advanced, so Complete can end the show in the same tick that
        // finishes its countdown.
        ApplyPolicy();
    }
}

void SimulatedAdNetwork::ApplyPolicy() {
    if (!presentation_.IsShowing()) return;
    switch (policy_) {
        case AdPolicy::Complete:
            if (presentation_.CountdownFinished()) presentation_.Complete();
            break;
        case AdPolicy::Cancel:
        case AdPolicy::Unfilled:
            // A slot filled before SetPolicy chose Unfilled can still be shown, and it ends as
            // under Cancel. Close is asked again on each tick while the show lasts.
            presentation_.Close();
            break;
        case AdPolicy::Interactive:
            break;
    }
}

}  // namespace hideaway
