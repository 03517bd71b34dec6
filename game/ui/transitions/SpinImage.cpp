#include "game/ui/transitions/SpinImage.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/Theme.h"

namespace hideaway {

SpinImage& SpinImage::Create(engine::Transform& parent, const theme::Box& box, float spinSpeed) {
    engine::Image& icon = theme::Icon("Spinner", parent, box, theme::icon::Spinner, theme::White);
    icon.raycastTarget = false;
    auto& spin = icon.gameObject().addComponent<SpinImage>();
    spin.spinSpeed = spinSpeed;
    spin.image = engine::Ref<engine::RectTransform>(icon.getComponent<engine::RectTransform>());
    return spin;
}

void SpinImage::awake() {
    if (image) return;
    // Without an image of its own choosing it turns the element it sits on.
    image = engine::Ref<engine::RectTransform>(getComponent<engine::RectTransform>());
    if (!image)
        engine::Debug::warning(engine::str("SpinImage on '", gameObject().name(), "' has nothing to turn"));
}

void SpinImage::update() {
    if (!image) return;
    engine::Transform& t = image->transform();
    // A turn about its own z axis adds to the z Euler angle, without the round trip through the angles.
    const float degrees = spinSpeed * engine::Time::deltaTime();
    t.setLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace hideaway
