/*
 * Plays OnShow to its end, then OnHide, then deactivates the popup.
 */
#include "game/ui/popups/ShowThenHidePopup.h"

namespace hideaway {

engine::Routine ShowThenHidePopup::OnLaunch() {
    co_await OnShow();
    co_await OnHide();
    Disable();
}

}  // namespace hideaway
