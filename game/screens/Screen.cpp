/*
 * Gives screens their shared base: awake caches the canvas, EnableScreen and DisableScreen toggle
 * it, and the default Show and Hide are coroutines that end at once.
 */
#include "game/screens/Screen.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace hideaway {

const char* ToString(ScreenType type) {
    switch (type) {
        case ScreenType::Start:
            return "Start";
        case ScreenType::LocationsRoulette:
            return "LocationsRoulette";
        case ScreenType::Roll:
            return "Roll";
        case ScreenType::Hide:
            return "Hide";
        case ScreenType::Seek:
            return "Seek";
        case ScreenType::Win:
            return "Win";
        case ScreenType::Lose:
            return "Lose";
        case ScreenType::Shop:
            return "Shop";
        case ScreenType::Tails:
            return "Tails";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Unknown";
}

void Screen::awake() {
    canvas = engine::Ref<engine::Canvas>(gameObject().getComponent<engine::Canvas>());
    // Without a canvas the screen still exists, but the enable and disable calls below do nothing.
    if (!canvas)
        engine::Debug::error(
            engine::str("Screen \"", gameObject().name(), "\" has no canvas; it can never show"));
}

engine::Routine Screen::Show() {
    co_return;
}

engine::Routine Screen::Hide() {
    co_return;
}

void Screen::EnableScreen() {
    if (canvas) canvas->setEnabled(true);
}

void Screen::DisableScreen() {
    if (canvas) canvas->setEnabled(false);
}

}  // namespace hideaway
