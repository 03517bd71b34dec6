/*
 * Checks that the mute choice is applied to all sources, shown on the button, stored in the
 * preferences and restored at the next start. Each launch is an engine with its own audio manager
 * and button, while the preference folder belongs to the fixture and carries the choice between
 * launches. A click travels from the button's onClick to MuteAudioButton, which changes the
 * sources, the icon and the stored value together. The last test does the same for
 * ButtonsMuteManagement, which has a separate key and three images.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/ButtonsMuteManagement.h"
#include "game/audio/MuteAudioButton.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// The tests compare these names with the image's icon, so the two need only differ from each
// other.
constexpr const char* MutedIcon = "cross";
constexpr const char* UnmutedIcon = "wifi";

// Two sounds are needed to tell muting every source from muting just one. Each gets a one-second
// clip, 22050 samples at 22050 Hz.
std::vector<ExtSound> TwoSounds() {
    std::vector<ExtSound> sounds(2);
    sounds[0].Name = "BGMusic";
    sounds[1].Name = "Punch";
    for (ExtSound& s : sounds)
        s.sound.clip =
            std::make_shared<const engine::AudioClip>(s.Name, 22050, 1, std::vector<int16_t>(22050, 500));
    return sounds;
}

// One launch of the game: a scene with the audio manager and the menu's mute button, over a prefs folder
// that outlives the launch.
class Launch {
public:
    // The caller's flag is captured by reference and read whenever the button asks, so a test can
    // change it after the launch. The flag must therefore outlive this object; the fixture
    // declares it before launch, which makes it the later of the two to be destroyed.
    explicit Launch(bool& videoShowing) {
        manager = &engine.createObject("Audio Manager").addComponent<AudioManager>(TwoSounds());
        engine::GameObject& object = engine.createObject("Mute Button");
        image = &object.addComponent<engine::Image>();
        button = &object.addComponent<engine::Button>();
        mute = &object.addComponent<MuteAudioButton>();
        mute->button = engine::Ref<engine::Button>(button);
        mute->muteImage = engine::Ref<engine::Image>(image);
        mute->mutedSprite = MutedIcon;
        mute->unmutedSprite = UnmutedIcon;
        mute->isShowingRewardedVideo = [&videoShowing] { return videoShowing; };
        // The button's references, icons and video check are set before this first frame, in which
        // the stored choice is applied. Tests can thus check the result straight after
        // construction.
        engine.tick(1.0f / 60.0f);
    }

    bool AllMuted() const {
        for (const ExtSound& s : manager->Sounds())
            if (!s.sound.Source->mute()) return false;
        return true;
    }
    // Not the opposite of AllMuted: with one of the two sources muted, both functions return
    // false.
    bool NoneMuted() const {
        for (const ExtSound& s : manager->Sounds())
            if (s.sound.Source->mute()) return false;
        return true;
    }

    engine::Engine engine;
    AudioManager* manager = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    MuteAudioButton* mute = nullptr;
};

class MuteAudioButtonTest : public ::testing::Test {
protected:
    // The process id keeps parallel test runs out of each other's folder, and deleting the folder
    // first makes every test begin with no stored choice.
    MuteAudioButtonTest() : dir(fs::temp_directory_path() / ("hideaway-mute-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
    }
    ~MuteAudioButtonTest() override {
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }

    // Quits (saving the store as the app does), then starts again from the file alone.
    void Relaunch() {
        // The old engine goes before the store is saved, so anything written during its shutdown
        // would be saved too. Closing and reopening the store then drops the values in memory, and
        // the new launch sees just what reached the disk.
        launch.reset();
        ASSERT_TRUE(engine::PlayerPrefs::save());
        engine::PlayerPrefs::close();
        engine::PlayerPrefs::open(dir);
        launch.emplace(videoShowing);
    }

    fs::path dir;
    bool videoShowing = false;
    std::optional<Launch> launch;
};

TEST_F(MuteAudioButtonTest, AtTheFirstLaunchSoundIsOnAndThatIsStored) {
    launch.emplace(videoShowing);
    EXPECT_TRUE(launch->NoneMuted());
    EXPECT_FALSE(launch->mute->Muted());
    EXPECT_EQ(launch->image->icon, UnmutedIcon);
    // getInt alone could not tell a stored 0 from a default, so the key itself must exist although
    // nobody has clicked.
    ASSERT_TRUE(engine::PlayerPrefs::hasKey(MuteAudioButton::PREF_MUTE));
    EXPECT_EQ(engine::PlayerPrefs::getInt(MuteAudioButton::PREF_MUTE), 0);
}

TEST_F(MuteAudioButtonTest, AStoredMuteSilencesEverySourceAtTheFirstFrame) {
    // Written before the launch, so the button finds it in its first frame without any click.
    engine::PlayerPrefs::setInt(MuteAudioButton::PREF_MUTE, 1);
    launch.emplace(videoShowing);
    EXPECT_TRUE(launch->AllMuted());
    EXPECT_TRUE(launch->manager->InternalMute());
    EXPECT_EQ(launch->image->icon, MutedIcon);
}

TEST_F(MuteAudioButtonTest, EachClickFlipsTheSoundAndTheChoiceSurvivesARelaunch) {
    launch.emplace(videoShowing);
    // Raises the event directly, without a pointer or a raycast, and the effect is checked without
    // ticking a frame.
    launch->button->onClick.raise();
    EXPECT_TRUE(launch->AllMuted());
    EXPECT_EQ(launch->image->icon, MutedIcon);
    EXPECT_EQ(engine::PlayerPrefs::getInt(MuteAudioButton::PREF_MUTE), 1);

    Relaunch();
    EXPECT_TRUE(launch->AllMuted()) << "muted again from the saved file";
    EXPECT_EQ(launch->image->icon, MutedIcon);

    // The second round covers the way back: a stored 0 must survive a relaunch just as the stored
    // 1 did.
    launch->button->onClick.raise();
    EXPECT_TRUE(launch->NoneMuted());
    Relaunch();
    EXPECT_TRUE(launch->NoneMuted());
    EXPECT_EQ(launch->image->icon, UnmutedIcon);
}

TEST_F(MuteAudioButtonTest, AClickWhileARewardedVideoShowsChangesNothing) {
    launch.emplace(videoShowing);
    // The running launch sees this at its next click, because it holds a reference to the flag.
    videoShowing = true;
    launch->button->onClick.raise();
    EXPECT_TRUE(launch->NoneMuted());
    EXPECT_EQ(launch->image->icon, UnmutedIcon);
    EXPECT_EQ(engine::PlayerPrefs::getInt(MuteAudioButton::PREF_MUTE), 0);

    videoShowing = false;
    launch->button->onClick.raise();
    EXPECT_TRUE(launch->AllMuted()) << "the same click once the video is over";
}

// The three-button variant keeps its own key and flips every source's mute on each toggle.
TEST_F(MuteAudioButtonTest, TheThreeButtonSwitchRestoresItsOwnStoredChoice) {
    engine::PlayerPrefs::setInt(ButtonsMuteManagement::PREF_MUTED, 1);
    // This test builds its own scene and leaves launch empty; from the fixture it uses the opened
    // preference store.
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Audio Manager");
    auto& manager = object.addComponent<AudioManager>(TwoSounds());
    std::vector<engine::Image*> images;
    auto& buttons = object.addComponent<ButtonsMuteManagement>();
    // Walks over pointers to the three references, gives each an image on an object of its own,
    // and keeps the images so that all three can be checked afterwards.
    for (auto* ref : {&buttons.MainMenuSoundButton, &buttons.PauseSoundButton, &buttons.RestartSoundButton}) {
        images.push_back(&engine.createObject("Sound Button").addComponent<engine::Image>());
        *ref = engine::Ref<engine::Image>(images.back());
    }
    buttons.VolumeOffSprite = "off";
    buttons.VolumeOnSprite = "on";
    engine.tick(1.0f / 60.0f);
    EXPECT_TRUE(buttons.SoundMuted());
    for (const ExtSound& s : manager.Sounds()) EXPECT_TRUE(s.sound.Source->mute());
    for (const engine::Image* image : images) EXPECT_EQ(image->icon, "on");

    // The sources start out muted from the stored 1, so a single flip has to leave all of them
    // unmuted and store 0.
    buttons.ToggleMute();
    EXPECT_EQ(engine::PlayerPrefs::getInt(ButtonsMuteManagement::PREF_MUTED), 0);
    for (const ExtSound& s : manager.Sounds()) EXPECT_FALSE(s.sound.Source->mute());
    for (const engine::Image* image : images) EXPECT_EQ(image->icon, "off");
}

}  // namespace
}  // namespace hideaway
