/*
 * Builds the main menu out of theme widgets and drives it when it is shown and hidden. Create lays
 * out the widgets, then adds the components that tie them together while the root is inactive,
 * fills in their references and hands back the screen with its canvas switched off. Show refreshes
 * the level label, announces where flying coins should land and launches the chest popup if a
 * chest is waiting, before passing on the base screen's routine; Hide undoes the announcement and
 * locks the two play buttons. LevelChanger, RewardSystem, PopupLauncher and AdsManager are looked
 * up at the moment of use, so the menu can be built before they exist.
 */
#include "game/screens/StartScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardButtonController.h"
#include "game/audio/MuteAudioButton.h"
#include "game/audio/SoundPlayer.h"
#include "game/economy/RewardSystem.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFit.h"
#include "game/progression/LevelChanger.h"
#include "game/screens/OpenScreenButton.h"
#include "game/screens/ShopTexts.h"
#include "game/ui/MainMenuPlayButton.h"
#include "game/ui/MoneyCounter.h"
#include "game/ui/PausePanel.h"
#include "game/ui/transitions/UIAlphaLerper.h"
#include "game/ui/transitions/UIElementAnimator.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

constexpr const char* PlayAsHunterText = "PLAY AS HUNTER";
constexpr const char* MoneyOfferText = "FREE";
// The launcher gets this string to pick the popup, so changing it here alone would leave the offer
// button asking for a popup under another name.
constexpr const char* MoneyOfferPopupName = "MoneyOffer";

// The level number; the screen's show refreshes it, since a won round may have moved it on.
class StartLevelText : public engine::Component {
public:
    // Filled in by Create before the root is activated again; Refresh does nothing while it is
    // empty.
    engine::Ref<engine::Text> text;
    void Refresh() {
        // Without a LevelChanger the label reads level 1, the same text that Create puts there as
        // a placeholder.
        const LevelChanger* changer = LevelChanger::Instance();
        if (engine::Text* label = text.get())
            SetFittedText(
                *label,
                LocalizeFormat("LEVEL {0}", std::to_string(changer ? changer->CurrentShownLevel() : 1)),
                theme::HeadingSize - 16);
    }

protected:
    // Nothing here changes from frame to frame; the text moves on when StartScreen::Show calls
    // Refresh.
    bool wantsFrameCallbacks() const override { return false; }
};

// The sound switch under the level: a speaker drawn from the theme's icons, with waves while sound is on and
// a cross while it is off.
MuteAudioButton& MakeMuteButton(engine::Transform& screen) {
    using theme::Box;
    // The caption is empty because the face is put together from the shapes added below as
    // children of the button.
    engine::Button& button = theme::Button(
        "Mute Button", screen, Box::At({0.0f, 1.0f}, {40.0f, -190.0f}, {150.0f, 150.0f}), "", theme::Blue);
    engine::Transform& face = button.transform();
    theme::Panel("Speaker Body", face, Box::At({0.5f, 0.5f}, {-38.0f, 0.0f}, {22.0f, 36.0f}), theme::White,
                 4.0f)
        .raycastTarget = false;
    // The play triangle turned round is the speaker's cone.
    theme::Icon("Speaker Cone", face, Box::At({0.5f, 0.5f}, {-20.0f, 0.0f}, {56.0f, 76.0f}),
                theme::icon::Play)
        .transform()
        .setLocalEulerAngles({0.0f, 0.0f, 180.0f});
    // Starts on the waves sprite. MuteAudioButton gets this same image and both sprites, so the
    // quarter turn set below stays on the transform and applies to the cross as well.
    engine::Image& state = theme::Icon(
        "Mute State", face, Box::At({0.5f, 0.5f}, {30.0f, 0.0f}, {60.0f, 60.0f}), theme::icon::Wifi);
    // The signal arcs turned to face away from the speaker are its sound waves.
    state.transform().setLocalEulerAngles({0.0f, 0.0f, 270.0f});

    auto& mute = button.gameObject().addComponent<MuteAudioButton>();
    mute.button = engine::Ref<engine::Button>(button);
    mute.muteImage = engine::Ref<engine::Image>(state);
    mute.mutedSprite = theme::icon::Cross;
    mute.unmutedSprite = theme::icon::Wifi;
    // Looks the manager up on each call instead of keeping a pointer, so it stays valid if the
    // manager comes or goes later. No manager counts as no video showing.
    mute.isShowingRewardedVideo = [] {
        const AdsManager* ads = AdsManager::Instance();
        return ads && ads->IsShowingReward();
    };
    return mute;
}

// The way into the shop: a cart over its label.
void MakeShopButton(engine::Transform& place) {
    using theme::Box;
    engine::Button& button = theme::Button("Shop Button", place, Box::Fill(), "", theme::Yellow);
    // The icon and the label below give up raycasts so that a press on either of them lands on the
    // button underneath.
    theme::Icon("Shop Icon", button.transform(), Box::At({0.5f, 0.5f}, {0.0f, 22.0f}, {110.0f, 110.0f}),
                theme::icon::Cart, theme::Ink)
        .raycastTarget = false;
    theme::Label("Shop Label", button.transform(), Box::At({0.5f, 0.0f}, {0.0f, 40.0f}, {200.0f, 60.0f}),
                 ShopTexts::ShopButton, theme::SmallSize, theme::Ink)
        .raycastTarget = false;
    button.gameObject().addComponent<OpenShopButton>().button = engine::Ref<engine::Button>(button);
    SoundPlayer::PlayOnClick(button);
}

// The paid play-as-hunter button: a video, then a round as the hunter; dimmed behind its spinner until a
// video can be shown.
engine::Button& MakePlayAsHunterButton(engine::Transform& place) {
    using theme::Box;
    engine::Button& button = theme::Button("Play As Hunter Button", place, Box::Fill(), PlayAsHunterText,
                                           theme::Orange, theme::SmallSize - 8);
    // Moves the caption 12 to the right, away from the video icon at the left edge. The child is
    // found by the button's own name followed by " Text", so renaming the button without changing
    // this string would silently drop the shift.
    if (engine::Transform* label = button.transform().find("Play As Hunter Button Text"))
        label->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({12.0f, 0.0f});
    theme::Icon("Play As Hunter Video Icon", button.transform(),
                Box::At({0.0f, 0.5f}, {30.0f, 0.0f}, {90.0f, 90.0f}), theme::icon::Video)
        .raycastTarget = false;
    engine::Image& spinner =
        theme::Icon("Play As Hunter Spinner", button.transform(),
                    Box::At({1.0f, 0.5f}, {-30.0f, 0.0f}, {70.0f, 70.0f}), theme::icon::Spinner);
    // The spinner lies over the button's right end and must not take presses meant for it.
    spinner.raycastTarget = false;
    // The controller sits on the button's own object and is handed both the button and its
    // spinner. StartScreen does not talk to it; Show and Hide switch the holder around it instead.
    auto& controller = button.gameObject().addComponent<RewardButtonController>();
    controller.videoButton = engine::Ref<engine::Button>(button);
    controller.spinnerImage = engine::Ref<engine::Image>(spinner);
    controller.rotationSpeed = 360.0f;
    return button;
}

// Coins for a video: opens the coin offer.
void MakeMoneyOfferButton(engine::Transform& place) {
    using theme::Box;
    engine::Button& button =
        theme::Button("Money Offer Button", place, Box::Fill(), "", theme::Orange, theme::SmallSize);
    theme::Icon("Money Offer Coin", button.transform(),
                Box::At({0.5f, 0.5f}, {0.0f, 18.0f}, {110.0f, 110.0f}), theme::icon::Coin, theme::White)
        .raycastTarget = false;
    theme::Label("Money Offer Label", button.transform(),
                 Box::At({0.5f, 0.0f}, {0.0f, 34.0f}, {190.0f, 60.0f}), MoneyOfferText, theme::SmallSize - 4)
        .raycastTarget = false;
    // The handler captures nothing, so it can stay subscribed for good without pointing at
    // something destroyed. The launcher is looked up per click, and a click without one does
    // nothing.
    button.onClick.subscribeForever([] {
        if (PopupLauncher* launcher = PopupLauncher::Instance()) launcher->Launch(MoneyOfferPopupName);
    });
}

}  // namespace

// The new objects hang under parent, and the reference returned belongs to the component on the
// new root, so it lasts as long as that root does. The order matters in the second half: widgets
// first, then the root goes inactive, components are added and wired, and the root is activated
// again.
StartScreen& StartScreen::Create(engine::Transform* parent) {
    using theme::Box;
    // The 30 is the canvas's sorting order, which puts this screen above the result screens at 15.
    engine::GameObject& root = theme::ScreenCanvas("Start Screen", parent, 30);
    engine::Transform& screen = root.transform();

    // Top bar: level on the left, coins on the right.
    engine::Image& levelPill =
        theme::Panel("Level Pill", screen, Box::At({0.0f, 1.0f}, {40.0f, -50.0f}, {400.0f, 110.0f}),
                     theme::PanelDark, 55.0f);
    levelPill.raycastTarget = false;
    // The 1 is a placeholder until the first Show; it uses the same format key as StartLevelText
    // so both go through the same translation.
    engine::Text& levelText = theme::Label("Level Text", levelPill.transform(), Box::Fill(),
                                           LocalizeFormat("LEVEL {0}", "1"), theme::HeadingSize - 16);

    engine::Image& coinPill =
        theme::Panel("Coin Counter", screen, Box::At({1.0f, 1.0f}, {-40.0f, -50.0f}, {330.0f, 110.0f}),
                     theme::PanelDark, 55.0f);
    coinPill.raycastTarget = false;
    engine::Image& coin =
        theme::Icon("Coin Icon", coinPill.transform(), Box::At({0.0f, 0.5f}, {14.0f, 0.0f}, {86.0f, 86.0f}),
                    theme::icon::Coin, theme::Yellow);
    // The box stretches with the pill, 120 narrower and moved 50 to the right. In the 330 wide
    // pill that gives a 210 wide text from 110 to 320, which keeps the amount clear of the coin on
    // the left.
    engine::Text& money =
        theme::Label("Money Text", coinPill.transform(),
                     Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {50.0f, 0.0f}, {-120.0f, 0.0f}}, "0",
                     theme::ButtonSize - 8, theme::Yellow);
    money.outlineColor = theme::Outline;
    money.outlineWidth = 3.0f;
    money.gameObject().addComponent<MoneyCounter>();

    // Title art: the name on a tilted stack of panels with the seeker's eye and two stars.
    engine::GameObject& title =
        theme::Node("Title", screen, Box::At({0.5f, 0.68f}, {0.0f, 0.0f}, {900.0f, 520.0f}));
    engine::Transform& art = title.transform();
    theme::Panel("Title Back", art, Box::At({0.5f, 0.5f}, {12.0f, -14.0f}, {860.0f, 300.0f}), theme::Purple)
        .raycastTarget = false;
    // Added after Title Back, so it covers that panel except for the edge left by the 12, -14
    // offset, which gives the stacked look.
    engine::Image& plate = theme::Panel("Title Plate", art,
                                        Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 300.0f}), theme::Yellow);
    plate.lipHeight = theme::LipHeight * 1.5f;
    plate.shadowOffset = theme::ShadowOffset;
    plate.raycastTarget = false;
    theme::Label("Title Text", plate.transform(), Box::At({0.5f, 0.5f}, {0.0f, 40.0f}, {840.0f, 170.0f}),
                 TextKey("HIDEAWAY"), 138);
    theme::Label("Title Strap", plate.transform(), Box::At({0.5f, 0.5f}, {0.0f, -80.0f}, {840.0f, 80.0f}),
                 TextKey("HIDE  -  SEEK  -  SURVIVE"), theme::SmallSize, theme::Ink);
    theme::Icon("Title Eye", art, Box::At({0.5f, 1.0f}, {0.0f, -20.0f}, {150.0f, 150.0f}), theme::icon::Eye,
                theme::White);
    // The stars twinkle out of step with each other.
    UIAlphaLerper::Create(
        theme::Icon("Title Star Left", art, Box::At({0.0f, 0.0f}, {40.0f, 30.0f}, {110.0f, 110.0f}),
                    theme::icon::Star, theme::White),
        0.35f, 1.0f);
    UIAlphaLerper::Create(
        theme::Icon("Title Star Right", art, Box::At({1.0f, 0.0f}, {-40.0f, 30.0f}, {110.0f, 110.0f}),
                    theme::icon::Star, theme::White),
        1.0f, 0.35f);

    // The shop's button and the coin offer's; the tails mode has its own below.
    MakeShopButton(
        theme::Node("Shop Button Place", screen, Box::At({0.0f, 0.455f}, {40.0f, 0.0f}, {200.0f, 200.0f}))
            .transform());
    // The buttons here fill a holder node that carries the place and size, so the Make functions
    // need no layout numbers for the button itself.
    engine::GameObject& moneyPlace =
        theme::Node("Money Offer Place", screen, Box::At({1.0f, 0.455f}, {-40.0f, 0.0f}, {200.0f, 200.0f}));
    MakeMoneyOfferButton(moneyPlace.transform());
    // This holder, not the button inside it, becomes rewardButton. Switching it on and off in Show
    // and Hide takes the caption, icon, spinner and controller along.
    engine::GameObject& hunterPlace =
        theme::Node("Play As Hunter Place", screen, Box::At({0.5f, 0.345f}, {0.0f, 0.0f}, {560.0f, 150.0f}));
    engine::Button& tails =
        theme::Button("Tails Button", screen, Box::At({0.5f, 0.125f}, {0.0f, 0.0f}, {440.0f, 130.0f}),
                      "TAILS", theme::Purple, theme::ButtonSize - 12);

    // The box is written out in full to set the pivot to the centre; the animator scales about the
    // pivot, so another pivot would make the button drift as it breathes.
    engine::Button& start =
        theme::Button("Start Button", screen,
                      Box{{0.5f, 0.235f}, {0.5f, 0.235f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {660.0f, 210.0f}},
                      TextKey("PLAY"), theme::Green, 100);
    // A slow breath about its centre draws the eye to the one thing to press.
    UIElementAnimator::Create(start.gameObject(), 0.9f, 1.0f, 1.06f);
    SoundPlayer::PlayOnClick(start);
    MakeMuteButton(screen);
    MakeSettingsButton(screen);

    // Components added from here on are not active until their references are set. Activating
    // earlier would let them start with empty fields.
    root.setActive(false);
    auto& levelLabel = root.addComponent<StartLevelText>();
    levelLabel.text = engine::Ref<engine::Text>(levelText);
    auto& startScreen = root.addComponent<StartScreen>();
    startScreen.startButton = engine::Ref<engine::Button>(start);
    startScreen.tailsButton = engine::Ref<engine::Button>(tails);
    startScreen.rewardButton = engine::Ref<engine::GameObject>(hunterPlace);
    // The coin icon in the top bar is the landing point that Show sends out with EventScreenShow.
    startScreen.moneyAnimationTarget = engine::Ref<engine::RectTransform>(coin.rectTransform());
    // The play component lives on the start button's object but is given all three ways into a
    // round. The hunter button is made here, while the root is still inactive, so its controller
    // is wired under the same protection.
    auto& play = start.gameObject().addComponent<MainMenuPlayButton>();
    play.startButton = engine::Ref<engine::Button>(start);
    play.tailsButton = engine::Ref<engine::Button>(tails);
    play.playAsHunterButton = engine::Ref<engine::Button>(MakePlayAsHunterButton(hunterPlace.transform()));
    root.setActive(true);
    // Turns off the drawing and leaves the object active, so the components are already awake when
    // the screen is first shown.
    startScreen.gameObject().getComponent<engine::Canvas>()->setEnabled(false);
    return startScreen;
}

// An ordinary function, not a coroutine: it has no co_await of its own, so the steps before the
// return run at the call itself, and the base routine is what the caller gets to run.
engine::Routine StartScreen::Show() {
    if (rewardButton) rewardButton->setActive(true);
    SetButtonsInteractable(true);
    if (auto* level = gameObject().getComponent<StartLevelText>()) level->Refresh();
    // Raised even when no target is set, in which case listeners receive a null pointer.
    EventScreenShow.raise(moneyAnimationTarget.get());
    const RewardSystem* rewards = RewardSystem::Instance();
    if (rewards && rewards->HasChestReward()) {
        // With no launcher the popup is skipped and the reward is left as it is, so a later Show
        // finds the chest still waiting.
        if (PopupLauncher* launcher = PopupLauncher::Instance()) launcher->Launch(POPUP_CHEST_REWARD);
    }
    return Screen::Show();
}

// Like Show, it acts at once when called. The buttons are locked before the base routine begins,
// so a press while the screen is going away cannot start a round.
engine::Routine StartScreen::Hide() {
    if (rewardButton) rewardButton->setActive(false);
    SetButtonsInteractable(false);
    EventScreenHide.raise();
    return Screen::Hide();
}

// Covers the start and tails buttons. The hunter button is handled through its holder, and the
// shop, sound and coin offer buttons keep their state.
void StartScreen::SetButtonsInteractable(bool interactable) {
    if (engine::Button* button = startButton.get()) button->setInteractable(interactable);
    if (engine::Button* button = tailsButton.get()) button->setInteractable(interactable);
}

}  // namespace hideaway
