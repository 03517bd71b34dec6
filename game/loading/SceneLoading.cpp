/*
 * Builds the loading screen in code and takes the player from it into the game scene. Once
 * started, it looks up the stored consent: if given, loading begins at once, otherwise the popup
 * waits for the accept button, whose handler begins the same load. The load runs in the background
 * while a routine moves the bar, and the new scene is held back until both the load and a minimum
 * display time are over.
 */
#include "game/loading/SceneLoading.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/localization/LinkTexts.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFit.h"
#include "game/tools/Waiters.h"

namespace hideaway {

namespace {

// Both anchors are the same point, so the size delta is the panel's full size and not a margin
// around its parent.
engine::GameObject& Panel(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                          glm::vec4 color, float radius) {
    engine::GameObject& object = engine::createUIObject(name, parent);
    auto* rect = object.getComponent<engine::RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setSizeDelta(size);
    auto& image = object.addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return object;
}

engine::Text& Label(const char* name, engine::Transform& parent, const char* text, int size) {
    engine::GameObject& object = engine::createStretchedUIObject(name, &parent);
    auto& label = object.addComponent<engine::Text>();
    label.setText(text);
    label.fontSize = size;
    label.bold = true;
    // The label stretches over its parent, so as a raycast target it would take the presses meant
    // for a button below it.
    label.raycastTarget = false;
    return label;
}

}  // namespace

// Creates the whole screen and returns its component. The fields are filled while the root is
// inactive, and switching the root on at the end lets the component start with everything in
// place.
SceneLoading& SceneLoading::Create(std::function<SceneSteps()> sceneToLoad) {
    engine::GameObject& root = engine::createStretchedUIObject("Loading Screen", nullptr);
    root.addComponent<engine::CanvasScaler>();
    root.addComponent<engine::Canvas>();
    engine::GameObject& background = engine::createStretchedUIObject("Loading Background", &root.transform());
    background.addComponent<engine::Image>().color = {0.33f, 0.62f, 0.95f, 1.0f};

    engine::GameObject& title = engine::createUIObject("Title", &root.transform());
    auto* titleRect = title.getComponent<engine::RectTransform>();
    titleRect->setAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
    titleRect->setSizeDelta({900.0f, 220.0f});
    Label("Title Text", title.transform(), "HIDEAWAY", 150);

    engine::GameObject& bar = Panel("Loading Bar", &root.transform(), {0.5f, 0.25f}, {760.0f, 56.0f},
                                    {1.0f, 1.0f, 1.0f, 0.35f}, 28.0f);
    engine::GameObject& fill = engine::createStretchedUIObject("Loading Fill", &bar.transform());
    auto& fillImage = fill.addComponent<engine::Image>();
    fillImage.color = {1.0f, 0.84f, 0.2f, 1.0f};
    fillImage.cornerRadius = 28.0f;
    auto& slider = bar.addComponent<engine::Slider>();
    // The bar only shows progress; the player cannot drag it.
    slider.interactable = false;
    slider.fillRect = engine::Ref<engine::RectTransform>(fill.getComponent<engine::RectTransform>());

    engine::GameObject& popup = Panel("Consent Popup", &root.transform(), {0.5f, 0.5f}, {900.0f, 760.0f},
                                      {1.0f, 1.0f, 1.0f, 1.0f}, 48.0f);
    engine::GameObject& text = engine::createUIObject("Consent Text", &popup.transform());
    auto* textRect = text.getComponent<engine::RectTransform>();
    textRect->setAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
    textRect->setSizeDelta({780.0f, 380.0f});
    auto& consent = text.addComponent<engine::Text>();
    consent.setText("We use your data to show ads and improve the game. Tap ACCEPT to agree and play.");
    consent.fontSize = 44;
    // Against the bottom of its box, so that the last line, the privacy policy, lies over its link.
    consent.alignment = engine::TextAnchor::LowerCenter;
    consent.color = {0.2f, 0.22f, 0.3f, 1.0f};
    // The consent in the player's language where there is a version of it; the privacy policy's line opens
    // it.
    text.setActive(false);
    // Added while its object is inactive, so the text, the locales and the links are all set
    // before it is switched on below.
    auto& withLinks = text.addComponent<TextWithUrl>();
    withLinks.text = engine::Ref<engine::Text>(consent);
    withLinks.locales = {
        {TextWithUrl::Locale::English,
         "We use your data to show ads and improve the game. Tap ACCEPT to agree and play.\nPrivacy Policy"},
        {TextWithUrl::Locale::Russian,
         "Мы используем ваши данные, чтобы показывать рекламу и улучшать игру. "
         "Нажмите ПРИНЯТЬ, чтобы согласиться и играть.\nПолитика конфиденциальности"}};
    engine::GameObject& link = engine::createUIObject("Privacy Policy Link", &text.transform());
    auto* linkRect = link.getComponent<engine::RectTransform>();
    // Anchored along the bottom edge with its pivot there, the link is a strip as wide as the text
    // box: 780 by 90 units, rising from the bottom.
    linkRect->setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    linkRect->setPivot({0.5f, 0.0f});
    linkRect->setSizeDelta({0.0f, 90.0f});
    withLinks.links = {{PrivacyPolicyUrl, engine::Ref<engine::RectTransform>(linkRect)}};
    text.setActive(true);
    engine::GameObject& accept = Panel("Accept Button", &popup.transform(), {0.5f, 0.18f}, {520.0f, 150.0f},
                                       {0.16f, 0.78f, 0.35f, 1.0f}, 50.0f);
    auto& acceptButton = accept.addComponent<engine::Button>();
    engine::Text& acceptLabel = Label("Accept Label", accept.transform(), "", 72);
    SetFittedText(acceptLabel, Localize("ACCEPT"), 72);
    // Hidden until FirstFrame knows whether consent is still needed.
    popup.setActive(false);

    root.setActive(false);
    auto& loading = root.addComponent<SceneLoading>();
    loading.sceneToLoad = std::move(sceneToLoad);
    loading.progressBar = engine::Ref<engine::Slider>(slider);
    loading.privacyPolicyButton = engine::Ref<engine::Button>(acceptButton);
    loading.gdprPopup = engine::Ref<engine::GameObject>(popup);
    root.setActive(true);
    return loading;
}

void SceneLoading::SetBar(float value) {
    if (engine::Slider* bar = progressBar.get()) bar->setValue(value);
}

float SceneLoading::Bar() const {
    return progressBar ? progressBar->value() : 0.0f;
}

void SceneLoading::start() {
    startRoutine(FirstFrame());
}

// Only a stored 1 counts as accepted. On the first run the key is written as 0, so later runs find
// it and still ask until the player accepts.
bool SceneLoading::IsPrivacyPolicyAccepted() {
    if (engine::PlayerPrefs::hasKey(PrefGdprAccepted))
        return engine::PlayerPrefs::getInt(PrefGdprAccepted) == 1;
    engine::PlayerPrefs::setInt(PrefGdprAccepted, 0);
    return false;
}

// The steps are made only now, when loading really begins. Without a function to make them, the
// load gets an empty list.
std::shared_ptr<engine::SceneLoadOperation> SceneLoading::StartLoading() {
    SceneSteps steps = sceneToLoad ? sceneToLoad() : SceneSteps{};
    return engine::Engine::get().loadSceneAsync("Game", std::move(steps));
}

engine::Routine SceneLoading::FirstFrame() {
    SetBar(0.0f);
    engine::Time::setTargetFrameRate(60);
    if (IsPrivacyPolicyAccepted()) {
        // The ads learn of the consent before the load starts, as they do in AcceptPrivacy.
        if (AdsManager* ads = AdsManager::Instance()) ads->SetUserConsent(true);
        if (gdprPopup) gdprPopup->setActive(false);
        co_await GetSceneLoadProgress(StartLoading());
        co_return;
    }
    if (gdprPopup) gdprPopup->setActive(true);
    if (engine::Button* button = privacyPolicyButton.get()) {
        // The routine ends after this, and nothing loads until the click. The subscription is kept
        // in a member so that it outlives the routine.
        acceptClick = button->onClick.subscribe([this] { AcceptPrivacy(); });
    }
}

void SceneLoading::AcceptPrivacy() {
    // Unsubscribes first, so a second tap finds no handler and cannot start a second load.
    acceptClick.reset();
    if (AdsManager* ads = AdsManager::Instance()) ads->SetUserConsent(true);
    engine::PlayerPrefs::setInt(PrefGdprAccepted, 1);
    if (gdprPopup) gdprPopup->setActive(false);
    startRoutine(GetSceneLoadProgress(StartLoading()));
}

// Runs in three stages: follow the load, fill up the minimum time, then let the scene in. The
// operation must not be null.
engine::Routine SceneLoading::GetSceneLoadProgress(std::shared_ptr<engine::SceneLoadOperation> operation) {
    // Without this the new scene could take over while the bar is still filling.
    operation->allowSceneActivation = false;
    for (auto& object : adsObjects) {
        if (object) object->setActive(true);
    }
    co_await CashedWait::ForSeconds(0.3f);
    // Counting starts after the short wait above, so that wait comes on top of the minimum time.
    float elapsed = 0.0f;
    // A progress of 0.9 counts as loaded here, since the last part is left for the activation.
    while (operation->progress() < 0.9f) {
        SetBar(operation->progress() * loadingMult);
        elapsed += engine::Time::deltaTime();
        co_await engine::nextFrame;
    }
    // The time spent loading counts towards the minimum. If the minimum were 2 s, a load of 1.5 s
    // would leave about 0.5 s to wait, and one of 3 s would skip this loop.
    while (elapsed <= minimalLoadingTime) {
        // Takes the larger of the bar's present value and the share of time passed before applying
        // the factor, so a low time share does not replace a bar that is further on.
        SetBar(loadingMult * std::max(Bar(), elapsed / minimalLoadingTime));
        elapsed += engine::Time::deltaTime();
        co_await engine::nextFrame;
    }
    // Raised before activation is allowed, so subscribers run ahead of the switch to the new
    // scene.
    if (EventSceneLoaded.hasSubscribers()) EventSceneLoaded.raise();
    operation->allowSceneActivation = true;
    while (!operation->isDone()) co_await engine::nextFrame;
}

void SceneLoading::onDestroy() {
    // The click handler captures this component, so it must not outlive it.
    acceptClick.reset();
}

}  // namespace hideaway
