#pragma once

#include <string>
#include <vector>

#include "game/pools/GenericPool.h"
#include "game/units/Prop.h"

namespace hideaway {

// A character hides as one of the kinds of household object that the current level places at least twice, so
// that it stands among its own kind (kinds placed once when there is none). Without a level, or a level
// without typed props, any disguise will do.
template <>
struct PoolPreference<Prop> {
    PoolPreference();
    bool Prefers(const Prop& prop) const;

    std::vector<std::string> kinds;  // preferred, of the current level's props
};

}  // namespace hideaway
