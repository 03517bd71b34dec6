/*
 * Looks an icon name up by linear search: the first of duplicate entries wins, and an empty part
 * matches every name.
 */
#include "engine/render/IconSet.h"

namespace engine {

bool IconSet::find(std::string_view name, int& id) const {
    for (const auto& [n, i] : names) {
        if (n == name) return id = i, true;
    }
    for (const auto& [part, i] : nameParts) {
        if (name.find(part) != std::string_view::npos) return id = i, true;
    }
    id = fallback;
    return false;
}

}  // namespace engine
