/*
 * The winning form of the result screen, which adds only its screen type.
 */
#pragma once

#include "game/screens/WinLoseScreen.h"

namespace hideaway {

class WinScreen : public WinLoseScreen {
public:
    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::Win; }
};

}  // namespace hideaway
