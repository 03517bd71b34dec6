#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/tools/Singletons.h"

namespace engine {
class Button;
class Canvas;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

// The settings, over everything: resume, sound on or off, music and effects volume, language, and during a
// round the way back to the menu. Opening it freezes the round (both unit time scales and the game's
// clock) and closing it gives them back. The back button (Escape) opens and closes it; losing the window's
// focus during a round opens it. Every choice is stored.
class PausePanel : public SceneSingleton<PausePanel> {
public:
    static constexpr const char* PREF_MUSIC_VOLUME = "musicVolume";
    static constexpr const char* PREF_EFFECTS_VOLUME = "effectsVolume";
    static constexpr const char* PREF_LANGUAGE = "language";
    static constexpr const char* MusicSound = "BGMusic";

    static PausePanel& Create(engine::Transform* parent);

    void awake() override;
    void onDestroy() override;

    void Open();
    void Close();
    void Toggle() { IsOpen() ? Close() : Open(); }
    bool IsOpen() const { return open; }

    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void ToggleSound();
    // The next offered language; its texts replace the current ones at once.
    void NextLanguage();
    void BackToMenu();

    // A round is under way: the panel pauses it and offers the way back to the menu.
    static bool InRound();
    // Applies the stored volumes to the game's sounds.
    static void ApplyStoredVolumes();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> languageText;
    engine::Ref<engine::Text> titleText;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Refresh();

    bool open = false;
    bool pausedRound = false;
    engine::Subscription back, focus, resume, sound, language, menu, music, effects, languageChanged;
};

// The settings button of the start screen's top bar.
engine::Button& MakeSettingsButton(engine::Transform& screen);

}  // namespace hideaway
