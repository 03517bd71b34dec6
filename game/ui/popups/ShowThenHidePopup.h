#pragma once

#include "game/ui/popups/RoutinePopup.h"

namespace hideaway {

// A popup that shows, then hides, then deactivates itself.
class ShowThenHidePopup : public RoutinePopup {
public:
    engine::Routine OnLaunch() final;
    virtual engine::Routine OnShow() = 0;
    virtual engine::Routine OnHide() = 0;
};

}  // namespace hideaway
