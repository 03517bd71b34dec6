#pragma once

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Sizes its own rectangle to what its content asks for, per axis: the content of a scroll view grows with its
// rows. The size comes from the layout group and LayoutElement on the same object.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    uint64_t layoutInputHash() const override;
    void applyLayout() override;
    int layoutOrder() const override { return 0; }
};

}  // namespace engine
