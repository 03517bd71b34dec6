#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

#include "game/ads/AdNetwork.h"
#include "game/ads/AdPresentation.h"
#include "game/services/GameSettings.h"

namespace hideaway {

// How shown advertisements end when nobody is there to press the panel's buttons.
enum class AdPolicy {
    Interactive,  // the ad panel's close button and countdown decide
    Complete,     // every advertisement plays to its end (rewarded videos reward)
    Cancel,       // every advertisement is closed as soon as it can be (rewarded videos grant nothing)
    Unfilled,     // no load ever fills
};

std::optional<AdPolicy> ParseAdPolicy(std::string_view name);

// Our own ad network: loads take the configured latency and fill at the configured rate, and an advertisement
// is a timed presentation that the ad panel draws. Everything runs on the main thread, on the game's clock.
class SimulatedAdNetwork : public AdNetwork {
public:
    SimulatedAdNetwork(AdSettings settings, AdPolicy policy, uint32_t fillSeed = 1);

    void Initialise(Handlers handlers) override;
    void SetUserConsent(bool consent) override { consent_ = consent; }
    void CreateBanner() override;
    void LoadInterstitial() override;
    void LoadRewarded() override;
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    bool IsRewardedReady() const override { return rewarded_.ready; }
    void ShowInterstitial() override;
    void ShowRewarded() override;
    void Tick(float seconds) override;

    // What the ad panel draws and the buttons it calls.
    const AdPresentation* Presentation() const override { return &presentation_; }
    void ClosePresentation() override { presentation_.Close(); }
    void CompletePresentation() override { presentation_.Complete(); }

    // The fixed banner at the bottom centre of the screen.
    bool BannerVisible() const override { return bannerVisible_; }
    void SetBannerVisible(bool visible) { bannerVisible_ = visible && bannerCreated_; }

    bool UserConsent() const { return consent_; }
    AdPolicy Policy() const { return policy_; }
    void SetPolicy(AdPolicy policy) { policy_ = policy; }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        float secondsToLoad = 0.0f;
    };

    void StartLoad(Slot& slot, std::string_view adUnit, const std::function<void()>& failed);
    void FinishLoad(Slot& slot, const std::function<void()>& loaded, const std::function<void()>& failed);
    bool Fills();
    void ApplyPolicy();

    AdSettings settings_;
    AdPolicy policy_;
    Handlers handlers_;
    Slot interstitial_;
    Slot rewarded_;
    AdPresentation presentation_;
    std::mt19937 fillDraws_;
    bool consent_ = false;
    bool bannerCreated_ = false;
    bool bannerVisible_ = false;
};

}  // namespace hideaway
