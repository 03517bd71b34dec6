#pragma once

#include "game/tools/Singletons.h"

namespace hideaway {

// Lets a few games start without a network before the start button is refused with a popup.
class InternetConnectionChecker : public Singleton<InternetConnectionChecker> {
public:
    static constexpr const char* NeedInternetPopupName = "NeedInternet";

    bool IsInternetAvailable();

private:
    int lastInternetGame = -1;
};

}  // namespace hideaway
