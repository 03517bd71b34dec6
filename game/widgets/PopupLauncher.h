#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/tools/Singletons.h"
#include "game/widgets/Popup.h"

namespace hideaway {

struct NamedPopup {
    std::string name;
    engine::Ref<Popup> popup;
};

// Popups are asked for by name, so a caller needs neither the popup nor its class.
class PopupLauncher : public SceneSingleton<PopupLauncher> {
public:
    explicit PopupLauncher(std::vector<NamedPopup> popups = {}) : popups(std::move(popups)) {}

    void awake() override;
    // A name without a popup does nothing.
    void Launch(std::string_view popupName);
    // Registers at run time; a name registered again goes to the newer popup.
    void Register(std::string name, engine::Ref<Popup> popup);
    int LaunchCount(std::string_view popupName) const;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    std::vector<NamedPopup> popups;
    std::map<std::string, engine::Ref<Popup>, std::less<>> popupsDictionaty;
    std::map<std::string, int, std::less<>> launches;
};

}  // namespace hideaway
