/*
 * Builds the settings panel in code and runs it: pausing, volumes, mute, language and the way back
 * to the menu. Create lays out the widgets and hands them to the component, whose awake then
 * subscribes to them. Open and Close are a pair around the flag `open`, and `pausedRound`
 * remembers what Open froze so that Close undoes just that. Volume changes go into the preferences
 * first and are applied to the sounds from there, while Refresh rewrites the texts from the
 * current state.
 */
#include "game/ui/PausePanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MuteAudioButton.h"
#include "game/common/TimeManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFit.h"
#include "game/progression/LevelChanger.h"
#include "game/stages/GameStagesController.h"
#include "game/widgets/SafeZone.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// Each language under its own name, so that a player who cannot read the current one finds theirs.
std::string NativeName(const std::string& language) {
    if (language == "Russian") return "РУССКИЙ";
    if (language == "Spanish") return "ESPAÑOL";
    if (language == "German") return "DEUTSCH";
    if (language == "French") return "FRANÇAIS";
    if (language == "Portuguese") return "PORTUGUÊS";
    // Any language without a line above, an unknown one included, is shown as English.
    return "ENGLISH";
}

// Builds a label and a slider side by side at height `y`. The slider component sits on the track,
// and its fill is a stretched child that it gets as fillRect.
engine::Slider& VolumeRow(engine::Transform& panel, const char* name, TextKey label, float y) {
    using theme::Box;
    theme::Label(std::string(name) + " Label", panel, Box::At({0.5f, 1.0f}, {-230.0f, y}, {300.0f, 90.0f}),
                 label, theme::BodySize);
    engine::Image& track =
        theme::Panel(std::string(name) + " Slider", panel,
                     Box::At({0.5f, 1.0f}, {150.0f, y}, {420.0f, 44.0f}), theme::Shade, 22.0f);
    engine::GameObject& fill =
        engine::createStretchedUIObject(std::string(name) + " Fill", &track.transform());
    auto& fillImage = fill.addComponent<engine::Image>();
    fillImage.color = theme::Yellow;
    fillImage.cornerRadius = 22.0f;
    // The fill lies over the track, so it must not catch the pointer meant for the slider
    // underneath.
    fillImage.raycastTarget = false;
    auto& slider = track.gameObject().addComponent<engine::Slider>();
    slider.fillRect = engine::Ref<engine::RectTransform>(fill.getComponent<engine::RectTransform>());
    return slider;
}

// Opens the settings when its button is pressed.
class OpenSettingsButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    // The button is assigned only after addComponent has returned, so the subscription waits for
    // start instead of awake. The panel is looked up at each click, and without one the click does
    // nothing.
    void start() override {
        if (engine::Button* b = button.get())
            click = b->onClick.subscribe([] {
                if (PausePanel* pause = PausePanel::Instance()) pause->Open();
            });
    }
    void onDestroy() override { click.reset(); }

private:
    engine::Subscription click;
};

// A volume that was never stored reads as 1, full volume; a stored value outside 0 to 1 is
// clamped, so 1.7 also reads as 1.
float StoredVolume(const char* key) {
    return std::clamp(engine::PlayerPrefs::getFloat(key, 1.0f), 0.0f, 1.0f);
}

}  // namespace

PausePanel& PausePanel::Create(engine::Transform* parent) {
    using theme::Box;
    engine::GameObject& root = theme::ScreenCanvas("Pause Canvas", parent, 45);
    engine::Transform& screen = root.transform();
    theme::Panel("Pause Backdrop", screen, Box::Fill(), theme::Shade, 0.0f).raycastTarget = true;
    engine::Image& panel = theme::Panel(
        "Pause Panel", screen, Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1240.0f}), theme::PanelDark);
    panel.shadowOffset = theme::ShadowOffset;
    engine::Transform& p = panel.transform();
    engine::Text& title =
        theme::Label("Pause Title", p, Box::At({0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 140.0f}),
                     TextKey("PAUSED"), theme::HeadingSize, theme::Yellow);
    engine::Button& resumeButton =
        theme::Button("Resume Button", p, Box::At({0.5f, 1.0f}, {0.0f, -290.0f}, {700.0f, 150.0f}),
                      TextKey("RESUME"), theme::Green);
    // Created without a caption: the label below is filled by Refresh, because its text changes
    // with the mute state. The language button works the same way.
    engine::Button& soundButton = theme::Button(
        "Sound Button", p, Box::At({0.5f, 1.0f}, {0.0f, -470.0f}, {700.0f, 130.0f}), "", theme::Blue);
    engine::Text& soundLabel =
        theme::Label("Sound Button Text", soundButton.transform(), Box::Fill(), "", theme::ButtonSize - 8);
    engine::Slider& musicSlider = VolumeRow(p, "Music", TextKey("MUSIC"), -620.0f);
    engine::Slider& effectsSlider = VolumeRow(p, "Effects", TextKey("EFFECTS"), -740.0f);
    engine::Button& languageButton = theme::Button(
        "Language Button", p, Box::At({0.5f, 1.0f}, {0.0f, -900.0f}, {700.0f, 130.0f}), "", theme::Purple);
    engine::Text& languageLabel = theme::Label("Language Button Text", languageButton.transform(),
                                               Box::Fill(), "", theme::ButtonSize - 8);
    engine::Button& menuButton =
        theme::Button("Menu Button", p, Box::At({0.5f, 1.0f}, {0.0f, -1080.0f}, {700.0f, 130.0f}),
                      TextKey("MAIN MENU"), theme::Orange);

    // The root is inactive while the component is added, which holds back awake until the
    // references below are set. Awake skips an empty reference, so running it earlier would leave
    // the buttons and sliders without handlers.
    root.setActive(false);
    auto& pause = root.addComponent<PausePanel>();
    pause.canvas = engine::Ref<engine::Canvas>(root.getComponent<engine::Canvas>());
    pause.resumeButton = engine::Ref<engine::Button>(resumeButton);
    pause.soundButton = engine::Ref<engine::Button>(soundButton);
    pause.languageButton = engine::Ref<engine::Button>(languageButton);
    pause.menuButton = engine::Ref<engine::Button>(menuButton);
    pause.musicSlider = engine::Ref<engine::Slider>(musicSlider);
    pause.effectsSlider = engine::Ref<engine::Slider>(effectsSlider);
    pause.soundText = engine::Ref<engine::Text>(soundLabel);
    pause.languageText = engine::Ref<engine::Text>(languageLabel);
    pause.titleText = engine::Ref<engine::Text>(title);
    root.setActive(true);
    SafeZone::WrapChildren(root);
    return pause;
}

void PausePanel::awake() {
    // The base class goes first, since the next line asks whether this instance became the
    // singleton. One that did not leaves without subscribing, so a single back press cannot toggle
    // two panels.
    SceneSingleton<PausePanel>::awake();
    if (!IsInstanceOfSingleton()) return;
    back = engine::Application::backPressed.subscribe([this] { Toggle(); });
    // Only losing the focus acts here. Getting it back leaves the panel open, so the round goes on
    // when the player closes it.
    focus = engine::Application::focusChanged.subscribe([this](bool focused) {
        if (!focused && !open && InRound()) Open();
    });
    if (engine::Button* b = resumeButton.get()) resume = b->onClick.subscribe([this] { Close(); });
    if (engine::Button* b = soundButton.get()) sound = b->onClick.subscribe([this] { ToggleSound(); });
    if (engine::Button* b = languageButton.get()) language = b->onClick.subscribe([this] { NextLanguage(); });
    if (engine::Button* b = menuButton.get()) menu = b->onClick.subscribe([this] { BackToMenu(); });
    if (engine::Slider* s = musicSlider.get()) {
        // The slider takes its stored position without notifying, so setting up the panel does not
        // count as a change by the player.
        s->setValueWithoutNotify(StoredVolume(PREF_MUSIC_VOLUME));
        music = s->onValueChanged.subscribe([this](float v) { SetMusicVolume(v); });
    }
    if (engine::Slider* s = effectsSlider.get()) {
        s->setValueWithoutNotify(StoredVolume(PREF_EFFECTS_VOLUME));
        effects = s->onValueChanged.subscribe([this](float v) { SetEffectsVolume(v); });
    }
    languageChanged = LocalizationManager::EventLanguageChanged.subscribe([this] { Refresh(); });
    ApplyStoredVolumes();
    // Only the canvas is switched off. The object stays active, and Open merely has to enable the
    // canvas again.
    if (engine::Canvas* c = canvas.get()) c->setEnabled(false);
}

void PausePanel::onDestroy() {
    // A panel destroyed while open never reaches Close, so the pause it put on the clock is lifted
    // here.
    if (open) {
        if (TimeManager* time = TimeManager::Instance()) time->UnpauseGame();
    }
}

bool PausePanel::InRound() {
    const GameStagesController* stages = GameStagesController::Instance();
    if (!stages) return false;
    switch (stages->CurrentStage()) {
        case Stages::Roll:
        case Stages::Seek:
        case Stages::HideBot:
        case Stages::HidePlayer:
        case Stages::SeekBot:
        case Stages::SeekPlayer:
        case Stages::Tails:
            return true;
        default:
            return false;
    }
}

void PausePanel::Open() {
    // A second call while open must not pause again: each PauseGame is matched by a single
    // UnpauseGame in Close.
    if (open) return;
    open = true;
    // Decided once per opening. Close, Refresh and BackToMenu go by this value, not by the stage
    // at their own time, so sounds paused here are the ones resumed later. From the start screen
    // it is false and the sounds play on, which lets the player hear the sliders.
    pausedRound = InRound();
    if (TimeManager* time = TimeManager::Instance()) time->PauseGame();
    if (pausedRound) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PauseSounds(true);
    }
    // Comes after pausedRound is set, which picks the title and the menu button, and before the
    // canvas is enabled, so that no outdated text appears.
    Refresh();
    if (engine::Canvas* c = canvas.get()) c->setEnabled(true);
}

void PausePanel::Close() {
    if (!open) return;
    open = false;
    if (TimeManager* time = TimeManager::Instance()) time->UnpauseGame();
    if (pausedRound) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PauseSounds(false);
    }
    pausedRound = false;
    // Dragging a slider sets its preference on each change; the explicit save is made once, on
    // closing.
    engine::PlayerPrefs::save();
    if (engine::Canvas* c = canvas.get()) c->setEnabled(false);
}

void PausePanel::Refresh() {
    const AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the stored choice is shown, where 1 means muted and a missing entry
    // means sound on.
    const bool muted =
        audio ? audio->InternalMute() : engine::PlayerPrefs::getInt(MuteAudioButton::PREF_MUTE, 0) == 1;
    if (engine::Text* t = soundText.get())
        SetFittedText(*t, Localize("SOUND") + ": " + Localize(muted ? "OFF" : "ON"), theme::ButtonSize - 8);
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (engine::Text* t = languageText.get())
        SetFittedText(*t, NativeName(manager ? manager->Language() : "English"), theme::ButtonSize - 8);
    if (engine::Text* t = titleText.get())
        SetFittedText(*t, Localize(pausedRound ? "PAUSED" : "SETTINGS"), theme::HeadingSize);
    if (engine::Button* b = menuButton.get()) b->gameObject().setActive(pausedRound);
}

// The new value is stored first, because ApplyStoredVolumes reads nothing but the preferences.
// Awake uses that same path, so a slider and a fresh start give the same loudness.
void PausePanel::SetMusicVolume(float volume) {
    engine::PlayerPrefs::setFloat(PREF_MUSIC_VOLUME, std::clamp(volume, 0.0f, 1.0f));
    ApplyStoredVolumes();
}

void PausePanel::SetEffectsVolume(float volume) {
    engine::PlayerPrefs::setFloat(PREF_EFFECTS_VOLUME, std::clamp(volume, 0.0f, 1.0f));
    ApplyStoredVolumes();
}

void PausePanel::ApplyStoredVolumes() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    const float musicVolume = StoredVolume(PREF_MUSIC_VOLUME);
    const float effectsVolume = StoredVolume(PREF_EFFECTS_VOLUME);
    for (const ExtSound& ext : audio->Sounds()) {
        // The sound's own Volume is the base and is never written here, so repeated calls do not
        // add up: a base of 0.5 with a stored 0.5 gives 0.25 each time. The one entry named
        // MusicSound follows the music slider, the others follow the effects slider.
        if (engine::AudioSource* source = ext.sound.Source.get())
            source->setVolume(ext.sound.Volume * (ext.Name == MusicSound ? musicVolume : effectsVolume));
    }
}

void PausePanel::ToggleSound() {
    // The start screen's switch keeps its picture and the stored choice in step.
    if (auto* button = engine::Engine::get().findObjectOfType<MuteAudioButton>(true)) {
        button->MuteClick();
    } else if (AudioManager* audio = AudioManager::Instance()) {
        audio->MuteInternal(!audio->InternalMute());
        // Read back after the switch, so the stored value is the state now in force.
        engine::PlayerPrefs::setInt(MuteAudioButton::PREF_MUTE, audio->InternalMute() ? 1 : 0);
    }
    Refresh();
}

void PausePanel::NextLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    const auto& offered = LocalizationManager::OfferedLanguages();
    auto it = std::find(offered.begin(), offered.end(), manager->Language());
    // Steps to the following entry and wraps from the last to the first. A current language that
    // is not in the list also leads to the first.
    const std::string& next = (it == offered.end() || it + 1 == offered.end()) ? offered.front() : *(it + 1);
    manager->LoadLanguage(next);
    // Stores what the manager reports after loading, not the name that was asked for.
    engine::PlayerPrefs::setString(PREF_LANGUAGE, manager->Language());
}

void PausePanel::BackToMenu() {
    // Copied before Close, which resets pausedRound. Closing comes first so that the clock and the
    // sounds run again before the stage and the level change.
    const bool wasRound = pausedRound;
    Close();
    // Opened outside a round, the panel has nothing to leave, and closing it is enough.
    if (!wasRound) return;
    // The round's stage is stopped first, so that no timer of it runs on into the fresh level.
    if (GameStagesController* stages = GameStagesController::Instance())
        stages->ForceChangeStage(Stages::Menu);
    if (LevelChanger* changer = LevelChanger::Instance())
        changer->ForceLoadWithoutStageStart(changer->CurrentIndex());
}

// Adds a gear button anchored to the screen's top right corner. It holds no reference to the
// panel, so the two can be created in either order.
engine::Button& MakeSettingsButton(engine::Transform& screen) {
    using theme::Box;
    engine::Button& button =
        theme::Button("Settings Button", screen, Box::At({1.0f, 1.0f}, {-40.0f, -190.0f}, {150.0f, 150.0f}),
                      "", theme::Blue);
    theme::Icon("Settings Icon", button.transform(), Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f}),
                theme::icon::Gear);
    button.gameObject().addComponent<OpenSettingsButton>().button = engine::Ref<engine::Button>(button);
    return button;
}

}  // namespace hideaway
