#include "game/units/PropDisguise.h"

#include <algorithm>

#include "game/levels/Level.h"
#include "game/levels/PropKind.h"

namespace hideaway {

PoolPreference<Prop>::PoolPreference() {
    const Level* level = Level::Current();
    if (!level) return;
    for (const auto& placed : level->LevelPropTransforms()) {
        if (!placed) continue;
        const PropKind* kind = placed->gameObject().getComponent<PropKind>();
        if (kind && std::find(kinds.begin(), kinds.end(), kind->type) == kinds.end())
            kinds.push_back(kind->type);
    }
}

bool PoolPreference<Prop>::Prefers(const Prop& prop) const {
    if (kinds.empty()) return true;
    const PropKind* kind = prop.getComponent<PropKind>();
    return kind && std::find(kinds.begin(), kinds.end(), kind->type) != kinds.end();
}

}  // namespace hideaway
