/*
 * Builds the in-round HUD shared by the hide and seek screens and fills it when shown. BuildTopBar
 * lays out the widgets, CreateOn wires them into a screen component on an inactive canvas object,
 * and the two Create functions finish the screen and activate the object with its canvas disabled.
 * Show then reads the progress from LevelChanger, writes the two level numbers and either sets the
 * bar at once or starts FillProgressBar. At most one fill runs per screen, tracked by fillRoutine.
 */
#include "game/screens/HideSeekScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/LevelChanger.h"
#include "game/ui/AlivePropsUI.h"
#include "game/ui/MoneyCounter.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// Carries the widgets from BuildTopBar to CreateOn, which turns them into references on the
// screen. The pointers own nothing.
struct TopBar {
    engine::Slider* bar;
    engine::Text* currentLevel;
    engine::Text* nextLevel;
};

// The coin counter at the top right, under it the level progress bar between two level discs; the round
// timer of the HUD canvas hangs just below the bar.
TopBar BuildTopBar(engine::Transform& screen) {
    using theme::Box;
    engine::GameObject& holder =
        theme::Node("Level Progress", screen, Box::At({0.5f, 1.0f}, {0.0f, -165.0f}, {640.0f, 120.0f}));
    engine::Transform& progress = holder.transform();

    engine::GameObject& barObject =
        theme::Node("Level Progress Bar", progress, Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 54.0f}));
    engine::Image& track = barObject.addComponent<engine::Image>();
    track.color = theme::PanelDark;
    // Half the height of 54, which makes the ends fully round.
    track.cornerRadius = 27.0f;
    track.outlineColor = theme::Outline;
    track.outlineWidth = 4.0f;
    track.raycastTarget = false;
    // An inset of 8 on each side leaves a height of 54 - 16 = 38, so the fill's radius of 19
    // rounds its ends in step with the track.
    engine::GameObject& fillArea = theme::Node("Fill Area", barObject.transform(), Box::Fill(8.0f));
    engine::Image& fill = theme::Panel("Fill", fillArea.transform(), Box::Fill(), theme::Yellow, 19.0f);
    fill.raycastTarget = false;
    auto& slider = barObject.addComponent<engine::Slider>();
    // The slider only displays progress; the player cannot drag it.
    slider.interactable = false;
    slider.fillRect = engine::Ref<engine::RectTransform>(fill.rectTransform());
    slider.setValueWithoutNotify(0.0f);

    // Builds a disc at the left end (anchor 0) or right end (anchor 1) of the progress holder and
    // returns its label. Size 120 with radius 60 makes it a circle. The "1" stands there until
    // Show writes the real number.
    auto levelDisc = [&](const char* name, const char* textName, float anchorX,
                         glm::vec4 color) -> engine::Text& {
        engine::Image& disc = theme::Panel(
            name, progress, Box::At({anchorX, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}), color, 60.0f);
        disc.lipHeight = 8.0f;
        disc.shadowOffset = 6.0f;
        disc.outlineColor = theme::White;
        disc.outlineWidth = 6.0f;
        disc.raycastTarget = false;
        return theme::Label(textName, disc.transform(), Box::Fill(), "1", theme::BodySize + 4);
    };
    engine::Text& current = levelDisc("Current Level", "Current Level Text", 0.0f, theme::Green);
    engine::Text& next = levelDisc("Next Level", "Next Level Text", 1.0f, theme::Blue);

    engine::Image& coinPill =
        theme::Panel("Coin Counter", screen, Box::At({1.0f, 1.0f}, {-30.0f, -40.0f}, {290.0f, 100.0f}),
                     theme::PanelDark, 50.0f);
    coinPill.raycastTarget = false;
    theme::Icon("Coin Icon", coinPill.transform(), Box::At({0.0f, 0.5f}, {12.0f, 0.0f}, {76.0f, 76.0f}),
                theme::icon::Coin, theme::Yellow);
    // The label stretches with the pill and is cut to leave the icon clear: 290 - 104 = 186 wide
    // and shifted by 44, it runs from 96 to 282.
    engine::Text& money =
        theme::Label("Money Text", coinPill.transform(),
                     Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {44.0f, 0.0f}, {-104.0f, 0.0f}}, "0",
                     theme::BodySize + 8, theme::Yellow);
    money.outlineColor = theme::Outline;
    money.outlineWidth = 3.0f;
    money.gameObject().addComponent<MoneyCounter>();
    return {&slider, &current, &next};
}

}  // namespace

// Adds the screen while its root is inactive, so the widget references are in place before the
// caller activates it. A caller must therefore activate the root itself. The template is defined
// in this source file, so it can be used only for types instantiated here, now HideScreen and
// SeekScreen.
template <typename T>
T& HideSeekScreen::CreateOn(const char* name, engine::Transform* parent) {
    engine::GameObject& root = theme::ScreenCanvas(name, parent, 15);
    const TopBar top = BuildTopBar(root.transform());
    root.setActive(false);
    T& screen = root.addComponent<T>();
    screen.levelProgressBar = engine::Ref<engine::Slider>(top.bar);
    screen.currentLevelText = engine::Ref<engine::Text>(top.currentLevel);
    screen.nextLevelText = engine::Ref<engine::Text>(top.nextLevel);
    return screen;
}

HideScreen& HideScreen::Create(engine::Transform* parent) {
    HideScreen& screen = CreateOn<HideScreen>("Hide Screen", parent);
    screen.gameObject().setActive(true);
    // The object stays active and only its canvas is off, so the screen is hidden but can still
    // run routines. This relies on ScreenCanvas having put a Canvas on the root.
    screen.gameObject().getComponent<engine::Canvas>()->setEnabled(false);
    return screen;
}

SeekScreen& SeekScreen::Create(engine::Transform* parent) {
    using theme::Box;
    SeekScreen& screen = CreateOn<SeekScreen>("Seek Screen", parent);
    engine::Transform& root = screen.transform();

    // The props found so far, at the top left: a red skull on a dark pill and "0/5"; the pill is the
    // underlay, so the whole counter goes when it stops.
    engine::Image& underlay =
        theme::Panel("Alive Props", root, Box::At({0.0f, 1.0f}, {30.0f, -40.0f}, {290.0f, 100.0f}),
                     theme::PanelDark, 50.0f);
    underlay.raycastTarget = false;
    engine::Transform& pill = underlay.transform();
    engine::Image& skull =
        theme::Icon("Skull Icon", pill, Box::At({0.0f, 0.5f}, {12.0f, 0.0f}, {80.0f, 80.0f}),
                    theme::icon::Skull, theme::Red);
    engine::Text& count =
        theme::Label("Alive Props Text", pill,
                     Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {48.0f, 0.0f}, {-110.0f, 0.0f}}, "0/5",
                     theme::BodySize + 8);
    // The counter gets its references while the root is still inactive, like the screen itself;
    // the activation has to stay below them.
    auto& aliveProps = underlay.gameObject().addComponent<AlivePropsUI>();
    aliveProps.alivePropsCounter = engine::Ref<engine::Text>(count);
    aliveProps.skullImage = engine::Ref<engine::Image>(skull);
    aliveProps.skullUnderlay = engine::Ref<engine::Image>(underlay);
    screen.aliveProps = engine::Ref<AlivePropsUI>(aliveProps);

    screen.gameObject().setActive(true);
    // Hidden until the player's seek stage starts watching.
    aliveProps.StopWatching();
    screen.gameObject().getComponent<engine::Canvas>()->setEnabled(false);
    return screen;
}

// This is a plain function, not a coroutine: the numbers and the bar are handled as soon as it is
// called, and the routine returned is the base screen's. At shown level 7 the discs read 7 and 8;
// without a LevelChanger they read 1 and 2 and the bar is empty.
engine::Routine HideSeekScreen::Show() {
    const LevelChanger* changer = LevelChanger::Instance();
    const int level = changer ? changer->CurrentShownLevel() : 1;
    if (engine::Text* text = currentLevelText.get()) text->setText(std::to_string(level));
    if (engine::Text* text = nextLevelText.get()) text->setText(std::to_string(level + 1));
    const float winsPercentage = changer ? std::clamp(changer->WinsPercentage(), 0.0f, 1.0f) : 0.0f;
    // A fill left from an earlier Show must stop first, or two routines would write different
    // values to the same bar.
    stopRoutine(fillRoutine);
    if (animateProgressBar) {
        fillRoutine = startRoutine(FillProgressBar(winsPercentage));
    } else if (engine::Slider* bar = levelProgressBar.get()) {
        bar->setValue(winsPercentage);
    }
    return Screen::Show();
}

// Fills the bar from zero to winsPercentage over LevelProgressAnimationTime, whatever it showed
// before. With a target of 0.6, the bar stands at 0.3 after half a second.
engine::Routine HideSeekScreen::FillProgressBar(float winsPercentage) {
    float elapsed = 0.0f;
    while (elapsed < LevelProgressAnimationTime) {
        elapsed += engine::Time::deltaTime();
        // The bar is looked up again on each frame because it may be destroyed while the routine
        // waits. The cap at 1 keeps a long last frame from overshooting.
        if (engine::Slider* bar = levelProgressBar.get())
            bar->setValue(winsPercentage * std::min(elapsed / LevelProgressAnimationTime, 1.0f));
        co_await engine::nextFrame;
    }
    if (engine::Slider* bar = levelProgressBar.get()) bar->setValue(winsPercentage);
    // Dropping the handle marks the fill as finished for IsFillingProgressBar.
    fillRoutine = {};
}

}  // namespace hideaway
