/*
 * Builds the win and lose screens from one shared layout and plays their timed sequence.
 * BuildResultScreen creates the widgets, wires them into a WinScreen or LoseScreen and activates
 * the root last, which lets awake read the wiring and fill a pool of banners. Show fills the pool
 * from the names list, then starts the count-up, the status picture, the continue label, the
 * banners and the button pulse as separate routines. Track records the handles of these routines,
 * and Hide stops them and puts the widgets back. Each routine holds a Ref to the screen and checks
 * it after every wait, since the screen may be destroyed meanwhile.
 */
#include "game/screens/WinLoseScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardButtonController.h"
#include "game/audio/SoundPlayer.h"
#include "game/economy/RewardSystem.h"
#include "game/pools/CharactersNamesList.h"
#include "game/pools/NamesPool.h"
#include "game/screens/LoseScreen.h"
#include "game/screens/WinScreen.h"
#include "game/tools/Waiters.h"
#include "game/ui/CoinCounterAnimator.h"
#include "game/ui/ContinueButton.h"
#include "game/ui/PlayerStatusBanner.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// The two tags of a banner tell lives in hide-and-seek and tails held in the tails mode.
void SetTag(engine::GameObject* variant, const char* tag, const char* value) {
    // A null variant, a missing child or a child without a Text leaves the banner as it is, with
    // no error.
    engine::Transform* holder = variant ? variant->transform().find(tag) : nullptr;
    if (engine::Text* text = holder ? holder->gameObject().getComponent<engine::Text>() : nullptr)
        text->setText(value);
}

// Both variants are named on every fill, whichever one will be displayed, because the banners are
// reused: one that said TAIL last round may have to say ALIVE now. The tag names must match the
// labels made in MakeBannerTemplate.
void NameTags(const PlayerStatusBanner& banner, bool tails) {
    SetTag(banner.winBanner.get(), "Alive Tag", tails ? "TAIL" : "ALIVE");
    SetTag(banner.loseBanner.get(), "Dead Tag", tails ? "NO TAIL" : "FOUND");
}

// ---------------------------------------------------------------------------------------------------------
// Layout of the two result screens, in the 1080 x 1920 reference canvas. Both share it; the look differs.

struct ResultLook {
    // CreateWin and CreateLose fill this struct by position, so the fields must keep this order.
    const char* canvasName;
    TextKey title;
    const char* icon;
    glm::vec4 iconColor;
    glm::vec4 ribbonColor;
    bool crown;
};

// Together with the spacing this gives a step of 110 per banner. Six banners take 6 * 96 + 5 * 14
// = 646 and just fit the 650 high view; a seventh makes the list scroll.
constexpr float BannerHeight = 96.0f;
constexpr float BannerSpacing = 14.0f;
constexpr int ResultSortingOrder = 15;  // with the other screens, under the HUD

// The builder captures nothing, so the prefab can be stored in the screen and instantiated long
// after this function has returned.
engine::Prefab MakeBannerTemplate() {
    return engine::Prefab("Player Banner", [](engine::GameObject& root) {
        using namespace theme;
        root.setLayer(engine::Layers::UI);
        // Reuses a RectTransform that the new object may already have, and adds one otherwise.
        auto* rect = root.getComponent<engine::RectTransform>();
        if (!rect) rect = &root.addComponent<engine::RectTransform>();
        // Stretched along the parent's top edge with the pivot on its own top edge, so an anchored
        // y of 0 touches the top and negative values go down. ArrangeBanners counts on this.
        rect->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->setPivot({0.5f, 1.0f});
        // With stretched anchors the width is relative: -40 leaves 20 free on each side, so a
        // banner in the 920 wide view is 880 wide.
        rect->setSizeDelta({-40.0f, BannerHeight});

        // The alive and dead plates fill the same rect, one over the other. The banner component
        // receives both as its win and lose variants.
        engine::Image& alive = Panel("Alive Banner", root.transform(), Box::Fill(), PanelLight, 36.0f);
        alive.lipHeight = 8.0f;
        alive.shadowOffset = 6.0f;
        alive.outlineColor = Green;
        alive.outlineWidth = 5.0f;
        engine::Image& aliveIcon =
            Icon("Alive Icon", alive.transform(), Box::At({0.0f, 0.5f}, {62.0f, 0.0f}, {72.0f, 72.0f}),
                 icon::Check, Green);
        Label("Alive Tag", alive.transform(), Box::At({1.0f, 0.5f}, {-110.0f, 0.0f}, {200.0f, 70.0f}),
              TextKey("ALIVE"), SmallSize, Green);

        engine::Image& dead =
            Panel("Dead Banner", root.transform(), Box::Fill(), {0.80f, 0.81f, 0.86f, 0.96f}, 36.0f);
        dead.lipHeight = 8.0f;
        dead.shadowOffset = 6.0f;
        engine::Image& deadIcon =
            Icon("Dead Icon", dead.transform(), Box::At({0.0f, 0.5f}, {62.0f, 0.0f}, {72.0f, 72.0f}),
                 icon::Skull, Red);
        Label("Dead Tag", dead.transform(), Box::At({1.0f, 0.5f}, {-110.0f, 0.0f}, {200.0f, 70.0f}),
              TextKey("FOUND"), SmallSize, Red);

        // Added after both plates so that it is drawn over either of them. In an 880 wide banner
        // the box is 620 wide, from 160 to 780, which starts it to the right of the icon.
        engine::Text& name = Label(
            "Player Name", root.transform(),
            Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {30.0f, 0.0f}, {-260.0f, 0.0f}}, "", BodySize, Ink);
        name.alignment = engine::TextAnchor::MiddleLeft;

        // The banner keeps the shared name label and, for each outcome, the plate and its icon;
        // SetTag finds the tags through these plates.
        auto& banner = root.addComponent<PlayerStatusBanner>();
        banner.rootRectTransform = rect;
        banner.winBanner = &alive.gameObject();
        banner.winImage = aliveIcon;
        banner.loseBanner = &dead.gameObject();
        banner.loseImage = deadIcon;
        banner.text = name;
    });
}

// TScreen has to derive from WinLoseScreen, since the result is returned as one and its fields are
// filled in here.
template <typename TScreen>
WinLoseScreen& BuildResultScreen(engine::Transform* parent, const ResultLook& look) {
    using namespace theme;
    // The round's reward comes with the screens that show it, unless the scene already has it.
    if (!RewardSystem::Instance()) engine::createObject("Reward System", parent).addComponent<RewardSystem>();
    engine::GameObject& root = ScreenCanvas(look.canvasName, parent, ResultSortingOrder);
    // Must come before the screen component is added. WinLoseScreen::awake reads the status
    // picture, the banner template and the list content, and these are assigned after
    // addComponent.
    root.setActive(false);
    engine::Transform& screen = root.transform();
    // Covers the whole screen and takes raycasts, so presses beside the widgets do not reach
    // canvases underneath.
    Panel("Backdrop", screen, Box::Fill(), Shade, 0.0f).raycastTarget = true;

    // The status picture pops in; its children (ribbon, title, crown) scale and fade with it.
    engine::Image& status =
        Icon("Status Image", screen, Box::At({0.5f, 1.0f}, {0.0f, -130.0f}, {440.0f, 440.0f}), look.icon,
             look.iconColor);
    // StatusImageAppear fades this group, because the picture's own colour does not carry over to
    // the ribbon, title and crown below it.
    status.gameObject().addComponent<engine::CanvasGroup>();
    if (look.crown) {
        Icon("Crown", status.transform(), Box::At({0.5f, 1.0f}, {0.0f, 60.0f}, {200.0f, 150.0f}), icon::Crown,
             Orange);
    }
    engine::Image& ribbon =
        Panel("Status Ribbon", status.transform(), Box::At({0.5f, 0.0f}, {0.0f, -10.0f}, {820.0f, 160.0f}),
              look.ribbonColor, 48.0f);
    ribbon.lipHeight = LipHeight;
    ribbon.shadowOffset = ShadowOffset;
    Label("Status Text", ribbon.transform(), Box::Fill(), look.title, TitleSize);

    // The participants, alive first and the player on top.
    engine::Image& list =
        Panel("Banners View", screen, Box::At({0.5f, 1.0f}, {0.0f, -640.0f}, {920.0f, 650.0f}),
              {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    list.gameObject().addComponent<engine::RectMask>();
    auto& scroll = list.gameObject().addComponent<engine::ScrollView>();
    // Pinned to the top edge with a height of 0. PopulateBanners sets the real height once it
    // knows how many banners are shown.
    engine::GameObject& content =
        Node("Banners Content", list.transform(),
             Box{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    scroll.content = content.getComponent<engine::RectTransform>();

    // The reward: it counts up next to its coin.
    engine::Image& rewardRow = Panel(
        "Reward Row", screen, Box::At({0.5f, 0.0f}, {0.0f, 500.0f}, {540.0f, 124.0f}), PanelDark, 62.0f);
    rewardRow.shadowOffset = ShadowOffset;
    // The coin does two jobs: it marks the row, and its rect is the target given to both the coin
    // animator and EventScreenShow.
    engine::Image& coin = Icon("Reward Coin", rewardRow.transform(),
                               Box::At({0.0f, 0.5f}, {80.0f, 0.0f}, {96.0f, 96.0f}), icon::Coin, Yellow);
    engine::Text& earned =
        Label("Money Earned Text", rewardRow.transform(),
              Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {50.0f, 0.0f}, {-140.0f, 0.0f}}, "0", HeadingSize,
              Yellow);

    // Double the reward with a video.
    engine::Button& x2 =
        Button("X2 Button", screen, Box::At({0.5f, 0.0f}, {0.0f, 318.0f}, {560.0f, 150.0f}), "", Orange);
    Icon("X2 Video Icon", x2.transform(), Box::At({0.0f, 0.5f}, {120.0f, 4.0f}, {110.0f, 90.0f}),
         icon::Video);
    Label("X2 Button Text", x2.transform(),
          Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {60.0f, 4.0f}, {-200.0f, 0.0f}}, "x2", TitleSize);
    // Greyed behind its spinner until a video can be shown: a bright button that can only answer "No Ad" is a
    // broken promise.
    engine::Image& x2Spinner = Icon("X2 Spinner", x2.transform(),
                                    Box::At({1.0f, 0.5f}, {-50.0f, 0.0f}, {70.0f, 70.0f}), icon::Spinner);
    x2Spinner.raycastTarget = false;
    // MoneyAnimation restarts this controller when the count-up ends and the offer is still open.
    auto& x2Controller = x2.gameObject().addComponent<RewardButtonController>();
    x2Controller.videoButton = x2;
    x2Controller.spinnerImage = x2Spinner;
    x2Controller.rotationSpeed = 360.0f;

    // Plain continue: its label shows up a little later, so the video offer is seen first.
    engine::Image& plain =
        Panel("Continue Button", screen, Box::At({0.5f, 0.0f}, {0.0f, 192.0f}, {520.0f, 110.0f}),
              {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    auto& plainButton = plain.gameObject().addComponent<engine::Button>();
    SoundPlayer::PlayOnClick(x2);
    SoundPlayer::PlayOnClick(plainButton);
    engine::Text& plainText =
        Label("Continue Button Text", plain.transform(), Box::Fill(), TextKey("CONTINUE"), ButtonSize);

    // A node without visuals that holds the logic for both buttons. ContinueButton here is the
    // component that handles the plain and the video button, not the engine button named "Continue
    // Button".
    engine::GameObject& buttons = Node("Result Buttons", screen, Box::Fill());
    auto& animator = buttons.addComponent<CoinCounterAnimator>();
    animator.SetTargetTransform(coin.gameObject().getComponent<engine::RectTransform>());
    auto& cont = buttons.addComponent<ContinueButton>();
    cont.rewardText = earned;
    cont.coinCounterAnimator = animator;
    cont.continueButton = plainButton;
    cont.adContinueButton = x2;

    auto& result = root.addComponent<TScreen>();
    result.playerBannerTemplate = MakeBannerTemplate();
    result.bunnersSpacing = BannerSpacing;
    result.moneysEarnedCounter = earned;
    result.moneyAnimationTarget = coin.gameObject().getComponent<engine::RectTransform>();
    result.continueButtonText = plainText;
    // The video button is stored twice: its rect for the pulse that scales it, and the button
    // itself for switching it on and off.
    result.adContinueButton = x2.gameObject().getComponent<engine::RectTransform>();
    result.adContinueButtonControl = x2;
    // Shared by two effects: the status picture starts at 1.2 times its size and shrinks to rest,
    // and the video button swells up to 1.2 times its own.
    result.scaleMultiplyer = 0.2f;
    // Radians per second inside a sine, so one swell and return of the button takes 2 * pi / 5,
    // about 1.26 seconds.
    result.bounceAnimationSpeed = 5.0f;
    result.continueButton = cont;
    result.scrollViewContent = content.getComponent<engine::RectTransform>();
    result.scrollView = scroll;
    result.statusImage = status;
    // Awake can run from here on, with the references above in place.
    root.setActive(true);
    // Keeps the finished screen out of sight while its object stays active.
    if (engine::Canvas* canvas = root.getComponent<engine::Canvas>()) canvas->setEnabled(false);
    return result;
}

}  // namespace

// The win look is a star over a green ribbon, and the one with the crown.
WinLoseScreen& WinLoseScreen::CreateWin(engine::Transform* parent) {
    return BuildResultScreen<WinScreen>(
        parent, {"Win Screen", TextKey("YOU WIN!"), theme::icon::Star, theme::Yellow, theme::Green, true});
}

WinLoseScreen& WinLoseScreen::CreateLose(engine::Transform* parent) {
    return BuildResultScreen<LoseScreen>(
        parent, {"Lose Screen", TextKey("YOU LOSE"), theme::icon::Skull, theme::Red, theme::Red, false});
}

// ---------------------------------------------------------------------------------------------------------

void WinLoseScreen::awake() {
    // The base class sets itself up before this class touches its own widgets.
    Screen::awake();
    if (engine::RectTransform* button = adContinueButton.get())
        button->transform().setLocalScale(glm::vec3(1.0f));
    // The resting scale that AdButtonPulse multiplies and Hide restores.
    originalAdButtonScale = glm::vec3(1.0f);
    // Size and angle are read once, before any animation has changed them; the pop-in and the sway
    // are computed from these values.
    if (engine::Image* image = statusImage.get()) {
        originalStatusScale = image->transform().localScale();
        startLoseAngle = image->transform().localEulerAngles().z;
        // Hidden until its pop-in.
        image->gameObject().setActive(false);
    }
    // Without a content rect the banners go directly under the screen itself.
    engine::Transform* content = scrollViewContent ? &scrollViewContent->transform() : &transform();
    if (!playerBannerTemplate.valid()) {
        engine::Debug::error(
            engine::str("WinLoseScreen \"", gameObject().name(), "\" has no banner template"));
    } else {
        // The pool is made once and reused by each Show, so showing the results creates no
        // objects. PopulateBanners treats the pool's size as its capacity.
        playerStatusBanners.reserve(MaxBanners);
        for (int i = 0; i < MaxBanners; ++i) {
            engine::GameObject& copy = engine::instantiate(playerBannerTemplate, content);
            PlayerStatusBanner* banner = copy.getComponent<PlayerStatusBanner>();
            // The other copies would come from the same template and fail the same way, so the
            // loop stops after removing this one.
            if (!banner) {
                engine::Debug::error("WinLoseScreen: the banner template has no PlayerStatusBanner");
                engine::destroy(copy);
                break;
            }
            banner->Disable();
            playerStatusBanners.emplace_back(banner);
        }
    }
    currentPlayerBannersAmount = 0;
    ArrangeBanners();
    // The handler captures this, so the subscription must not outlive the screen; onDestroy resets
    // it.
    x2Pressed = ContinueButton::X2ButtonPressed.subscribe([this] { StopMoneyAnimation(); });
}

void WinLoseScreen::onDestroy() {
    x2Pressed.reset();
}

// Starts a routine and remembers it for Hide. A routine may already be finished when startRoutine
// returns, and such a handle is returned but not stored. Starting one without Track would leave it
// running after Hide.
engine::RoutineHandle WinLoseScreen::Track(engine::Routine routine) {
    const engine::RoutineHandle handle = startRoutine(std::move(routine));
    if (handle.valid() && isRoutineRunning(handle)) activeRoutines.push_back(handle);
    return handle;
}

int WinLoseScreen::RunningRoutines() const {
    // Finished routines can stay in the list until the next Show or Hide, so the size of the list
    // would count too many.
    return static_cast<int>(std::count_if(activeRoutines.begin(), activeRoutines.end(),
                                          [this](engine::RoutineHandle h) { return isRoutineRunning(h); }));
}

void WinLoseScreen::SetAdButtonInteractable(bool interactable) {
    if (engine::Button* button = adContinueButtonControl.get()) button->setInteractable(interactable);
}

// Runs when the x2 button is pressed. The counter keeps the last value written, and the end of
// MoneyAnimation, which could enable the video button again, is never reached.
void WinLoseScreen::StopMoneyAnimation() {
    stopRoutine(moneyAnimationRoutine);
    moneyAnimationRoutine = {};
}

engine::Routine WinLoseScreen::Show() {
    // Holds no claim on the screen's life; it tells after each wait whether the screen still
    // exists, before any member is touched.
    const engine::Ref<WinLoseScreen> self(*this);
    std::erase_if(activeRoutines, [this](engine::RoutineHandle h) { return !isRoutineRunning(h); });
    EventScreenShow.raise(moneyAnimationTarget.get());
    // Must come before MoneyAnimation, which asks IsBusy at its end and would otherwise see the
    // state of the last round.
    if (ContinueButton* buttons = continueButton.get()) buttons->Rearm();
    SetAdButtonInteractable(false);
    // Sets currentPlayerBannersAmount, which both loops below depend on.
    PopulateBanners();
    moneyAnimationRoutine = Track(MoneyAnimation());
    Track(StatusImageAppear());
    Track(ContinueTextAppear());
    // Both waits are fetched once and awaited repeatedly. With six banners the idles begin after
    // about 6 * 0.1 + 0.5 = 1.1 seconds and the pulse after about 1.6.
    const engine::WaitForSeconds& stagger = CashedWait::ForSeconds(0.1f);
    const engine::WaitForSeconds& settle = CashedWait::ForSeconds(0.5f);
    // The pop-ins are started, not awaited, so they overlap, each beginning a tenth of a second
    // after the one before. An empty slot still takes its turn in the timing.
    for (int i = 0; i < currentPlayerBannersAmount; ++i) {
        if (PlayerStatusBanner* banner = playerStatusBanners[static_cast<size_t>(i)].get())
            Track(banner->Show());
        co_await stagger;
        if (!self) co_return;
    }
    co_await settle;
    if (!self) co_return;
    for (int i = 0; i < currentPlayerBannersAmount; ++i) {
        if (PlayerStatusBanner* banner = playerStatusBanners[static_cast<size_t>(i)].get())
            Track(banner->Idle());
    }
    co_await settle;
    if (!self) co_return;
    Track(AdButtonPulse());
}

engine::Routine WinLoseScreen::Hide() {
    // Everything this screen started stops here: the staggered pop-ins, the count-up, the status picture,
    // the continue label, the idles and the pulse.
    for (const engine::RoutineHandle handle : activeRoutines) stopRoutine(handle);
    // The handles are stopped first and forgotten afterwards, so the next Show begins with an
    // empty list.
    activeRoutines.clear();
    moneyAnimationRoutine = {};
    idleStatusImageRoutine = {};
    if (engine::Image* image = statusImage.get()) image->gameObject().setActive(false);
    // The pulse may have been stopped in mid-swell, which would leave the button too large.
    if (engine::RectTransform* button = adContinueButton.get())
        button->transform().setLocalScale(originalAdButtonScale);
    // Goes through the whole pool, not just the banners shown this round.
    for (const auto& banner : playerStatusBanners) {
        if (PlayerStatusBanner* b = banner.get()) b->Disable();
    }
    EventScreenHide.raise();
    // There is nothing to wait for; this makes the function a coroutine, so hiding is finished in
    // one step.
    co_return;
}

// The banners are copies of one template, so the first live one speaks for them all. An empty pool
// gives 0.
float WinLoseScreen::TemplateHeight() const {
    for (const auto& banner : playerStatusBanners) {
        if (const PlayerStatusBanner* b = banner.get()) return b->Height();
    }
    return 0.0f;
}

void WinLoseScreen::PopulateBanners() {
    const CharactersNamesList* names = CharactersNamesList::Instance();
    if (!names) engine::Debug::error("WinLoseScreen: there is no names list; no banners are shown");
    const int capacity = static_cast<int>(playerStatusBanners.size());
    int index = 0;
    if (names) {
        for (const auto& [name, alive] : *names) {
            // Names beyond the pool are warned about one by one but still counted. With room for
            // 10 and 12 names, index ends at 12 and the clamp below brings n to 10.
            if (index >= capacity) {
                engine::Debug::warning(engine::str("IndexOutOfRange for ", name));
                ++index;
                continue;
            }
            // A slot whose banner is gone still uses up its index, so that name is not shown.
            if (PlayerStatusBanner* banner = playerStatusBanners[static_cast<size_t>(index)].get()) {
                NameTags(*banner, names->IsTailsRound());
                if (alive) {
                    banner->DisplayAlivePlayer(name);
                } else {
                    banner->DisplayDeadPlayer(name);
                }
            }
            ++index;
        }
    }
    const int n = std::min(index, capacity);
    currentPlayerBannersAmount = n;
    // Slots past the last name may still display a player from an earlier, larger round.
    for (int i = n; i < capacity; ++i) {
        if (PlayerStatusBanner* banner = playerStatusBanners[static_cast<size_t>(i)].get()) banner->Disable();
    }

    if (engine::RectTransform* content = scrollViewContent.get()) {
        // One gap fewer than banners: three of them need 14 * 2 + 96 * 3 = 316. With none the
        // height is 0, which also avoids a negative gap.
        const float height =
            n > 0 ? bunnersSpacing * static_cast<float>(n - 1) + TemplateHeight() * static_cast<float>(n)
                  : 0.0f;
        content->setSizeDelta({content->sizeDelta().x, height});
    }
    // Discards the scroll position left over from an earlier show.
    if (engine::ScrollView* view = scrollView.get()) view->setNormalizedPosition({0.0f, 1.0f});

    // The sort covers the filled slots and reorders the pool itself, so a banner's slot changes
    // between shows. That is harmless, since slots are refilled from the names list each time.
    const auto first = playerStatusBanners.begin();
    const auto last = first + n;
    // Stable, so players the comparer ranks equal keep the order of the names list.
    std::stable_sort(first, last,
                     [](const engine::Ref<PlayerStatusBanner>& x, const engine::Ref<PlayerStatusBanner>& y) {
                         // Empty refs go last and count as equal to each other, which keeps the
                         // ordering consistent and spares the comparer null pointers.
                         if (!x || !y) return static_cast<bool>(x) && !y;
                         return PlayerBannersComparer{}(x.get(), y.get());
                     });
    const std::string& player = NamesPool::PlayerName();
    const auto own = std::find_if(first, last, [&](const engine::Ref<PlayerStatusBanner>& b) {
        return b && b->PlayerName() == player;
    });
    // Brings the player's banner to the front and moves those ahead of it down by one, keeping
    // their order: A, B, player, C becomes player, A, B, C. Done after the sort, which would
    // otherwise undo it; if the name is not found, the order stands.
    if (own != last) std::rotate(first, own, own + 1);
    ArrangeBanners();
}

// Places the shown banners from the top down in pool order. With a height of 96 and a spacing of
// 14 they land at y 0, -110, -220 and so on. A missing banner is skipped without leaving a gap.
void WinLoseScreen::ArrangeBanners() {
    float y = 0.0f;
    for (int i = 0; i < currentPlayerBannersAmount; ++i) {
        PlayerStatusBanner* banner = playerStatusBanners[static_cast<size_t>(i)].get();
        engine::RectTransform* rect = banner ? banner->RectTransform() : nullptr;
        if (!rect) continue;
        rect->setAnchoredPosition({0.0f, y});
        y -= banner->Height() + bunnersSpacing;
        engine::Transform& t = rect->transform();
        // Moving each banner to the last place in turn makes the sibling order match the list,
        // with unused banners ahead of the shown ones.
        if (t.parent()) t.setSiblingIndex(t.parent()->childCount() - 1);
    }
}

engine::Routine WinLoseScreen::MoneyAnimation() {
    const engine::Ref<WinLoseScreen> self(*this);
    SetAdButtonInteractable(false);
    float elapsed = 0.0f;
    // The body runs before the test, so the counter is written at least once.
    do {
        elapsed += engine::Time::deltaTime();
        // Read anew each frame, so a reward that is set or changed during the count-up is picked
        // up.
        const RewardSystem* rewards = RewardSystem::Instance();
        const int reward = rewards ? rewards->LastReward() : 0;
        // The share of time passed, capped at 1, times the reward. A reward of 50 after a quarter
        // of the time gives 12.5, and the cast below drops the fraction to show 12.
        const float shown = std::min(elapsed / EndLevelStatsAnimationTime, 1.0f) * static_cast<float>(reward);
        if (engine::Text* text = moneysEarnedCounter.get())
            text->setText(std::to_string(static_cast<int>(shown)));
        co_await engine::nextFrame;
        if (!self) co_return;
    } while (elapsed < EndLevelStatsAnimationTime);
    // Writes the exact final amount, free of float rounding and of any change to the reward during
    // the last wait.
    const RewardSystem* rewards = RewardSystem::Instance();
    if (engine::Text* text = moneysEarnedCounter.get())
        text->setText(std::to_string(rewards ? rewards->LastReward() : 0));
    // This routine is about to end, so its handle must not be kept for StopMoneyAnimation to use
    // later.
    moneyAnimationRoutine = {};
    // Continue may have been pressed during the count-up; its coins are flying and the offer is over.
    const ContinueButton* buttons = continueButton.get();
    // With no ContinueButton component nothing can be busy, so the offer counts as open.
    const bool offerOpen = !buttons || !buttons->IsBusy();
    SetAdButtonInteractable(offerOpen);
    if (offerOpen) {
        if (engine::Button* button = adContinueButtonControl.get()) {
            if (auto* video = button->gameObject().getComponent<RewardButtonController>()) video->Restart();
        }
    }
}

engine::Routine WinLoseScreen::StatusImageAppear() {
    const engine::Ref<WinLoseScreen> self(*this);
    co_await CashedWait::ForSeconds(1.0f);
    if (!self || !statusImage) co_return;
    engine::Image* image = statusImage.get();
    engine::CanvasGroup* group = image->gameObject().getComponent<engine::CanvasGroup>();
    image->gameObject().setActive(true);
    // An earlier show may have been hidden in mid-sway; this puts the picture back to its starting
    // angle.
    image->transform().setLocalEulerAngles({0.0f, 0.0f, startLoseAngle});
    float elapsed = 0.0f;
    // At the start the scale is 1.2 and the alpha 0; halfway through they are 1.1 and 0.5, given
    // the multiplier of 0.2.
    while (elapsed < appearingTime) {
        const float progress = elapsed / appearingTime;
        image->transform().setLocalScale(originalStatusScale * (1.0f + scaleMultiplyer * (1.0f - progress)));
        image->color.a = progress;
        if (group) group->alpha = progress;
        co_await engine::nextFrame;
        // The picture can be destroyed during a wait separately from the screen, and the plain
        // pointers taken above would then dangle, so both are checked.
        if (!self || !statusImage) co_return;
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends before progress is drawn as exactly 1, so the resting values are set here.
    image->transform().setLocalScale(originalStatusScale);
    image->color.a = 1.0f;
    if (group) group->alpha = 1.0f;
    // The sway begins once the pop-in is over; being tracked, it is stopped by Hide, as its loop
    // has no end of its own.
    idleStatusImageRoutine = Track(StatusImageIdle());
}

engine::Routine WinLoseScreen::StatusImageIdle() {
    const engine::Ref<WinLoseScreen> self(*this);
    float t = 0.0f;
    for (;;) {
        if (engine::Image* image = statusImage.get()) {
            // The magnitude is the full width of the swing, half to each side. The sine is 0 at
            // the start, so the sway takes over from the resting angle without a jump.
            const float angle = startLoseAngle + magnitudeMultiplyer * 0.5f * std::sin(t * speedMultiplyer);
            image->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
        }
        co_await engine::nextFrame;
        if (!self) co_return;
        t += engine::Time::deltaTime();
    }
}

engine::Routine WinLoseScreen::ContinueTextAppear() {
    const engine::Ref<WinLoseScreen> self(*this);
    // Hides the text component and not the button, so the plain continue can already be pressed
    // while its label is missing.
    if (engine::Text* text = continueButtonText.get()) text->setEnabled(false);
    co_await CashedWait::ForSeconds(continueButtonAppearDelay);
    if (!self) co_return;
    if (engine::Text* text = continueButtonText.get()) text->setEnabled(true);
}

// Runs until Hide stops it or the screen is gone, and leaves the scale wherever it was at that
// moment.
engine::Routine WinLoseScreen::AdButtonPulse() {
    const engine::Ref<WinLoseScreen> self(*this);
    float t = 0.0f;
    for (;;) {
        if (engine::RectTransform* button = adContinueButton.get()) {
            // Shifting the sine by a quarter turn makes it start at its lowest point, so swell
            // runs from 0 to 1 and back, beginning at the resting size. At speed 5 the first peak,
            // 1.2 times the size, comes after pi / 5, about 0.63 seconds.
            const float swell =
                (std::sin(t * bounceAnimationSpeed - std::numbers::pi_v<float> / 2.0f) + 1.0f) * 0.5f;
            button->transform().setLocalScale(originalAdButtonScale * (1.0f + scaleMultiplyer * swell));
        }
        co_await engine::nextFrame;
        if (!self) co_return;
        t += engine::Time::deltaTime();
    }
}

}  // namespace hideaway
