/*
 * Keeps the round's names and statuses up to date by listening to events: a menu stage empties the
 * list, a prop's death sets its status to false, and a tail change copies whether the player holds
 * one. Entries are matched by display name alone.
 */
#include "game/pools/CharactersNamesList.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/events/RoundEvents.h"
#include "game/units/Dummy.h"
#include "game/units/Prop.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {

CharactersNamesList::CharactersNamesList() {
    menuStart = RoundEvents::MenuStageStart.subscribe([this] { Clear(); });
    propDied = Prop::EventPropDied.subscribe([this](Prop* prop) {
        if (prop && prop->MyDummy()) SetStatus(prop->MyDummy()->MyName(), false);
    });
    tailStatusChanged = TailsPlayer::EventTailStatusChanged.subscribe([this](TailsPlayer* player) {
        if (player) SetStatus(player->MyName(), player->HasTail());
    });
}

void CharactersNamesList::AddName(const std::string& name, bool aliveStatus) {
    // Names must stay unique, because SetStatus and StatusOf stop at the first match and a second
    // entry would never be updated.
    if (Contains(name)) {
        engine::Debug::warning(engine::str("\"", name, "\" is already in the round's names; kept as it was"));
        return;
    }
    names.emplace_back(name, aliveStatus);
}

void CharactersNamesList::SetStatus(const std::string& name, bool status) {
    for (Entry& entry : names) {
        if (entry.first == name) {
            entry.second = status;
            return;
        }
    }
}

bool CharactersNamesList::Contains(const std::string& name) const {
    return std::any_of(names.begin(), names.end(), [&](const Entry& e) { return e.first == name; });
}

bool CharactersNamesList::StatusOf(const std::string& name) const {
    for (const Entry& entry : names) {
        if (entry.first == name) return entry.second;
    }
    // The same answer as for a listed name whose status is false; Contains tells the two apart.
    return false;
}

}  // namespace hideaway
