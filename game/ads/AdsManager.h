#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticState.h"
#include "game/ads/AdNetwork.h"

namespace hideaway {

enum class InterstitialStatus { Failed = 0, AboutToBegin = 1, Ready = 2, Showing = 3, Completed = 4 };
enum class RewardStatus {
    AboutToBegin = 0,
    AboutToBeClosed = 1,
    Available = 2,
    UnAvailable = 3,
    Completed = 4,
    Failed = 5
};
enum class BannerStatus { Loaded = 0, Failed = 1 };

// The game's one contact with the ad network: a banner, one interstitial and one rewarded video kept loaded.
class AdsManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline engine::StaticEvent<bool> EventBannerDisplay;
    static inline engine::StaticEvent<> EventRewardedVideoReady;

    explicit AdsManager(std::unique_ptr<AdNetwork> network = std::make_unique<NullAdNetwork>());

    static AdsManager* Instance() { return instance().get(); }
    static bool IsInitialized() { return initialized(); }

    void awake() override;
    void update() override;
    void onDestroy() override;

    void Init(bool doesAdsEnabled);
    void SetUserConsent(bool consent);
    void ShowInterstitial(Action onComplete);
    void ShowInterstitial();
    void ShowRewardVideo(Action onCompleteCallback, Action onCanceledCallback);
    void ShowRewardVideo();
    void ReLoadAds();

    bool IsInterstitialReady() const { return network->IsInterstitialReady(); }
    bool IsRewardVideoReady() const { return network->IsRewardedReady(); }
    // What every rewarded offer asks before it starts a video: without a network it launches the "No
    // Internet" notice, without a video the "No Ad" notice, and answers false; true when a video can start
    // now.
    static bool RewardVideoCanStart();
    bool IsShowingReward() const { return isShowingReward; }
    bool DoesAdsEnabled() const { return _doesAdsEnabled; }
    void SetDoesAdsEnabled(bool enabled) { _doesAdsEnabled = enabled; }
    // What the ad panel draws; nothing while the network shows no advertisement of its own.
    const AdPresentation* Presentation() const { return network->Presentation(); }
    AdNetwork& Network() { return *network; }
    const AdNetwork& Network() const { return *network; }

    // A show whose close never arrives hands control back to its caller after this many unscaled seconds.
    void SetShowTimeLimit(float seconds) { showTimeLimit = seconds; }
    float ShowTimeLimit() const { return showTimeLimit; }

protected:
    bool wantsFrameCallbacks() const override { return true; }

private:
    static engine::Ref<AdsManager>& instance() {
        static engine::Ref<AdsManager> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }
    static bool& initialized() {
        static bool value = false;
        static engine::StaticReset reset{[] { value = false; }};
        return value;
    }
    void CreateBanner();
    void WatchShows(float seconds);
    void GiveUpInterstitial();
    void GiveUpRewarded();

    // A show in flight and how long its close has been awaited; a given-up show ignores its late notices.
    struct ShowWatch {
        bool waiting = false;
        bool givenUp = false;
        float seconds = 0.0f;
        void Start() { *this = {true, false, 0.0f}; }
    };

    std::unique_ptr<AdNetwork> network;
    Action _onInterComplete;
    Action _rewardCallback;
    Action _onCanceledCallback;
    InterstitialStatus _interCurrentStatus = InterstitialStatus::AboutToBegin;
    RewardStatus _rewardCurrentStatus = RewardStatus::AboutToBegin;
    bool _doesAdsEnabled = false;
    bool _videoRewarded = false;
    bool _isBannerCreated = false;
    bool isShowingReward = false;
    bool listening = false;
    float showTimeLimit = 60.0f;
    ShowWatch interstitialWatch;
    ShowWatch rewardedWatch;
};

}  // namespace hideaway
