#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace hideaway {

namespace theme {
struct Box;
}

// Turns an image about its centre at a steady speed: the waiting spinner.
class SpinImage : public engine::Component {
public:
    float spinSpeed = 10.0f;  // degrees a second
    engine::Ref<engine::RectTransform> image;

    // A "spinner" icon placed by `box` under `parent`, turning.
    static SpinImage& Create(engine::Transform& parent, const theme::Box& box, float spinSpeed = 270.0f);

    void awake() override;
    void update() override;
};

}  // namespace hideaway
