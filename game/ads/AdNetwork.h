#pragma once

#include <functional>
#include <memory>

#include "game/ads/AdPresentation.h"

namespace hideaway {

// What the game needs of an ad mediation SDK. Notifications arrive on the main thread through the handlers.
class AdNetwork {
public:
    struct Handlers {
        std::function<void()> initialised;
        std::function<void()> interstitialLoaded;
        std::function<void()> interstitialLoadFailed;
        std::function<void()> interstitialHidden;
        std::function<void()> rewardedLoaded;
        std::function<void()> rewardedLoadFailed;
        std::function<void()> rewardReceived;
        std::function<void()> rewardedHidden;
    };

    virtual ~AdNetwork() = default;
    virtual void Initialise(Handlers handlers) = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual void CreateBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewarded() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    // Networks that run on the game's clock advance here, once a frame, in unscaled seconds.
    virtual void Tick(float /*seconds*/) {}

    // What the ad panel draws, when the network shows its advertisements in the game's own window.
    virtual const AdPresentation* Presentation() const { return nullptr; }
    virtual void ClosePresentation() {}
    virtual void CompletePresentation() {}
    virtual bool BannerVisible() const { return false; }
};

// An ad network that initialises at once and never has an advertisement to show.
class NullAdNetwork : public AdNetwork {
public:
    void Initialise(Handlers handlers) override;
    void SetUserConsent(bool consent) override { consent_ = consent; }
    void CreateBanner() override {}
    void LoadInterstitial() override;
    void LoadRewarded() override;
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedReady() const override { return false; }
    void ShowInterstitial() override {}
    void ShowRewarded() override {}
    bool UserConsent() const { return consent_; }

private:
    Handlers handlers_;
    bool consent_ = false;
};

}  // namespace hideaway
