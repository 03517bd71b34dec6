/*
 * Stands one model per shop skin in a row, gives each a small icon camera, and moves one large
 * camera to whichever model is selected. SetupCameras builds the row and registers the models by
 * skin name with the rotation camera. A click in the shop then selects by that name, and
 * CharacterRotation turns drags and leftover spin into changes of yaw. Spinning swings the large
 * camera around a model that itself stands still.
 */
#include "game/ui/CharacterPreviews.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "game/economy/CharacterShop.h"
#include "game/events/ShopEvents.h"
#include "game/units/CharacterTemplates.h"

namespace hideaway {

namespace {

// Recurses through the children so that the whole model lands on the layer, not just its root
// object.
void MoveToLayer(engine::Transform& root, int layer) {
    root.gameObject().setLayer(layer);
    for (engine::Transform* child : root.children()) MoveToLayer(*child, layer);
}

glm::quat YawTurn(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void CharacterPreviewCamera::Rendered(uint32_t texture) {
    // For a static icon the first count makes WantsFrame false, which freezes the picture.
    ++framesDrawn;
    for (const auto& image : images)
        if (engine::RawImage* raw = image.get()) raw->texture = texture;
}

void CharacterPreviewCamera::Forget() {
    // Back at zero, a static icon wants a frame again and so gets a new picture.
    framesDrawn = 0;
    for (const auto& image : images)
        if (engine::RawImage* raw = image.get()) raw->texture = 0;
}

void CharacterRenderSystem::SetupCameras(const std::vector<CharacterParameters>& renderTargets,
                                         const std::vector<engine::RawImage*>& icons) {
    engine::Engine& engine = engine::Engine::get();
    engine::GameObject& camerasAnchor = engine.createObject("Icon Cameras", &transform());
    engine::GameObject& targetsAnchor = engine.createObject("Icon Models", &transform());
    // May be null; the icons are still built then, but no model is offered for the large preview.
    CharacterRotationCamera* rotation =
        characterRotationCamera ? characterRotationCamera.get() : CharacterRotationCamera::Instance();
    for (size_t i = 0; i < renderTargets.size(); ++i) {
        const CharacterParameters& skin = renderTargets[i];
        // With a spacing of 6 the third model, i = 2, stands at x = 12.
        const glm::vec3 at = targetsOrigin + glm::vec3(spacing * static_cast<float>(i), 0.0f, 0.0f);
        engine::GameObject& model =
            engine.instantiate(CharacterTemplates::MakePreviewPrefab(skin.look), &targetsAnchor.transform());
        model.transform().setPosition(at);
        model.transform().setRotation(engine::eulerToQuat(defaultCharacterRotation));
        MoveToLayer(model.transform(), engine::Layers::Preview);

        engine::GameObject& cameraObject =
            engine.createObject("Icon Camera " + skin.characterName, &camerasAnchor.transform());
        cameraObject.transform().setPosition(at + cameraOffset);
        auto& camera = cameraObject.addComponent<CharacterPreviewCamera>();
        camera.targetObject = engine::Ref<engine::Transform>(model.transform());
        camera.staticIcons = true;
        // The icon list may be shorter than the skins or hold nulls; such a skin keeps its camera,
        // with no image to show it.
        if (i < icons.size() && icons[i]) camera.images.emplace_back(*icons[i]);
        cameras.emplace_back(camera);
        if (rotation) rotation->AddTarget(skin.characterName, model.transform());
    }
}

void CharacterRotationCamera::awake() {
    SceneSingleton::awake();
    // A surplus instance stops here, with neither a camera nor a click subscription.
    if (!IsInstanceOfSingleton()) return;
    // Finds the component again if EnsureCamera has already added it, so there is never a second
    // one from here.
    camera = engine::Ref<CharacterPreviewCamera>(gameObject().getComponent<CharacterPreviewCamera>());
    if (!camera)
        camera = engine::Ref<CharacterPreviewCamera>(gameObject().addComponent<CharacterPreviewCamera>());
    camera->width = 512;
    camera->height = 640;
    clicked = ShopEvents::CharacterClicked.subscribe([this](int index) {
        const CharacterShop* shop = CharacterShop::Instance();
        if (const CharacterParameters* skin = shop ? shop->Character(index) : nullptr) {
            SelectTarget(skin->characterName);
            // Also matters when the name is unknown: SelectTarget then returns early, and this
            // still turns the current model back to yaw 0.
            ResetTransform();
        }
    });
}

CharacterPreviewCamera& CharacterRotationCamera::EnsureCamera() {
    // The shop may hand over its models and pictures before this wakes up.
    if (!camera) {
        camera = engine::Ref<CharacterPreviewCamera>(gameObject().getComponent<CharacterPreviewCamera>());
        if (!camera)
            camera = engine::Ref<CharacterPreviewCamera>(gameObject().addComponent<CharacterPreviewCamera>());
        camera->width = 512;
        camera->height = 640;
    }
    return *camera;
}

void CharacterRotationCamera::onDestroy() {
    clicked.reset();
}

void CharacterRotationCamera::AddTarget(const std::string& name, engine::Transform& model) {
    awailableTargets.try_emplace(name, engine::Ref<engine::Transform>(model));
}

void CharacterRotationCamera::SelectTarget(const std::string& targetName) {
    const auto it = awailableTargets.find(targetName);
    // A model that has since gone is refused like an unknown name, so the previous selection
    // stays.
    if (it == awailableTargets.end() || !it->second) return;
    selectedName = targetName;
    // The target must be set before ResetTransform, because Place reads it from the camera.
    EnsureCamera().targetObject = it->second;
    ResetTransform();
}

void CharacterRotationCamera::ResetTransform() {
    yaw = 0.0f;
    Place();
}

void CharacterRotationCamera::RotateAroundTarget(const glm::vec3& axis, float angle) {
    // The preview only ever turns about the vertical.
    yaw += axis.y >= 0.0f ? angle : -angle;
    // Keeps a long spin from growing without limit and losing precision. The sign is kept: 370
    // becomes 10 and -370 becomes -10.
    yaw = std::fmod(yaw, 360.0f);
    Place();
}

void CharacterRotationCamera::AddImage(engine::RawImage& image) {
    auto& images = EnsureCamera().images;
    // An image already listed is not added twice.
    for (const auto& shown : images)
        if (shown.get() == &image) return;
    images.emplace_back(image);
}

void CharacterRotationCamera::Place() {
    CharacterPreviewCamera* c = camera.get();
    engine::Transform* target = c ? c->targetObject.get() : nullptr;
    if (!target) return;
    // The same turn is applied to the offset and to the camera's own rotation, so the camera
    // circles the model and keeps facing it the same way. At yaw 180 an offset of z -3.7 becomes
    // +3.7, while the height stays 0.95.
    const glm::quat turn = YawTurn(yaw);
    transform().setPosition(target->position() + turn * cameraOffset);
    transform().setRotation(turn);
}

void CharacterRotation::Drag(float dx, float dt) {
    dragged = dragged || dx != 0.0f;
    const float step = dx * sensitivity;
    // Ten pixels at 0.4 degrees each are a step of 4 degrees; over 0.02 s that adds 200 degrees
    // per second. Speed adds up over successive drags, up to maxSpeed either way, and a zero dt is
    // left out to avoid the division.
    if (dt > 0.0f) differencialSpeed = std::clamp(differencialSpeed + step / dt, -maxSpeed, maxSpeed);
    if (CharacterRotationCamera* camera = CharacterRotationCamera::Instance())
        camera->RotateAroundTarget({0.0f, 1.0f, 0.0f}, step);
}

void CharacterRotation::onDrag(const engine::PointerEventData& e) {
    Drag(e.delta.x, engine::Time::unscaledDeltaTime());
}

void CharacterRotation::update() {
    // While the finger is down only Drag turns the preview; the gathered speed takes over on
    // release.
    if (pointerDown) return;
    if (CharacterRotationCamera* camera = CharacterRotationCamera::Instance())
        camera->RotateAroundTarget(
            {0.0f, 1.0f, 0.0f}, differencialSpeed * inertiaCoefficient * engine::Time::unscaledDeltaTime());
}

void CharacterRotation::fixedUpdate() {
    // Done per physics step, so the spin fades at the same rate whatever the frame rate: 200 drops
    // to 184 after one step.
    differencialSpeed *= inertiaDeceleration;
    // A finger held on the picture brakes the spin twice as hard.
    if (pointerDown) differencialSpeed *= inertiaDeceleration;
}

}  // namespace hideaway
