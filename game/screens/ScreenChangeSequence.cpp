/*
 * Plays a screen switch as a coroutine that works on references, so either screen may be absent.
 */
#include "game/screens/ScreenChangeSequence.h"

namespace hideaway {

engine::Routine ScreenChangeSequence::HideThenShow(engine::Ref<Screen> prevScreen,
                                                   engine::Ref<Screen> newScreen) {
    if (Screen* prev = prevScreen.get()) {
        co_await prev->Hide();
        // The hide may have taken the screen's object with it.
        if (Screen* stillThere = prevScreen.get()) stillThere->DisableScreen();
    }
    if (Screen* next = newScreen.get()) {
        // Lit before Show is awaited, so that the appearance is visible while it plays.
        next->EnableScreen();
        co_await next->Show();
    }
}

engine::Routine ScreenChangeSequence::ShowImmediately(engine::Ref<Screen> prevScreen,
                                                      engine::Ref<Screen> newScreen) {
    // Dark first, then light: if both references name the same screen, it ends up visible.
    if (Screen* prev = prevScreen.get()) prev->DisableScreen();
    if (Screen* next = newScreen.get()) next->EnableScreen();
    co_return;
}

}  // namespace hideaway
