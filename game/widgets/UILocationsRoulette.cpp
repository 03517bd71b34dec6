/*
 * Builds the location wheel's panel on a canvas and plays a roll of it as a coroutine. Create()
 * lays out the slots and wires the component while its panel is inactive; activating the panel
 * then lets awake() fit the background and park the panel below the screen. Roll() picks a slot
 * and chains three tweens: panel up, slots holder round, panel down. The layout and the roll must
 * agree on the angle of a slot, so both work it out from 360 divided by the slot count in whole
 * numbers.
 */
#include "game/widgets/UILocationsRoulette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/localization/LocalizationManager.h"
#include "game/tools/Waiters.h"
#include "game/widgets/Theme.h"

namespace hideaway {

UILocationsRoulette& UILocationsRoulette::Create(engine::Transform& screenCanvas,
                                                 const std::vector<std::string>& locationNames) {
    using theme::Box;
    engine::Engine& engine = engine::Engine::get();
    // The scene's bare stand-in wheel gives way to the one that is drawn.
    for (UILocationsRoulette* standIn : engine.findObjectsOfType<UILocationsRoulette>(true)) {
        if (!standIn->slotsHolder) engine.destroyImmediate(standIn->gameObject());
    }

    // At least one slot, so an empty name list still gives a wheel and the divisions by slots
    // below are defined.
    const int slots = std::max(1, static_cast<int>(locationNames.size()));
    engine::GameObject& panel = theme::Node("Location Wheel", screenCanvas, Box::Fill());
    engine::Image& background = theme::Panel("Wheel Background", panel.transform(),
                                             Box::At({0.5f, 0.5f}, {0, 0}, {1080, 1920}), theme::Shade, 0.0f);
    background.raycastTarget = false;
    theme::Label("Wheel Title", panel.transform(), Box::At({0.5f, 0.5f}, {0, 700}, {1040, 160}),
                 TextKey("CHOOSING LOCATION"), theme::HeadingSize);

    const Box centre = Box::At({0.5f, 0.5f}, {0, 0}, {960, 960});
    theme::Icon("Wheel Rim", panel.transform(), centre, theme::icon::Disc, theme::Yellow);
    engine::GameObject& holder =
        theme::Node("Wheel Slots", panel.transform(), Box::At({0.5f, 0.5f}, {0, 0}, {900, 900}));
    theme::Icon("Wheel Face", holder.transform(), Box::Fill(), theme::icon::Disc, theme::PanelDark);

    const glm::vec4 colours[] = {theme::Green,  theme::Blue, theme::Orange,
                                 theme::Purple, theme::Red,  theme::Yellow};
    // Whole degrees, as in SlotAngle(); a finer step here would put the slots off the angles the
    // wheel turns to. With 7 slots the step is 51, so the steps add up to 357 and the last gap is
    // 3 degrees wider.
    const int step = 360 / slots;
    // Three quarters of the straight distance between neighbouring slots at radius 330, capped at
    // 300. Six slots give 660 x 0.5 x 0.75 = 247.5; four would give about 350 and are cut to 300.
    const float segmentWidth = std::min(
        300.0f, 2.0f * 330.0f * std::sin(std::numbers::pi_v<float> / static_cast<float>(slots)) * 0.75f);
    for (int i = 0; i < slots; ++i) {
        const std::string name = i < static_cast<int>(locationNames.size()) ? locationNames[i] : "";
        // A level's name is its key in the language tables.
        const std::string shown = theme::Upper(Localize(name));
        engine::GameObject& slot = theme::Node("Slot " + std::to_string(i), holder.transform(), Box::Fill());
        // Clockwise of the top by the slot's angle, so that turning the wheel by that angle brings it up.
        slot.transform().setLocalEulerAngles({0.0f, 0.0f, -static_cast<float>(i * step)});
        // Placed straight up from the centre in the slot's own frame; the slot's rotation carries
        // it to its spoke. The seventh slot starts again at the first colour.
        theme::Panel("Slot " + std::to_string(i) + " Segment", slot.transform(),
                     Box::At({0.5f, 0.5f}, {0, 265}, {segmentWidth, 350}), colours[i % 6],
                     segmentWidth * 0.3f);
        engine::Text& label = theme::Label("Slot " + std::to_string(i) + " Label", slot.transform(),
                                           Box::At({0.5f, 0.5f}, {0, 270}, {340, 90}), shown, 36);
        // Along the spoke, read from the rim inwards.
        label.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
    theme::Icon("Wheel Hub", panel.transform(), Box::At({0.5f, 0.5f}, {0, 0}, {160, 160}), theme::icon::Disc,
                theme::White);
    theme::Icon("Wheel Hub Ring", panel.transform(), Box::At({0.5f, 0.5f}, {0, 0}, {160, 160}),
                theme::icon::Ring, theme::Ink);
    theme::Icon("Wheel Pointer", panel.transform(), Box::At({0.5f, 0.5f}, {0, 490}, {130, 130}),
                theme::icon::Pointer, theme::Red);

    // Kept inactive while the component is added and wired, because awake() runs FitBackground(),
    // which reads canvasScaler and bgRect.
    panel.setActive(false);
    auto& wheel = panel.addComponent<UILocationsRoulette>();
    wheel.canvasScaler =
        engine::Ref<engine::CanvasScaler>(screenCanvas.getComponentInParent<engine::CanvasScaler>(true));
    wheel.bgRect = engine::Ref<engine::RectTransform>(background.getComponent<engine::RectTransform>());
    wheel.slotsHolder = engine::Ref<engine::Transform>(holder.transform());
    // The number of slots laid out, not the length of the list, because SlotAngle() divides by it:
    // an empty list gives 1.
    wheel.amountOfLocations = slots;
    // These replace the much longer defaults of the class. A roll takes 0.35 + 3 + 0.55 + 0.35 =
    // 4.25 seconds, so HalfSpinDuration() gives 2.125.
    wheel.popDuration = 0.35f;
    wheel.spinningDuration = 3.0f;
    wheel.popHidingDelay = 0.55f;
    panel.setActive(true);
    return wheel;
}

void UILocationsRoulette::awake() {
    FitBackground();
}

void UILocationsRoulette::FitBackground() {
    const glm::vec2 reference = engine::UIInput::DefaultScreenSize;
    glm::vec2 screen = engine::UIInput::current().screenSize();
    float referenceWidth = canvasScaler ? canvasScaler->referenceResolution().x : reference.x;
    // Written as a negation so that a NaN, which fails the comparison, lands here too, along with
    // the zero and negative sizes that would spoil the divisions below.
    if (!(screen.x > 0.0f && screen.y > 0.0f && referenceWidth > 0.0f)) {
        engine::Debug::warning(engine::str("UILocationsRoulette: screen ", screen.x, " x ", screen.y,
                                           " or reference width ", referenceWidth,
                                           " is not usable; the reference screen is used"));
        screen = reference;
        referenceWidth = reference.x;
    }
    // The width decides the scale: a 540 x 1170 screen with a reference width of 1080 has 0.5
    // pixels per unit, so the size is 1080 x 2340 units and the panel hides at y = -2380.
    const float pixelsPerUnit = screen.x / referenceWidth;
    const glm::vec2 size(screen.x / pixelsPerUnit, screen.y / pixelsPerUnit);
    if (bgRect) bgRect->setSizeDelta(size);
    // In canvas units, like the panel's position it is used for, so that the panel clears the screen at any
    // size.
    popHidePosY = -size.y - 40.0f;
    if (auto* rect = getComponent<engine::RectTransform>()) {
        rect->setAnchoredPosition({rect->anchoredPosition().x, popHidePosY});
    }
}

int UILocationsRoulette::SlotAngle(int slot) const {
    // A count of zero or less gives angle 0 instead of a division by zero. Slot 3 of 5 is at 3 x
    // 72 = 216 degrees; the slot itself is not range-checked.
    const int step = amountOfLocations > 0 ? 360 / amountOfLocations : 0;
    return slot * step;
}

engine::Routine UILocationsRoulette::Roll() {
    // A handle the wait at the end can test, since the component may be destroyed while the
    // routine is suspended.
    const engine::Ref<UILocationsRoulette> self(this);
    int slot = 0;
    if (amountOfLocations >= 1) {
        slot = engine::Random::range(0, amountOfLocations);
    } else {
        engine::Debug::warning(engine::str("UILocationsRoulette: ", amountOfLocations,
                                           " locations on the wheel; the first slot is picked"));
    }
    // The default of -1, like other values off the wheel, leaves the random pick standing. The
    // pick is drawn first either way, so forcing a slot does not skip the draw.
    if (forceLocation >= 0 && forceLocation < amountOfLocations) slot = forceLocation;
    // Set before the first wait, so LocationIndex() and AngleIncrease() already tell the outcome
    // while the wheel is still turning.
    locationIndex = slot;
    angleIncrease = static_cast<float>(SlotAngle(slot));

    engine::RectTransform* panel = getComponent<engine::RectTransform>();
    if (!panel || !slotsHolder) {
        // A wheel with nothing to draw still takes its time, so the level swap stays in the middle.
        co_await CashedWait::ForSeconds(popDuration);
        co_await CashedWait::ForSeconds(spinningDuration);
        co_await CashedWait::ForSeconds(popHidingDelay);
        co_await CashedWait::ForSeconds(popDuration);
        co_return;
    }

    // A roll started while the last one still runs takes over from where the wheel is.
    engine::killTweensOf(*panel);
    engine::killTweensOf(*slotsHolder);
    // Overlapping rolls share this flag: an earlier roll still waiting on it is held until the
    // newer one ends.
    rollFinished = false;
    engine::tweenAnchoredPosition(*panel, {panel->anchoredPosition().x, 0.0f}, popDuration)
        .onComplete([this] {
            // Slot 2 of 6 with four spins gives 120 + 1440 = 1560 degrees, which leaves that slot
            // at the top.
            const glm::vec3 target(0.0f, 0.0f, TargetRotation());
            engine::tweenLocalRotation(*slotsHolder, target, spinningDuration, engine::RotateMode::FullTurns)
                .onComplete([this] {
                    auto* rect = getComponent<engine::RectTransform>();
                    // The delay keeps the stopped wheel in view for popHidingDelay before the
                    // panel returns to the hiding place FitBackground() worked out.
                    engine::tweenAnchoredPosition(*rect, {rect->anchoredPosition().x, popHidePosY},
                                                  popDuration)
                        .setDelay(popHidingDelay)
                        .onComplete([this] { rollFinished = true; });
                });
        });
    // Also ends once the component is gone, when nothing would be left to set the flag.
    const engine::WaitUntil finished{[self] { return !self || self->rollFinished; }};
    co_await finished;
}

}  // namespace hideaway
