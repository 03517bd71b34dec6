#include "game/ui/popups/OfferPopups.h"

#include <string>

#include "game/ui/GetExtraSecondsPopup.h"
#include "game/ui/popups/PlayAsHunterPopup.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

void BuildOffers(engine::Transform& canvas, PopupLauncher& launcher) {
    PlayAsHunterPopup::Create(canvas);
    launcher.Register(GetExtraSecondsPopup::Name, engine::Ref<Popup>(GetExtraSecondsPopup::Create(canvas)));
}

}  // namespace hideaway
