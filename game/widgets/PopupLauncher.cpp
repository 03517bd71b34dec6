/*
 * Keeps a table from names to popups and a separate tally of requests. The list given to the
 * constructor enters the table in awake; Register can add or replace entries afterwards, and
 * Launch reads the table.
 */
#include "game/widgets/PopupLauncher.h"

#include "engine/core/Debug.h"

namespace hideaway {

void PopupLauncher::awake() {
    SceneSingleton::awake();
    for (const auto& entry : popups) {
        if (!popupsDictionaty.emplace(entry.name, entry.popup).second) {
            engine::Debug::error(engine::str("PopupLauncher: the popup name '", entry.name,
                                             "' is listed twice; the first popup keeps it"));
        }
    }
}

void PopupLauncher::Register(std::string name, engine::Ref<Popup> popup) {
    popupsDictionaty.insert_or_assign(std::move(name), std::move(popup));
}

void PopupLauncher::Launch(std::string_view popupName) {
    auto count = launches.find(popupName);
    if (count == launches.end()) count = launches.emplace(std::string(popupName), 0).first;
    // Counted before the lookup, so LaunchCount also includes requests for names that have no
    // popup.
    ++count->second;
    auto it = popupsDictionaty.find(popupName);
    if (it == popupsDictionaty.end()) return;
    // The entry may hold an empty reference, which is passed over like an unknown name.
    if (Popup* popup = it->second.get()) popup->Launch();
}

int PopupLauncher::LaunchCount(std::string_view popupName) const {
    auto it = launches.find(popupName);
    return it == launches.end() ? 0 : it->second;
}

}  // namespace hideaway
