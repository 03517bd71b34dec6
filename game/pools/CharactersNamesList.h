#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The round's participants by display name with their status (alive; in tails: holds a tail), in the order
// they joined. Emptied at every menu stage.
class CharactersNamesList : public Singleton<CharactersNamesList> {
public:
    using Entry = std::pair<std::string, bool>;

    CharactersNamesList();

    // A name already listed is reported and left as it is.
    void AddName(const std::string& name, bool aliveStatus);
    // For a name that is not listed nothing happens.
    void SetStatus(const std::string& name, bool status);
    void Clear() {
        names.clear();
        tailsRound = false;
    }
    // The statuses of this round are tails held, not lives: set by the tails spawner.
    void SetTailsRound(bool tails) { tailsRound = tails; }
    bool IsTailsRound() const { return tailsRound; }

    bool Contains(const std::string& name) const;
    // False for a name that is not listed.
    bool StatusOf(const std::string& name) const;
    int Count() const { return static_cast<int>(names.size()); }

    std::vector<Entry>::const_iterator begin() const { return names.begin(); }
    std::vector<Entry>::const_iterator end() const { return names.end(); }

private:
    std::vector<Entry> names;
    bool tailsRound = false;
    engine::Subscription menuStart;
    engine::Subscription propDied;
    engine::Subscription tailStatusChanged;
};

}  // namespace hideaway
