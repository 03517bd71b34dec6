#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace hideaway {

// Keeps a watch-video button disabled behind a spinning indicator until a rewarded video can be shown.
class RewardButtonController : public engine::Component {
public:
    engine::Ref<engine::Image> spinnerImage;
    engine::Ref<engine::Button> videoButton;
    float rotationSpeed = 1.0f;  // degrees a second; each button sets its own
    bool debug = false;          // never lets the button be pressed
    bool autoStart = true;

    engine::Button* Button() const;
    // Waits again from the start, if it ever started waiting.
    void Restart();

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine WaitForVideo();
    bool VideoCanBeShown() const;
    void SetSpinnerShown(bool shown);

    std::optional<engine::RoutineHandle> waitRoutine;
};

}  // namespace hideaway
