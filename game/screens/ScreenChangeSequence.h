#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/screens/Screen.h"

namespace hideaway {

// How one screen gives way to the next. A sequence takes the previous screen (possibly none) and the new one
// (possibly none) and returns the routine that plays the switch.
using ChangeSequence = engine::Routine (*)(engine::Ref<Screen> prevScreen, engine::Ref<Screen> newScreen);

struct ScreenChangeSequence {
    // The old screen plays its hide and goes dark, then the new one lights up and plays its show to the end.
    // Changing to the screen that is already shown hides, disables, enables and shows it again.
    static engine::Routine HideThenShow(engine::Ref<Screen> prevScreen, engine::Ref<Screen> newScreen);
    // Swaps the canvases in one step without running either screen's routines.
    static engine::Routine ShowImmediately(engine::Ref<Screen> prevScreen, engine::Ref<Screen> newScreen);
};

}  // namespace hideaway
