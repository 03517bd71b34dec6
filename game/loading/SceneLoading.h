#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/events/LoadingEvents.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class SceneLoadOperation;
class Slider;
class Transform;
}  // namespace engine

namespace hideaway {

// The loading scene: asks once for consent to data processing, passes it to the ads, then builds the game
// scene in the background behind a bar that never finishes in less than a minimum time.
class SceneLoading : public engine::Component {
public:
    using SceneSteps = std::vector<std::function<void(engine::Scene&)>>;
    static constexpr const char* PrefGdprAccepted = "gdprAccepted";
    static constexpr const char* PrivacyPolicyUrl = "https://hideaway.example/privacy";

    // Raised once the minimum time has passed, right before the game scene may activate.
    static inline engine::Event<>& EventSceneLoaded = LoadingEvents::SceneLoaded;

    std::function<SceneSteps()> sceneToLoad;
    engine::Ref<engine::Slider> progressBar;
    float minimalLoadingTime = 2.0f;
    float loadingMult = 0.83f;
    std::vector<engine::Ref<engine::GameObject>> adsObjects;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::GameObject> gdprPopup;

    // The loading screen's UI: a title, the bar, and the consent popup with its accept button.
    static SceneLoading& Create(std::function<SceneSteps()> sceneToLoad);

    void start() override;
    void onDestroy() override;

    void AcceptPrivacy();
    static bool IsPrivacyPolicyAccepted();
    engine::Routine GetSceneLoadProgress(std::shared_ptr<engine::SceneLoadOperation> operation);

protected:
    bool wantsFrameCallbacks() const override { return true; }

private:
    engine::Routine FirstFrame();
    std::shared_ptr<engine::SceneLoadOperation> StartLoading();
    void SetBar(float value);
    float Bar() const;

    engine::Subscription acceptClick;
};

}  // namespace hideaway
