#include "game/ui/popups/OfferPopups.h"

#include <string>

#include "game/ui/GetExtraSecondsPopup.h"
#include "game/ui/popups/CoinOfferPopup.h"
#include "game/ui/popups/PlayAsHunterPopup.h"
#include "game/ui/popups/ReviewPopup.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

void BuildOffers(engine::Transform& canvas, PopupLauncher& launcher) {
    PlayAsHunterPopup::Create(canvas);
    ReviewPopup::Create(canvas);
    launcher.Register(CoinOfferPopup::WelcomeBackName,
                      engine::Ref<Popup>(CoinOfferPopup::Create(canvas, CoinOfferPopup::Kind::WelcomeBack)));
    launcher.Register(CoinOfferPopup::MoneyOfferName,
                      engine::Ref<Popup>(CoinOfferPopup::Create(canvas, CoinOfferPopup::Kind::MoneyOffer)));
    launcher.Register(GetExtraSecondsPopup::Name, engine::Ref<Popup>(GetExtraSecondsPopup::Create(canvas)));
}

}  // namespace hideaway
