#include "game/units/PropDisguise.h"

#include <algorithm>

#include "game/levels/Level.h"
#include "game/levels/PropKind.h"

namespace hideaway {

PoolPreference<Prop>::PoolPreference() {
    const Level* level = Level::Current();
    if (!level) return;
    std::vector<std::pair<std::string, int>> placed;
    for (const auto& transform : level->LevelPropTransforms()) {
        if (!transform) continue;
        const PropKind* kind = transform->gameObject().getComponent<PropKind>();
        if (!kind) continue;
        const auto it =
            std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.first == kind->type; });
        if (it == placed.end()) {
            placed.emplace_back(kind->type, 1);
        } else {
            ++it->second;
        }
    }
    // A kind the level places twice or more gives a hiding prop company; kinds placed once only when there is
    // no such kind.
    for (const auto& [type, count] : placed) {
        if (count >= 2) kinds.push_back(type);
    }
    if (kinds.empty()) {
        for (const auto& [type, count] : placed) kinds.push_back(type);
    }
}

bool PoolPreference<Prop>::Prefers(const Prop& prop) const {
    if (kinds.empty()) return true;
    const PropKind* kind = prop.getComponent<PropKind>();
    return kind && std::find(kinds.begin(), kinds.end(), kind->type) != kinds.end();
}

}  // namespace hideaway
