#pragma once

#include <string>
#include <string_view>

#include "game/ads/InternetConnectionChecker.h"
#include "game/localization/LocalizedText.h"
#include "game/ui/popups/StageChangePopup.h"

namespace engine {
class Transform;
}

namespace hideaway {

class PopupLauncher;

// A short notice that slides in from the top, stays a moment and slides out: nothing to press, nothing lost.
class NoticePopup : public StageChangePopup {
public:
    static constexpr std::string_view NoInternetName = "No Internet";
    static constexpr std::string_view NoAdName = "No Ad";
    // The start button's refusal once the games allowed offline are used up.
    static constexpr std::string_view NeedInternetName = InternetConnectionChecker::NeedInternetPopupName;

    // A notice panel with an icon and a message; `name` names its object.
    static NoticePopup& Create(engine::Transform& canvas, std::string name, TextKey message,
                               const char* icon);
    static NoticePopup& CreateNoInternet(engine::Transform& canvas);
    static NoticePopup& CreateNoAd(engine::Transform& canvas);
    static NoticePopup& CreateNeedInternet(engine::Transform& canvas);
};

// The notices on a canvas, registered under their names.
void BuildNotices(engine::Transform& canvas, PopupLauncher& launcher);

}  // namespace hideaway
