#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/PointerHandler.h"
#include "game/tools/Singletons.h"
#include "game/units/CharacterParameters.h"

namespace engine {
class RawImage;
class Transform;
}  // namespace engine

namespace hideaway {

// A camera that draws one model, and nothing else, into a picture that raw images show. The app draws every
// enabled one before the UI (the models stand on the Preview layer, which the main pass leaves out) and
// hands the picture back through Rendered.
class CharacterPreviewCamera : public engine::Component {
public:
    std::vector<engine::Ref<engine::RawImage>> images;
    engine::Ref<engine::Transform> targetObject;
    int width = 256;
    int height = 256;
    float fieldOfView = 35.0f;
    // Draw one frame and keep it: the icon no longer follows its model.
    bool staticIcons = false;

    uint32_t Key() const { return key; }
    bool WantsFrame() const { return !(staticIcons && framesDrawn > 0) && targetObject; }
    void Rendered(uint32_t texture);
    // The picture was let go while nothing showed it: the images show none until it is drawn again.
    void Forget();
    int FramesDrawn() const { return framesDrawn; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    static inline uint32_t nextKey = 1;
    uint32_t key = nextKey++;
    int framesDrawn = 0;
};

class CharacterRotationCamera;

// The small cameras of the shop's icons, one per skin, each with its own model.
class CharacterRenderSystem : public engine::Component {
public:
    // Where the models stand, far from every level; each icon camera looks at its own from the front.
    glm::vec3 targetsOrigin{0.0f, -500.0f, 0.0f};
    float spacing = 6.0f;
    glm::vec3 defaultCharacterRotation{0.0f, 180.0f, 0.0f};
    glm::vec3 cameraOffset{0.0f, 0.95f, -3.3f};
    // Offered every model; the singleton's when empty.
    engine::Ref<CharacterRotationCamera> characterRotationCamera;

    // One model and one icon camera per skin, in list order; each model is also offered to the rotation
    // camera under the skin's name. The icons' raw images are given in the same order.
    void SetupCameras(const std::vector<CharacterParameters>& renderTargets,
                      const std::vector<engine::RawImage*>& icons);
    const std::vector<engine::Ref<CharacterPreviewCamera>>& Cameras() const { return cameras; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    std::vector<engine::Ref<CharacterPreviewCamera>> cameras;
};

// The one large preview: the skin in view in the shop or the one won from a chest, turned by a finger.
class CharacterRotationCamera : public SceneSingleton<CharacterRotationCamera> {
public:
    void awake() override;
    void onDestroy() override;

    // The first model offered for a name stays.
    void AddTarget(const std::string& name, engine::Transform& model);
    // A name that is not known changes nothing.
    void SelectTarget(const std::string& targetName);
    void ResetTransform();
    void RotateAroundTarget(const glm::vec3& axis, float angle);
    // Another raw image that shows the preview.
    void AddImage(engine::RawImage& image);

    const std::string& SelectedName() const { return selectedName; }
    CharacterPreviewCamera* Camera() const { return camera.get(); }
    float Yaw() const { return yaw; }

    glm::vec3 cameraOffset{0.0f, 0.95f, -3.7f};

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Place();
    CharacterPreviewCamera& EnsureCamera();

    engine::Ref<CharacterPreviewCamera> camera;
    std::map<std::string, engine::Ref<engine::Transform>> awailableTargets;
    std::string selectedName;
    float yaw = 0.0f;
    engine::Subscription clicked;
};

// Spins the preview with a horizontal drag; let go, it spins on and slows down.
class CharacterRotation : public engine::Component, public engine::PointerHandler {
public:
    float sensitivity = 0.4f;  // degrees per pixel
    float inertiaCoefficient = 1.0f;
    float inertiaDeceleration = 0.92f;  // per physics step
    float maxSpeed = 10000.0f;

    void update() override;
    void fixedUpdate() override;
    void onPointerDown(const engine::PointerEventData&) override { pointerDown = true; }
    void onPointerUp(const engine::PointerEventData&) override { pointerDown = false; }
    void onDrag(const engine::PointerEventData& e) override;
    uint32_t pointerEvents() const override {
        return engine::PointerDown | engine::PointerUp | engine::PointerDrag;
    }
    // A drag of dx pixels over a frame of dt seconds.
    void Drag(float dx, float dt);

    float Speed() const { return differencialSpeed; }
    bool WasDragged() const { return dragged; }
    void ClearDragged() { dragged = false; }

private:
    float differencialSpeed = 0.0f;
    bool pointerDown = false;
    bool dragged = false;
};

}  // namespace hideaway
