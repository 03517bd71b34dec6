#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace hideaway {

// Keeps a decoration turning and swaying: it plays for `activeTime` seconds, rests for `idleTime`, and goes
// on from where it rested.
class SimpleObjectAnimator : public engine::Component {
public:
    bool rotate = false;
    float rotationSpeed = 90.0f;  // degrees per second
    engine::Ease rotationEase = engine::Ease::Linear;
    bool negative = false;
    bool move = false;
    glm::vec3 startPointOffset{0.0f};
    glm::vec3 endPointOffset{0.0f};
    float moveSpeed = 1.0f;  // units per second
    engine::Ease movingEase = engine::Ease::Linear;
    float activeTime = 2.0f;
    float idleTime = 1.0f;

    void start() override;
    void onDestroy() override;

    bool IsPlaying() const { return playing; }

protected:
    bool wantsFrameCallbacks() const override { return true; }

private:
    engine::Routine PlayAndPause();
    void SetPlaying(bool play);

    engine::Sequence moveSequence;
    engine::Tween rotationTween;
    bool hasMove = false;
    bool hasRotation = false;
    bool playing = false;
};

}  // namespace hideaway
