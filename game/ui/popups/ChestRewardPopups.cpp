/*
 * Runs the chest offer and the display of what was inside. ChestRewardPopup has RewardSystem
 * prepare a reward, offers to open the chest free or for a video, plays the opening and launches
 * ChestRewardObjectPopup by name. That popup shows the pending reward, waits for a tap, hides
 * itself and raises ChestRewardPopupClicked. The first popup answers by adding the reward, then
 * either launches a second chest or closes. The two share no state directly: the reward passes
 * through RewardSystem and the order is kept by that event.
 */
#include "game/ui/popups/ChestRewardPopups.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SoundPlayer.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StartScreen.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/tools/Waiters.h"
#include "game/ui/CharacterPreviews.h"
#include "game/ui/CoinCounterAnimator.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// Events raised before the cloud services are ready are dropped here, not kept for later.
void Log(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
    const CloudServicesManager* cloud = CloudServicesManager::Instance();
    if (cloud && cloud->ReadyToUse()) Analytics::LogEvent(name, parameters);
}

// Accepts null, so callers can pass references that were not set or whose object is gone.
void Show(const engine::Component* c, bool shown) {
    if (c) c->gameObject().setActive(shown);
}

// Stretches over the parent but is 180 units shorter, and the bottom pivot leaves that gap at the
// top. On a parent 1920 high it covers the lower 1740.
theme::Box TopBarClear() {
    return theme::Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, -180.0f}};
}

void LaunchPopup(const char* name) {
    if (PopupLauncher* launcher = PopupLauncher::Instance()) launcher->Launch(name);
}

// Shows the picture the shop's icon camera makes of a skin, now or once it is drawn.
void ShowIcon(int skinIndex, engine::RawImage& picture) {
    // Cleared first, so a failed lookup below leaves no picture of an earlier skin.
    picture.texture = 0;
    auto* system = engine::Engine::get().findObjectOfType<CharacterRenderSystem>();
    if (!system || skinIndex < 0 || skinIndex >= static_cast<int>(system->Cameras().size())) return;
    CharacterPreviewCamera* camera = system->Cameras()[static_cast<size_t>(skinIndex)].get();
    if (!camera) return;
    // The picture follows one skin's camera only: one that showed another skin before would draw over it.
    for (const auto& other : system->Cameras()) {
        if (CharacterPreviewCamera* c = other.get(); c && c != camera) {
            auto& images = c->images;
            images.erase(std::remove_if(images.begin(), images.end(),
                                        [&picture](const auto& image) { return image.get() == &picture; }),
                         images.end());
        }
    }
    bool listed = false;
    for (const auto& image : camera->images) {
        const engine::RawImage* raw = image.get();
        // Another image of the same camera may already hold its texture. Borrowing it shows the
        // skin at once instead of after the next drawing.
        if (raw && raw->texture && !picture.texture) picture.texture = raw->texture;
        listed = listed || raw == &picture;
    }
    // Added only when not yet listed, so launching again with the same skin doesn't register the
    // picture twice.
    if (!listed) camera->images.emplace_back(picture);
}

}  // namespace

ChestRewardPopup& ChestRewardPopup::Create(engine::Transform& canvas) {
    using namespace theme;
    engine::GameObject& root = Node("Chest Reward Popup", canvas, Box::Fill());
    engine::Transform& popup = root.transform();
    // The top bar stays clear, so the coins are seen landing in the counter.
    Panel("Backdrop", popup, TopBarClear(), {0.04f, 0.05f, 0.12f, 0.82f}, 0.0f);
    engine::Image& card = Panel("Chest Card", popup, Box::At({0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 1180.0f}),
                                PanelDark, PanelRadius);
    card.shadowOffset = ShadowOffset;
    engine::Transform& face = card.transform();
    Label("Chest Title", face, Box::At({0.5f, 1.0f}, {0.0f, -40.0f}, {800.0f, 120.0f}), ShopTexts::ChestTitle,
          TitleSize, Yellow);
    engine::Image& chest = Icon("Chest Model", face, Box::At({0.5f, 1.0f}, {0.0f, -170.0f}, {320.0f, 320.0f}),
                                icon::Chest, Orange);
    chest.raycastTarget = false;

    engine::Image& prize = Panel("Best Prize Base", face,
                                 Box::At({0.5f, 0.0f}, {0.0f, 270.0f}, {660.0f, 360.0f}), PanelLight, 40.0f);
    prize.raycastTarget = false;
    Label("Best Prize Title", prize.transform(), Box::At({0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 60.0f}),
          ShopTexts::BestPrize, SmallSize, Ink);
    engine::GameObject& pictureObject = Node("Best Prize Character", prize.transform(),
                                             Box::At({0.0f, 0.5f}, {40.0f, -25.0f}, {250.0f, 250.0f}));
    auto& picture = pictureObject.addComponent<engine::RawImage>();
    picture.raycastTarget = false;
    engine::Text& prizeName =
        Label("Best Prize Name", prize.transform(), Box::At({1.0f, 0.5f}, {-30.0f, 30.0f}, {340.0f, 80.0f}),
              "", BodySize, Ink);
    // Takes the same place as the character picture. Launch shows one of the two.
    engine::GameObject& money =
        Node("Best Prize Money", prize.transform(), Box::At({0.0f, 0.5f}, {40.0f, -25.0f}, {250.0f, 250.0f}));
    Icon("Best Prize Coin", money.transform(), Box::At({0.5f, 0.5f}, {0.0f, 30.0f}, {150.0f, 150.0f}),
         icon::Coin, Yellow);
    engine::Text& moneyText = Label("Best Prize Money Text", money.transform(),
                                    Box::At({0.5f, 0.0f}, {0.0f, 10.0f}, {230.0f, 70.0f}), "", BodySize, Ink);
    engine::Text& chance =
        Label("Chance Text", prize.transform(), Box::At({1.0f, 0.5f}, {-30.0f, -60.0f}, {340.0f, 90.0f}), "",
              HeadingSize, Green);

    engine::Button& video =
        Button("Chest Video Button", face, Box::At({0.5f, 0.0f}, {0.0f, 70.0f}, {560.0f, 160.0f}),
               ShopTexts::OpenForVideo, Orange);
    Icon("Chest Video Icon", video.transform(), Box::At({0.0f, 0.5f}, {80.0f, 0.0f}, {80.0f, 80.0f}),
         icon::Video, White)
        .raycastTarget = false;
    // Lies exactly over the video button. Launch shows one and hides the other.
    engine::Button& free =
        Button("Chest Free Button", face, Box::At({0.5f, 0.0f}, {0.0f, 70.0f}, {560.0f, 160.0f}),
               ShopTexts::OpenFree, Green);
    engine::Button& skip =
        Button("Chest Skip Button", popup, Box::At({0.5f, 0.0f}, {0.0f, 170.0f}, {420.0f, 110.0f}),
               ShopTexts::Skip, Disabled, BodySize);
    SoundPlayer::PlayOnClick(video);
    SoundPlayer::PlayOnClick(free);
    SoundPlayer::PlayOnClick(skip);

    // Its buttons are bound when it wakes: it wakes below, with its fields set, wherever it is built.
    root.setActive(false);
    auto& made = root.addComponent<ChestRewardPopup>();
    made.adRewardButton = engine::Ref<engine::Button>(video);
    made.skipRewardButton = engine::Ref<engine::Button>(skip);
    made.firstOpenButton = engine::Ref<engine::Button>(free);
    made.chestModel = engine::Ref<engine::RectTransform>(chest.rectTransform());
    made.bestPrizeBase = engine::Ref<engine::GameObject>(prize.gameObject());
    made.bestPrizeCharacter = engine::Ref<engine::RawImage>(picture);
    made.bestPrizeName = engine::Ref<engine::Text>(prizeName);
    made.moneyReward = engine::Ref<engine::GameObject>(money);
    made.moneyRewardText = engine::Ref<engine::Text>(moneyText);
    made.chanceText = engine::Ref<engine::Text>(chance);
    root.setActive(true);  // wakes and hides itself until launched
    return made;
}

void ChestRewardPopup::awake() {
    // The popup hides as soon as it wakes, but the subscriptions below are still made. They last
    // until onDestroy and so survive each hide and show between launches.
    gameObject().setActive(false);
    if (engine::Button* b = adRewardButton.get())
        adClicked = b->onClick.subscribe([this] { VideoClicked(); });
    if (engine::Button* b = skipRewardButton.get())
        skipClicked = b->onClick.subscribe([this] { SkipClicked(); });
    if (engine::Button* b = firstOpenButton.get())
        freeClicked = b->onClick.subscribe([this] { FreeClicked(); });
    firstChestIsFree =
        RemoteValue::GetBool(RemoteKeys::FirstChestFreeOpen, DefaultRemoteConfigValues::FirstChestFreeOpen);
    // Only the presence of the key counts, not its value. With no key and the remote setting on,
    // the next chest is free. secondChest is set too, but Launch and RewardCollected test
    // firstChest before it.
    if (!engine::PlayerPrefs::hasKey(PREF_FIRST_CHEST) && firstChestIsFree) {
        firstChest = true;
        secondChest = true;
    }
    collected = ChestRewardObjectPopup::ChestRewardPopupClicked.subscribe([this] { RewardCollected(); });
}

void ChestRewardPopup::onDestroy() {
    adClicked.reset();
    skipClicked.reset();
    freeClicked.reset();
    collected.reset();
}

// Stays true while the reward display is up, because Opening hides the parts of this popup but not
// its object.
bool ChestRewardPopup::IsOpen() const {
    return gameObject().activeSelf();
}

void ChestRewardPopup::Launch() {
    RewardSystem* rewards = RewardSystem::Instance();
    // Leaves before the opened event, so listeners are not told of a popup that never appears.
    if (!rewards) return;
    EventPopupOpened.raise();
    gameObject().setActive(true);
    // Opening hid the chest at the end of the last launch, so it must be shown again here.
    Show(chestModel.get(), true);
    if (engine::RectTransform* chest = chestModel.get()) {
        chest->transform().setLocalScale(glm::vec3(1.0f));
        chest->transform().setLocalEulerAngles(glm::vec3(0.0f));
    }
    const CharacterShop* shop = CharacterShop::Instance();
    // Without a shop the result is None as well, so the branch that reads shop->Character is
    // reached only with a shop.
    const int cheapest = shop ? shop->GetCheapestCharacter() : CharacterShop::None;
    if (engine::GameObject* money = moneyReward.get()) money->setActive(cheapest == CharacterShop::None);
    Show(bestPrizeCharacter.get(), cheapest != CharacterShop::None);
    if (cheapest == CharacterShop::None) {
        if (engine::Text* text = moneyRewardText.get())
            text->setText(std::to_string(RewardSystem::AllSkinsReward));
        if (engine::Text* text = bestPrizeName.get()) text->setText("");
    } else {
        if (engine::RawImage* picture = bestPrizeCharacter.get()) ShowIcon(cheapest, *picture);
        if (engine::Text* text = bestPrizeName.get()) text->setText(shop->Character(cheapest)->characterName);
    }
    const bool free = firstChest;
    if (free) {
        // Stored when the free chest is offered, not when it is opened, so leaving the game at
        // this point uses up the free offer.
        engine::PlayerPrefs::setInt(PREF_FIRST_CHEST, 1);
        rewards->ForceSkinReward();
        if (engine::Text* chance = chanceText.get()) chance->setText("100%");
    } else if (secondChest) {
        if (engine::Text* chance = chanceText.get()) chance->setText("70%");
        // The chance depends on the chest before it: after a skin the first chest's chance is used
        // again, otherwise the second's. The free branch doesn't set skinWasDropped, so a free
        // chest isn't counted as a drop.
        rewards->ForceGeneretaRewardWithChance(skinWasDropped ? firstOrdinalChestSkinChance
                                                              : secondOrdinalChestSkinChance);
    } else {
        // Remembers whether a skin came up, because the second chest of this pair chooses its
        // chance by it.
        skinWasDropped = rewards->ForceGeneretaRewardWithChance(firstOrdinalChestSkinChance);
        if (engine::Text* chance = chanceText.get()) chance->setText("31%");
    }
    Show(firstOpenButton.get(), free);
    Show(adRewardButton.get(), !free);
    // The click handlers switch these buttons off, so each launch switches them on again.
    if (engine::Button* b = firstOpenButton.get()) b->setInteractable(true);
    if (engine::Button* b = adRewardButton.get()) b->setInteractable(true);
    Show(skipRewardButton.get(), false);
    // Only the video offer pulses and gets a skip button, which appears after a delay. The free
    // chest has no way to decline it.
    if (!free) {
        bounce = startRoutine(Pulse());
        buttonAppearing = startRoutine(SkipDelay());
    }
    if (engine::GameObject* prize = bestPrizeBase.get()) prize->setActive(true);
}

engine::Routine ChestRewardPopup::Pulse() {
    float t = 0.0f;
    // Never ends by itself. CleanUp or RewardCollected stops it through the bounce handle, and
    // Launch then starts a new one.
    for (;;) {
        co_await engine::nextFrame;
        t += engine::Time::unscaledDeltaTime();
        // Subtracting half of pi starts the wave at its lowest point, so the button doesn't jump.
        // At t = 0 the sine is -1, the wave 0 and the scale 1. When t times the speed reaches pi,
        // the wave is 1 and the scale is 1 plus the multiplier.
        const float wave = (std::sin(t * adRewardButtonAnimationSpeed - 1.5707964f) + 1.0f) * 0.5f;
        if (engine::Button* b = adRewardButton.get())
            b->transform().setLocalScale(glm::vec3(1.0f + adRewardButtonScaleMultiplier * wave));
    }
}

engine::Routine ChestRewardPopup::SkipDelay() {
    co_await CashedWait::ForSeconds(skipAdRewardButtonDelay);
    // The wait is over, so the handle is emptied and Opening finds nothing to stop.
    buttonAppearing = {};
    Show(skipRewardButton.get(), true);
}

void ChestRewardPopup::VideoClicked() {
    if (opening || !AdsManager::RewardVideoCanStart()) return;
    AdsManager* ads = AdsManager::Instance();
    engine::Button* button = adRewardButton.get();
    // Blocks a second request while the video is being shown. Both callbacks switch the button on
    // again.
    if (button) button->setInteractable(false);
    Log("ChestOffer", {{"Type", std::string("Ads")}, {"State", std::string("Accepted")}});
    Log("Ads_Shown", {{"Type", std::string("Rewarded")}, {"Placement", std::string("ChestOpen")}});
    ads->ShowRewardVideo(
        [this] {
            if (engine::Button* b = adRewardButton.get()) b->setInteractable(true);
            StartOpening();
        },
        [this] {
            // This callback doesn't open the chest. The offer stays as it was and can be tried
            // again.
            if (engine::Button* b = adRewardButton.get()) b->setInteractable(true);
        });
}

void ChestRewardPopup::FreeClicked() {
    if (opening) return;
    // Sets opening at once, so another click is already ignored before the button is switched off
    // below.
    StartOpening();
    Log("ChestOffer", {{"Type", std::string("Free")}, {"State", std::string("Accepted")}});
    if (engine::Button* b = firstOpenButton.get()) b->setInteractable(false);
}

void ChestRewardPopup::SkipClicked() {
    if (opening) return;
    if (RewardSystem* rewards = RewardSystem::Instance()) rewards->SkipChestReward();
    CleanUp();
    // Logged before firstChest is cleared, since the type depends on it. CleanUp leaves that flag
    // alone.
    Log("ChestOffer",
        {{"Type", std::string(firstChest ? "Free" : "Ads")}, {"State", std::string("Declined")}});
    firstChest = false;
}

void ChestRewardPopup::StartOpening() {
    // Checked again because the video's callback can come after the click, when the popup may be
    // hidden or already opening.
    if (opening || !gameObject().activeInHierarchy()) return;
    opening = true;
    startRoutine(Opening());
}

engine::Routine ChestRewardPopup::Opening() {
    Show(skipRewardButton.get(), false);
    Show(adRewardButton.get(), false);
    Show(firstOpenButton.get(), false);
    // A delay still running would bring the skip button back in the middle of the animation.
    if (buttonAppearing.valid()) stopRoutine(buttonAppearing);
    buttonAppearing = {};
    engine::Transform* chest = chestModel ? &chestModel->transform() : nullptr;
    const glm::vec3 scale = chest ? chest->localScale() : glm::vec3(1.0f);
    float t = 0.0f;
    while (t < animationTime) {
        co_await engine::nextFrame;
        t += engine::Time::unscaledDeltaTime();
        // Progress from 0 to 1, held at 1 when the last frame overshoots. With an animationTime of
        // zero or less the loop is skipped and the chest opens at once.
        const float x = std::min(1.0f, t / std::max(animationTime, 1e-3f));
        if (chest) {
            // A shake that fades while the chest shrinks.
            const float fade = 1.0f - x * x * x;
            // The sine makes ten full swings over the animation, and the fade brings them to rest.
            // Halfway, the swing can still reach 1 - 0.125 = 0.875 of its strength; at the end it
            // is 0.
            chest->setLocalEulerAngles(
                {0.0f, 0.0f, shakingStrenght * fade * std::sin(x * 40.0f * 3.14159f / 2.0f)});
            chest->setLocalScale(scale * (1.0f + (scaleMultiplier - 1.0f) * x));
        }
    }
    if (chest) {
        // Puts back the size and angle from before the shake, so the next launch doesn't start
        // from the scaled chest.
        chest->setLocalScale(scale);
        chest->setLocalEulerAngles(glm::vec3(0.0f));
    }
    Show(chestModel.get(), false);
    if (engine::GameObject* prize = bestPrizeBase.get()) prize->setActive(false);
    // Cleared before the reward display is launched, because collecting there can lead to a second
    // chest, whose buttons ignore clicks while this is true.
    opening = false;
    LaunchPopup(ChestRewardObjectPopup::Name);
}

void ChestRewardPopup::RewardCollected() {
    // The pending reward is added first, since Launch below has RewardSystem prepare another.
    if (RewardSystem* rewards = RewardSystem::Instance()) rewards->AddChestReward();
    // Allows at most two chests in a row. A free chest is followed by a second only if
    // firstChestIsDouble, an ordinary one only if regularChestIsDouble. The second then finds
    // secondChest set and closes the popup.
    if (firstChest) {
        firstChest = false;
        if (!firstChestIsDouble) {
            CleanUp();
            return;
        }
    } else if (secondChest || !regularChestIsDouble) {
        CleanUp();
        return;
    }
    secondChest = true;
    // Launch starts a new pulse, and without this stop the old one would go on scaling the same
    // button.
    if (bounce.valid()) stopRoutine(bounce);
    bounce = {};
    gameObject().setActive(false);
    Launch();
}

// The shared end of a skipped offer and of the last collected chest. The flags of the pair are
// reset, so the next launch counts as a first chest again, and the closed event comes last, when
// the popup is already hidden.
void ChestRewardPopup::CleanUp() {
    secondChest = false;
    skinWasDropped = false;
    if (bounce.valid()) stopRoutine(bounce);
    bounce = {};
    gameObject().setActive(false);
    EventPopupClosed.raise();
}

ChestRewardObjectPopup& ChestRewardObjectPopup::Create(engine::Transform& canvas) {
    using namespace theme;
    engine::GameObject& root = Node("Chest Reward Object Popup", canvas, Box::Fill());
    // The top bar stays clear, so the coins are seen landing in the counter.
    Panel("Backdrop", root.transform(), TopBarClear(), {0.04f, 0.05f, 0.12f, 0.96f}, 0.0f);
    // What grows in; the backdrop stays as it is.
    engine::Transform& popup = Node("Reward Content", root.transform(), Box::Fill()).transform();
    engine::Image& glow = Panel("Reward Glow", popup, Box::At({0.5f, 0.5f}, {0.0f, 180.0f}, {760.0f, 760.0f}),
                                {1.0f, 0.85f, 0.35f, 0.18f}, 380.0f);
    glow.raycastTarget = false;
    engine::GameObject& pictureObject =
        Node("Character Reward Image", popup, Box::At({0.5f, 0.5f}, {0.0f, 200.0f}, {640.0f, 800.0f}));
    auto& picture = pictureObject.addComponent<engine::RawImage>();
    picture.raycastTarget = false;
    engine::Text& characterText =
        Label("Character Reward Text", popup, Box::At({0.5f, 0.5f}, {0.0f, -280.0f}, {900.0f, 130.0f}), "",
              TitleSize, Yellow);
    engine::Image& icon = Icon("Reward Icon", popup, Box::At({0.5f, 0.5f}, {0.0f, 180.0f}, {340.0f, 340.0f}),
                               icon::Coin, Yellow);
    icon.raycastTarget = false;
    engine::Text& reward = Label(
        "Reward Text", popup, Box::At({0.5f, 0.5f}, {0.0f, -80.0f}, {900.0f, 130.0f}), "", TitleSize, Yellow);
    engine::Text& cont = Label("Continue Text", popup, Box::At({0.5f, 0.0f}, {0.0f, 260.0f}, {900.0f, 90.0f}),
                               ShopTexts::TapToContinue, BodySize);
    // Sits at the same point as the centre of the reward icon.
    engine::GameObject& coins =
        Node("Reward Coins", popup, Box::At({0.5f, 0.5f}, {0.0f, 180.0f}, {10.0f, 10.0f}));
    auto& animator = coins.addComponent<CoinCounterAnimator>();

    // Kept inactive until the references are set, because awake uses them to hide the parts.
    root.setActive(false);
    auto& made = root.addComponent<ChestRewardObjectPopup>();
    made.rewardText = engine::Ref<engine::Text>(reward);
    made.continueText = engine::Ref<engine::Text>(cont);
    made.characterRewardText = engine::Ref<engine::Text>(characterText);
    made.rewardIcon = engine::Ref<engine::Image>(icon);
    made.characterRewardImage = engine::Ref<engine::RawImage>(picture);
    made.coinCounterAnimator = engine::Ref<CoinCounterAnimator>(animator);
    made.content = engine::Ref<engine::Transform>(popup);
    pictureObject.addComponent<CharacterRotation>();
    root.setActive(true);  // wakes and hides itself until launched
    return made;
}

void ChestRewardObjectPopup::awake() {
    // The start screen passes the place the coins should fly to. The subscription is held while
    // this popup is hidden, so the target is known before a launch.
    startShown = StartScreen::EventScreenShow.subscribe([this](engine::RectTransform* target) {
        if (CoinCounterAnimator* animator = coinCounterAnimator.get()) animator->SetTargetTransform(target);
    });
    Show(characterRewardImage.get(), false);
    Show(characterRewardText.get(), false);
    Show(rewardText.get(), false);
    Show(rewardIcon.get(), false);
    Show(continueText.get(), false);
    gameObject().setActive(false);
}

void ChestRewardObjectPopup::onDestroy() {
    coinsLanded.reset();
    startShown.reset();
}

void ChestRewardObjectPopup::Launch() {
    gameObject().setActive(true);
    // Shrunk to nothing before the first frame, since Appear changes the size only from the next
    // frame on.
    Grow(0.0f);
    action = Action::None;
    touchable = false;
    const RewardSystem* rewards = RewardSystem::Instance();
    const CharacterShop* shop = CharacterShop::Instance();
    // Picks one kind of reward in a fixed order: a skin, then money, then keys. Money needs its
    // own action because its coins are animated before the reward is collected.
    if (rewards && rewards->HasChestReward()) {
        const CharacterParameters* skin =
            shop ? shop->Character(rewards->LastChestCharacterReward()) : nullptr;
        if (skin) {
            Show(characterRewardImage.get(), true);
            Show(characterRewardText.get(), true);
            if (engine::Text* text = characterRewardText.get())
                text->setText(skin->characterName + ShopTexts::NewCharacterSuffix);
            if (CharacterRotationCamera* camera = CharacterRotationCamera::Instance()) {
                if (engine::RawImage* image = characterRewardImage.get()) camera->AddImage(*image);
                camera->SelectTarget(skin->characterName);
            }
            action = Action::Collect;
            Log("ChestReward", {{"Reward", std::string("Skin")}});
        } else if (rewards->LastChestMoneyReward() != 0) {
            const int coins = rewards->LastChestMoneyReward();
            Show(rewardIcon.get(), true);
            Show(rewardText.get(), true);
            if (engine::Image* icon = rewardIcon.get()) icon->icon = theme::icon::Coin;
            if (engine::Text* text = rewardText.get())
                text->setText(std::string(ShopTexts::Dollars) + " " + std::to_string(coins));
            action = Action::CollectCoins;
            const Money* money = Money::Instance();
            Log("ChestReward", {{"Reward", std::string("Money")}});
            // Nothing in Launch pays the coins out, so the balance logged is the present amount
            // plus the reward: 100 held and 250 won gives 350.
            Log("Got_Money", {{"Amount", int64_t{coins}},
                              {"Balance", int64_t{money ? money->AmountOfMoney() : 0} + coins}});
        } else if (rewards->LastChestKeysReward() != 0) {
            Show(rewardIcon.get(), true);
            Show(rewardText.get(), true);
            if (engine::Image* icon = rewardIcon.get()) icon->icon = theme::icon::Key;
            if (engine::Text* text = rewardText.get())
                text->setText(std::string(ShopTexts::Keys) + " " +
                              std::to_string(rewards->LastChestKeysReward()));
            action = Action::Collect;
            Log("ChestReward", {{"Reward", std::string("Key")}});
        }
    }
    if (action == Action::None) {
        // Nothing pending: nothing to show, and the chest popup must still close.
        engine::Debug::warning("The chest reward display opened with no chest content; it closes at once");
        // Collect does nothing unless the action is Collect, so it is set by hand to let the
        // closing event through.
        action = Action::Collect;
        touchable = true;
        Collect();
        return;
    }
    startRoutine(Appear());
}

engine::Routine ChestRewardObjectPopup::Appear() {
    float t = 0.0f;
    while (t < scaleTime) {
        co_await engine::nextFrame;
        t += engine::Time::unscaledDeltaTime();
        const float x = std::min(1.0f, t / std::max(scaleTime, 1e-3f));
        // Grows past full size and settles back. It gives 0 at x = 0, about 1.09 at x = 0.5, a
        // peak near 1.1 at x = 0.58, and 1 at x = 1.
        const float back = 1.0f + 2.70158f * std::pow(x - 1.0f, 3.0f) + 1.70158f * std::pow(x - 1.0f, 2.0f);
        Grow(back);
    }
    Grow(1.0f);
    Show(continueText.get(), true);
    // Taps count only from here on, so a tap during the growth can't collect a reward that is
    // barely visible.
    touchable = true;
}

void ChestRewardObjectPopup::Grow(float scale) {
    // Scales the content alone, which leaves the backdrop covering the screen. Without a content
    // reference the whole popup is scaled.
    engine::Transform* grown = content ? content.get() : &transform();
    grown->setLocalScale(glm::vec3(scale));
}

void ChestRewardObjectPopup::Tap() {
    // A touch that turned into a drag doesn't collect the reward.
    if (wasDragged || !touchable) return;
    if (action == Action::Collect) {
        Collect();
    } else if (action == Action::CollectCoins) {
        // With no action and no touch allowed, further taps do nothing while the coins fly, so the
        // animation can't be started twice.
        action = Action::None;
        touchable = false;
        const RewardSystem* rewards = RewardSystem::Instance();
        CoinCounterAnimator* animator = coinCounterAnimator.get();
        const float coins = rewards ? static_cast<float>(rewards->LastChestMoneyReward()) : 0.0f;
        Show(continueText.get(), false);
        if (!animator) {
            // With no animator to wait for, the coins are added directly and the reward is
            // collected in the same tap.
            if (Money* money = Money::Instance()) money->AddMoney(coins);
            action = Action::Collect;
            touchable = true;
            Collect();
            return;
        }
        // Subscribed before the animation starts, so its end can't be missed. The callback drops
        // the subscription, which serves this one flight, and sets the action back to Collect so
        // that Collect passes its check.
        coinsLanded = animator->EventAnimationEnded.subscribe([this] {
            coinsLanded.reset();
            action = Action::Collect;
            touchable = true;
            Collect();
        });
        animator->AnimateCoins(coins);
    }
}

void ChestRewardObjectPopup::Collect() {
    if (action != Action::Collect) return;
    // Cleared before the event is raised, so a repeated call can't collect the same reward twice.
    action = Action::None;
    touchable = false;
    Show(characterRewardImage.get(), false);
    Show(characterRewardText.get(), false);
    Show(rewardText.get(), false);
    Show(rewardIcon.get(), false);
    Show(continueText.get(), false);
    Grow(0.0f);
    gameObject().setActive(false);
    // Raised last, with this popup reset and hidden, because the listener may launch the next
    // chest straight away.
    ChestRewardPopupClicked.raise();
}

// Registers both popups under their names. Opening reaches the reward display only by its name, so
// the chest can't show its content unless that one is registered too.
void BuildChestPopups(engine::Transform& canvas, PopupLauncher& launcher) {
    launcher.Register(ChestRewardPopup::Name, engine::Ref<Popup>(ChestRewardPopup::Create(canvas)));
    launcher.Register(ChestRewardObjectPopup::Name,
                      engine::Ref<Popup>(ChestRewardObjectPopup::Create(canvas)));
}

}  // namespace hideaway
