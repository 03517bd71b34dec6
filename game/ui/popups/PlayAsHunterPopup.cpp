/*
 * Offers the player a round as the hunter, free the first time and for a rewarded video
 * afterwards. TryToShow decides by the number of games played since the last recorded round, then
 * Open shows the panel with one of its two buttons. Accepting forces the hunter role, moves the
 * game on and closes the panel; refusing just closes it. The round of the last offer, the spent
 * free try and the running offer number are kept in the player prefs, so the pacing survives a
 * restart.
 */
#include "game/ui/popups/PlayAsHunterPopup.h"
#include "game/ui/popups/OfferPopups.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardButtonController.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/GameCounter.h"
#include "game/progression/LevelChanger.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/stages/GameStagesController.h"
#include "game/widgets/Theme.h"

namespace hideaway {

PlayAsHunterPopup& PlayAsHunterPopup::Create(engine::Transform& canvas) {
    using theme::Box;
    engine::GameObject& root = theme::Node("Play As Hunter Popup", canvas, Box::Fill());
    engine::Image& blocker =
        theme::Panel("Play As Hunter Blocker", root.transform(), Box::Fill(), theme::Shade, 0.0f);
    engine::Image& panel =
        theme::Panel("Play As Hunter Panel", root.transform(),
                     Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 860.0f}), theme::PanelLight);
    panel.lipHeight = theme::LipHeight;
    panel.shadowOffset = theme::ShadowOffset;
    engine::Transform& face = panel.transform();
    theme::Label("Play As Hunter Title", face, Box::At({0.5f, 1.0f}, {0.0f, -110.0f}, {840.0f, 130.0f}),
                 TitleText, theme::HeadingSize - 10, theme::Red);
    theme::Icon("Play As Hunter Icon", face, Box::At({0.5f, 0.5f}, {0.0f, 60.0f}, {260.0f, 260.0f}),
                theme::icon::Eye, theme::White)
        .raycastTarget = false;
    engine::Button& free = theme::Button("Play As Hunter Free", face,
                                         Box::At({0.5f, 0.0f}, {0.0f, 130.0f}, {600.0f, 170.0f}), FreeText);
    // Takes the same place as the free button; Open activates one and hides the other.
    engine::Button& paid =
        theme::Button("Play As Hunter Video", face, Box::At({0.5f, 0.0f}, {0.0f, 130.0f}, {600.0f, 170.0f}),
                      VideoText, theme::Orange);
    theme::Icon("Play As Hunter Video Icon", paid.transform(),
                Box::At({0.0f, 0.5f}, {60.0f, 0.0f}, {100.0f, 100.0f}), theme::icon::Video)
        .raycastTarget = false;
    engine::Image& spinner =
        theme::Icon("Play As Hunter Spinner", paid.transform(),
                    Box::At({1.0f, 0.5f}, {-70.0f, 0.0f}, {80.0f, 80.0f}), theme::icon::Spinner);
    spinner.raycastTarget = false;
    engine::Button& close =
        theme::Button("Play As Hunter Close", face, Box::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {110.0f, 110.0f}),
                      "", theme::Red);
    theme::Icon("Play As Hunter Close Icon", close.transform(), Box::Fill(22.0f), theme::icon::Cross)
        .raycastTarget = false;

    auto& controller = paid.gameObject().addComponent<RewardButtonController>();
    controller.videoButton = engine::Ref<engine::Button>(paid);
    controller.spinnerImage = engine::Ref<engine::Image>(spinner);
    controller.rotationSpeed = 360.0f;

    root.setActive(false);  // wakes below with its fields set
    auto& popup = root.addComponent<PlayAsHunterPopup>();
    popup.popUpObject = engine::Ref<engine::GameObject>(panel.gameObject());
    popup.raycastBlocker = engine::Ref<engine::Image>(blocker);
    popup.firstLaunchButton = engine::Ref<engine::Button>(free);
    popup.closeButton = engine::Ref<engine::Button>(close);
    popup.rewardClickButton = engine::Ref<RewardButtonController>(controller);
    // Open animates from whatever scale the panel has and does not reset it, so the first growth
    // needs this zero. Later ones start from what the closing shrink left.
    panel.transform().setLocalScale(glm::vec3(0.0f));
    // The root stays active, so the blocker and the panel are hidden one by one. Left on, the
    // full-screen blocker would cover the canvas before any offer.
    blocker.gameObject().setActive(false);
    panel.gameObject().setActive(false);
    root.setActive(true);
    return popup;
}

// Without a game counter this is 0, which TryToShow compares like any other count.
int PlayAsHunterPopup::PlayedGames() {
    const GameCounter* counter = GameCounter::Current();
    return counter ? counter->PlayedGameCount() : 0;
}

// Restores the saved pacing, attaches the buttons and reads the remote settings. Those are read
// once, so a value that changes later does not reach this popup.
void PlayAsHunterPopup::awake() {
    CurrentComponent::awake();
    // firstShow set means the free try is already spent, not that it is due. The free button gets
    // its handler only while the try is still open.
    if (engine::PlayerPrefs::hasKey(PrefFirstShow)) {
        firstShow = true;
    } else if (engine::Button* button = firstLaunchButton.get()) {
        firstClick = button->onClick.subscribe([this] { OnFreeClick(); });
    }
    showNumber = engine::PlayerPrefs::getInt(PrefNumber, 1);
    lastRewardedRound = engine::PlayerPrefs::getInt(PrefLastRound, 0);
    if (engine::Button* button = closeButton.get())
        closeClick = button->onClick.subscribe([this] { OnCloseClick(); });
    if (RewardButtonController* controller = rewardClickButton.get()) {
        if (engine::Button* button = controller->Button())
            rewardClick = button->onClick.subscribe([this] { OnRewardClick(); });
    }
    const int64_t capping = RemoteValue::GetLong(RemoteKeys::HunterModeOfferCapping,
                                                 DefaultRemoteConfigValues::HunterModeOfferCapping);
    // A cap of 3 gives 3 games between offers; a cap of 0 or less, or remote values that cannot be
    // used, gives 5.
    regularShowDelay = RemoteValue::CanUseRemoteValues() && capping > 0 ? static_cast<int>(capping) : 5;
    remoteShowAllowed =
        RemoteValue::GetBool(RemoteKeys::HunterModeOffer, DefaultRemoteConfigValues::HunterModeOffer);
    if (!firstShow) {
        // A player who becomes the hunter before the free offer was made loses the free try: later
        // offers are for a video and follow the regular delay. One such event is enough, so the
        // subscription ends itself.
        chosenAsHunter = CharactersSpawner::EventPlayerChoosenAsHunter.subscribe([this] {
            chosenAsHunter.reset();
            firstShow = true;
            engine::PlayerPrefs::setInt(PrefFirstShow, 1);
        });
    }
}

void PlayAsHunterPopup::onDestroy() {
    firstClick.reset();
    closeClick.reset();
    rewardClick.reset();
    chosenAsHunter.reset();
}

// Opens the offer if enough games have passed and tells the caller whether it did. With the last
// offer at game 4 and a regular delay of 5, game 8 is refused; game 9 opens it and becomes the new
// starting point.
bool PlayAsHunterPopup::TryToShow() {
    if (!remoteShowAllowed) return false;
    const int played = PlayedGames();
    engine::Debug::log(
        engine::str("PlayAsHunterPopup: played ", played, ", last offer at ", lastRewardedRound));
    if (firstShow) {
        if (played < lastRewardedRound + regularShowDelay) return false;
        lastRewardedRound = played;
    } else {
        if (played < lastRewardedRound + firstShowDelay) return false;
        lastRewardedRound = played;
        // Saved when the free offer is shown, not when it is accepted, so refusing spends it too.
        // The firstShow member stays false for now because Open still needs it to pick the free
        // button.
        engine::PlayerPrefs::setInt(PrefFirstShow, 1);
    }
    engine::PlayerPrefs::setInt(PrefLastRound, lastRewardedRound);
    Open();
    return true;
}

// Restarts the wait from the current game without showing anything.
void PlayAsHunterPopup::UpdateLastHunterRound() {
    lastRewardedRound = PlayedGames();
    engine::PlayerPrefs::setInt(PrefLastRound, lastRewardedRound);
}

void PlayAsHunterPopup::Open() {
    open = true;
    if (engine::Image* blocker = raycastBlocker.get()) blocker->gameObject().setActive(true);
    if (engine::GameObject* panel = popUpObject.get()) {
        panel->setActive(true);
        engine::killTweensOf(panel->transform());
        engine::tweenLocalScale(panel->transform(), glm::vec3(1.0f), popUpTime)
            .setEase(popUpEase)
            .setUnscaled(true);
    }
    // CloseWindow locked this button, so it has to be unlocked for each offer.
    if (engine::Button* button = closeButton.get()) button->setInteractable(true);
    engine::GameObject* paid = rewardClickButton ? &rewardClickButton->gameObject() : nullptr;
    engine::Button* free = firstLaunchButton.get();
    if (firstShow) {
        if (paid) paid->setActive(true);
        if (free) free->gameObject().setActive(false);
    } else {
        if (paid) paid->setActive(false);
        if (free) {
            free->gameObject().setActive(true);
            free->setInteractable(true);
        }
        // The free try is used up for this session as well; the next Open takes the video branch.
        firstShow = true;
    }
    AnalyticsEvents::HunterOfferShown(showNumber);
}

// Drops the flag first so that further clicks are ignored during the shrink. The blocker stays up
// until the shrink ends and keeps touches from the screen behind.
void PlayAsHunterPopup::CloseWindow() {
    open = false;
    if (rewardClickButton) rewardClickButton->gameObject().setActive(false);
    if (engine::Button* button = firstLaunchButton.get()) button->setInteractable(false);
    if (engine::Button* button = closeButton.get()) button->setInteractable(false);
    const engine::Ref<PlayAsHunterPopup> self(*this);
    auto hidden = [self] {
        if (!self) return;
        if (engine::Image* blocker = self->raycastBlocker.get()) blocker->gameObject().setActive(false);
        if (engine::GameObject* panel = self->popUpObject.get()) panel->setActive(false);
    };
    ShrinkOfferAway(popUpObject.get(), popUpTime, popUpEase, hidden);
}

// Called after the answer has been reported, so an offer is shown and answered under the same
// number: shown as 1, refused as 1, then 2 is saved for the next.
void PlayAsHunterPopup::NextNumber() {
    ++showNumber;
    engine::PlayerPrefs::setInt(PrefNumber, showNumber);
}

void PlayAsHunterPopup::OnCloseClick() {
    if (!open) return;
    CloseWindow();
    AnalyticsEvents::HunterOfferDeclined(showNumber);
    NextNumber();
}

void PlayAsHunterPopup::OnFreeClick() {
    if (!open) return;
    PlayAsHunter(false);
}

void PlayAsHunterPopup::OnRewardClick() {
    if (!open) return;
    AdsManager* ads = AdsManager::Instance();
    // Comes before the buttons are locked, so a click with no video ready leaves the offer as it
    // was.
    if (!ads || !ads->IsRewardVideoReady()) return;
    if (RewardButtonController* controller = rewardClickButton.get()) {
        if (engine::Button* button = controller->Button()) button->setInteractable(false);
    }
    if (engine::Button* button = closeButton.get()) button->setInteractable(false);
    const engine::Ref<PlayAsHunterPopup> self(*this);
    ads->ShowRewardVideo(
        [self] {
            if (!self || !self->open) return;
            self->PlayAsHunter(true);
        },
        [self] {
            if (!self || !self->open) return;
            self->CloseWindow();
        });
}

// Both the free click and the watched video end here; the flag only tells analytics which it was.
// The role is forced before the game moves on to its next stage or level.
void PlayAsHunterPopup::PlayAsHunter(bool afterVideo) {
    CharactersSpawner::ForcePlayerToBeHunter();
    // The remote switch picks the route: on, the stage controller goes to the locations roulette;
    // off, the level changer is asked for a new level with the roll stage.
    if (RemoteValue::GetBool(RemoteKeys::LevelWheel, DefaultRemoteConfigValues::UseWheel)) {
        if (GameStagesController* controller = GameStagesController::Instance())
            controller->ChangeStage(Stages::LocationsRoulette);
    } else if (LevelChanger* changer = LevelChanger::Instance()) {
        changer->ChangeLevel(Stages::Roll);
    }
    CloseWindow();
    AnalyticsEvents::HunterOfferAccepted(showNumber, afterVideo);
    NextNumber();
}

}  // namespace hideaway
