#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades, blocks or disables a whole branch of a UI tree at once.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace engine
