/*
 * Connects the game's requests for advertisements to an AdNetwork and passes the results back
 * through stored callbacks. awake keeps a single instance across scenes and Init hands the network
 * its handlers, which track load status and finish shows. Each show also starts a watch that
 * update advances; if the network does not report in time, the caller is released by the matching
 * GiveUp method. The watch's givenUp flag then keeps a late notification from answering the same
 * caller twice.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

AdsManager::AdsManager(std::unique_ptr<AdNetwork> adNetwork) : network(std::move(adNetwork)) {
    // The other methods use network without a null check, so a missing one is replaced here.
    if (!network) network = std::make_unique<NullAdNetwork>();
}

void AdsManager::awake() {
    // A later duplicate removes its own object and returns before Init, so the first manager stays
    // the registered one.
    if (instance()) {
        engine::destroy(gameObject());
        return;
    }
    instance() = engine::Ref<AdsManager>(this);
    engine::Engine::get().dontDestroyOnLoad(gameObject());
    Init(true);
}

void AdsManager::update() {
    const float seconds = engine::Time::unscaledDeltaTime();
    // The network goes first, so an advertisement that closes in this frame clears its watch
    // before the time limit is tested.
    network->Tick(seconds);
    WatchShows(seconds);
}

void AdsManager::WatchShows(float seconds) {
    if (interstitialWatch.waiting) {
        interstitialWatch.seconds += seconds;
        if (interstitialWatch.seconds >= showTimeLimit) GiveUpInterstitial();
    }
    if (rewardedWatch.waiting) {
        rewardedWatch.seconds += seconds;
        if (rewardedWatch.seconds >= showTimeLimit) GiveUpRewarded();
    }
}

void AdsManager::GiveUpInterstitial() {
    // Set before the callback runs, because the callback may start another show, whose watch must
    // not be overwritten.
    interstitialWatch = {false, true, 0.0f};
    engine::Debug::warning(engine::str("Interstitial did not report closing within ", showTimeLimit,
                                       " s; the game goes on without it"));
    if (_onInterComplete) _onInterComplete();
}

void AdsManager::GiveUpRewarded() {
    rewardedWatch = {false, true, 0.0f};
    isShowingReward = false;
    engine::Debug::warning(engine::str("Rewarded video did not report closing within ", showTimeLimit,
                                       " s; treated as cancelled"));
    if (!_videoRewarded && _onCanceledCallback) _onCanceledCallback();
}

void AdsManager::onDestroy() {
    // The ad network may outlive this component only as long as its handlers do not call into it.
    listening = false;
}

void AdsManager::Init(bool doesAdsEnabled) {
    _doesAdsEnabled = doesAdsEnabled;
    listening = true;
    AdNetwork::Handlers h;
    h.initialised = [this] {
        if (!_doesAdsEnabled) return;
        CreateBanner();
        network->LoadInterstitial();
        network->LoadRewarded();
    };
    h.interstitialLoaded = [this] {
        if (listening) _interCurrentStatus = InterstitialStatus::Ready;
    };
    h.interstitialLoadFailed = [this] {
        if (listening) _interCurrentStatus = InterstitialStatus::Failed;
    };
    h.interstitialHidden = [this] {
        if (!listening) return;
        _interCurrentStatus = InterstitialStatus::Completed;
        network->LoadInterstitial();
        // Read before the watch is cleared, and the watch is cleared before the callback, so a
        // show started from there keeps its own watch.
        const bool givenUp = interstitialWatch.givenUp;
        interstitialWatch = {};
        if (givenUp) return;  // its caller went on when the time limit ran out
        if (_onInterComplete) _onInterComplete();
    };
    h.rewardedLoaded = [this] {
        if (listening) _rewardCurrentStatus = RewardStatus::Available;
    };
    h.rewardedLoadFailed = [this] {
        if (listening) _rewardCurrentStatus = RewardStatus::Failed;
    };
    h.rewardReceived = [this] {
        if (rewardedWatch.givenUp) return;  // already cancelled for its caller
        _videoRewarded = true;
        isShowingReward = false;
        // The caller has its answer now, so the time limit stops counting; the hidden notification
        // later finds _videoRewarded set and reports no cancellation.
        rewardedWatch.waiting = false;
        network->LoadRewarded();
        if (_rewardCallback) _rewardCallback();
    };
    h.rewardedHidden = [this] {
        if (!listening) return;
        isShowingReward = false;
        network->LoadRewarded();
        _rewardCurrentStatus = RewardStatus::AboutToBeClosed;
        const bool givenUp = rewardedWatch.givenUp;
        rewardedWatch = {};
        if (givenUp) return;
        if (!_videoRewarded && _onCanceledCallback) _onCanceledCallback();
    };
    // The flags are set before this call because a network may answer from inside it.
    // NullAdNetwork runs initialised at once, which requests both loads, and both statuses are
    // Failed before Init returns.
    initialized() = true;
    network->Initialise(std::move(h));
}

void AdsManager::SetUserConsent(bool consent) {
    network->SetUserConsent(consent);
}

void AdsManager::CreateBanner() {
    network->CreateBanner();
    _isBannerCreated = true;
}

// The connection is checked first, so being offline shows "No Internet" even when there is no ad
// either. A missing manager counts as no ad, and without a launcher the answer is still false,
// just with no popup.
bool AdsManager::RewardVideoCanStart() {
    const char* notice = nullptr;
    if (!engine::Application::isInternetReachable()) {
        notice = "No Internet";
    } else if (const AdsManager* ads = Instance(); !ads || !ads->IsRewardVideoReady()) {
        notice = "No Ad";
    }
    if (!notice) return true;
    if (PopupLauncher* popups = PopupLauncher::Instance()) popups->Launch(notice);
    return false;
}

void AdsManager::ShowInterstitial(Action onComplete) {
    _onInterComplete = std::move(onComplete);
    ShowInterstitial();
}

void AdsManager::ShowInterstitial() {
    if (network->IsInterstitialReady()) {
        _interCurrentStatus = InterstitialStatus::Showing;
        // Started before the show, since the network may report hiding from within that call;
        // started afterwards, the watch would run on for an advertisement already gone.
        interstitialWatch.Start();
        network->ShowInterstitial();
    } else {
        engine::Debug::warning("Interstitial ad is not ready...");
    }
}

void AdsManager::ShowRewardVideo(Action onCompleteCallback, Action onCanceledCallback) {
    _rewardCallback = std::move(onCompleteCallback);
    _onCanceledCallback = std::move(onCanceledCallback);
    // Cleared for each new request; a true left from the previous video would suppress this
    // caller's cancel callback.
    _videoRewarded = false;
    ShowRewardVideo();
}

void AdsManager::ShowRewardVideo() {
    if (network->IsRewardedReady()) {
        isShowingReward = true;
        rewardedWatch.Start();
        network->ShowRewarded();
    } else {
        engine::Debug::warning("Rewarded video is not ready...");
    }
}

// Asks only for what is missing: with the banner made and an interstitial ready, just the rewarded
// video is loaded.
void AdsManager::ReLoadAds() {
    if (!_isBannerCreated) CreateBanner();
    if (!network->IsInterstitialReady()) network->LoadInterstitial();
    if (!network->IsRewardedReady()) network->LoadRewarded();
}

}  // namespace hideaway
