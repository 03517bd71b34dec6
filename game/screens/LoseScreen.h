/*
 * Gives WinLoseScreen the Lose type and changes nothing else about it.
 */
#pragma once

#include "game/screens/WinLoseScreen.h"

namespace hideaway {

class LoseScreen : public WinLoseScreen {
public:
    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::Lose; }
};

}  // namespace hideaway
