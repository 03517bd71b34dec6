#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace hideaway {

// A pulse: the element's scale swells to maxValue and settles to minValue, over and over, while it is
// enabled.
class UIElementAnimator : public engine::Component {
public:
    float duration = 1.0f;
    float minValue = 1.0f;
    float maxValue = 1.2f;

    // Puts the pulse on an element.
    static UIElementAnimator& Create(engine::GameObject& element, float duration = 1.0f,
                                     float minValue = 1.0f, float maxValue = 1.2f);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    const engine::Sequence& Seq() const { return seq; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Sequence seq;
};

}  // namespace hideaway
