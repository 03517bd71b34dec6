/*
 * Reads the minimum or preferred size from layoutSizesOf for each constrained axis and writes it
 * to its own rectangle. LayoutRebuilder runs applyLayout, using layoutInputHash to tell whether
 * the inputs changed.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

uint64_t ContentSizeFitter::layoutInputHash() const {
    LayoutDigest d;
    d.add(static_cast<uint64_t>(horizontalFit));
    d.add(static_cast<uint64_t>(verticalFit));
    if (const auto* own = getComponent<RectTransform>()) d.addWithSize(*own);
    // Flexible sizes are left out because applyLayout reads just the minimum and the preferred.
    if (const auto* e = getComponent<LayoutElement>(); e && e->enabled()) {
        for (float v : {e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight}) d.add(v);
    }
    return d.result();
}

void ContentSizeFitter::applyLayout() {
    auto* own = getComponent<RectTransform>();
    if (!own) return;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        const LayoutSizes sizes = layoutSizesOf(*own, axis);
        own->setSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
    }
}

}  // namespace engine
