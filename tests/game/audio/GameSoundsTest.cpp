// The sounds the game plays by itself, in the real game scene and on a hunter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MuteAudioButton.h"
#include "game/common/TimeManager.h"
#include "game/economy/Money.h"
#include "game/loading/GameScene.h"
#include "game/pools/CharactersNamesList.h"
#include "game/stages/GameStagesController.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// A rewarded video that is always ready and stays on screen until the test says otherwise.
// Always has a rewarded video, which plays to its end at once unless told to keep showing.
class ReadyAdNetwork : public AdNetwork {
public:
    explicit ReadyAdNetwork(bool keepsShowing) : keepsShowing(keepsShowing) {}
    // Keeps the handlers, because ShowRewarded reports back through them later.
    void Initialise(Handlers h) override { handlers = std::move(h); }
    void SetUserConsent(bool) override {}
    void CreateBanner() override {}
    void LoadInterstitial() override {}
    void LoadRewarded() override {}
    bool IsInterstitialReady() const override { return false; }
    bool IsRewardedReady() const override { return true; }
    void ShowInterstitial() override {}
    void ShowRewarded() override {
        // Returning without calling either handler leaves the video on screen as far as AdsManager
        // can tell, so IsShowingReward stays true.
        if (keepsShowing) return;
        // The reward is reported before the video is hidden, and each handler is tested first
        // because it may be unset.
        if (handlers.rewardReceived) handlers.rewardReceived();
        if (handlers.rewardedHidden) handlers.rewardedHidden();
    }

private:
    bool keepsShowing;
    Handlers handlers;
};

class GameSoundsTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side apart. Clearing
    // the folder before the store is opened means no preferences are left over from an earlier
    // run.
    GameSoundsTest() : dir(fs::temp_directory_path() / ("hideaway-sounds-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        // A fixed seed gives each test the same starting state for its random draws, which matters
        // most for the autoplayed round.
        engine::Random::initState(3);
    }
    // The body runs before the members are destroyed, so the engine still exists while these
    // process-wide objects go. The store is closed before its folder is deleted.
    ~GameSoundsTest() override {
        // The scene's start-up made these for the process; the next test starts without them.
        TimeManager::DestroyForTests();
        ActivePropsCounter::DestroyForTests();
        CharactersNamesList::DestroyForTests();
        Money::DestroyForTests();
        Keys::DestroyForTests();
        InternetConnectionChecker::DestroyForTests();
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }

    // Loads the real game scene with an ad network that needs no connection. The ads object is
    // created first, so the scene is built with AdsManager already there. With videosKeepShowing a
    // rewarded video stays up until the test ends; otherwise it finishes inside the call that
    // shows it.
    void Build(bool autoplay = false, bool playSound = false, bool videosKeepShowing = false) {
        engine.createObject("Ads").addComponent<AdsManager>(
            std::make_unique<ReadyAdNetwork>(videosKeepShowing));
        GameSceneSettings settings;
        settings.assetsDir = fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
        settings.autoplay = autoplay;
        settings.playSound = playSound;
        // The builder holds settings by reference, so it may run no later than the end of Build.
        // The two frames that follow are ticked while settings is still alive.
        engine.loadScene("Game", [&](engine::Scene& scene) { BuildGameScene(scene, settings); });
        Frames(2);
    }
    void Frames(int n) { engine.tickFrames(n, 1.0f / 60.0f); }
    static AudioManager& Audio() { return *AudioManager::Instance(); }
    // Being in the scene is not enough: the raycast at the centre of the named rectangle must hit
    // that same object. A missing name, or another graphic lying on top, gives false.
    static bool Pressable(const char* name) {
        const engine::RectTransform* rect = engine::UIInput::find(name);
        if (!rect) return false;
        const engine::Graphic* hit = engine::UIInput::current().raycast(rect->screenRect().center());
        return hit && &hit->gameObject() == &rect->gameObject();
    }
    // Tests that all sources share the given state. A mix of muted and unmuted sources fails for
    // both true and false, so EverySourceMuted(false) is stricter than the negation of
    // EverySourceMuted(true). An empty list passes either way.
    static bool EverySourceMuted(bool muted) {
        for (const ExtSound& s : Audio().Sounds())
            if (s.sound.Source->mute() != muted) return false;
        return true;
    }

    fs::path dir;
    engine::Engine engine;
};

TEST_F(GameSoundsTest, TheMusicStartsWithTheGameAndLoops) {
    Build();
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_TRUE(Audio().IsPlaying("BGMusic"));
    // 2400 frames are 40 seconds of game time, so music that is still playing must have looped.
    Frames(60 * 40);  // longer than the tune
    EXPECT_TRUE(Audio().IsPlaying("BGMusic"));
}

TEST_F(GameSoundsTest, TheMenusMuteButtonSilencesEverythingAndKeepsTheGameInTheMenu) {
    Build();
    ASSERT_TRUE(Pressable("Mute Button"));
    engine::UIInput::current().click("Mute Button");
    Frames(1);
    EXPECT_TRUE(EverySourceMuted(true));
    EXPECT_EQ(engine::PlayerPrefs::getInt(MuteAudioButton::PREF_MUTE), 1);
    // The button sits in the menu, where a press could also be taken as a start; the stage must
    // still be Menu after the click.
    EXPECT_EQ(GameStagesController::Instance()->CurrentStage(), Stages::Menu);

    engine::UIInput::current().click("Mute Button");
    Frames(1);
    EXPECT_TRUE(EverySourceMuted(false));
    EXPECT_EQ(engine::PlayerPrefs::getInt(MuteAudioButton::PREF_MUTE), 0);
}

TEST_F(GameSoundsTest, TheMuteButtonWaitsWhileARewardedVideoShows) {
    Build(false, false, true);
    // Mutes before the video starts, so the later click has something to undo: if it were obeyed,
    // the sources would be unmuted and the stored value would drop to 0.
    engine::UIInput::current().click("Mute Button");
    Frames(1);
    ASSERT_TRUE(EverySourceMuted(true)) << "the button answers outside a video";

    // The network was built to keep showing, so neither callback runs and the video is still up
    // when the button is clicked.
    AdsManager::Instance()->ShowRewardVideo([] {}, [] {});
    ASSERT_TRUE(AdsManager::Instance()->IsShowingReward());
    engine::UIInput::current().click("Mute Button");
    Frames(1);
    EXPECT_TRUE(EverySourceMuted(true));
    EXPECT_EQ(engine::PlayerPrefs::getInt(MuteAudioButton::PREF_MUTE), 1);
}

TEST_F(GameSoundsTest, ThePlayButtonClicks) {
    Build();
    // Checked before the press, so that the later check proves the press started the sound.
    EXPECT_FALSE(Audio().IsPlaying("Click"));
    engine::UIInput::current().click("Start Button");
    Frames(1);
    EXPECT_TRUE(Audio().IsPlaying("Click"));
}

TEST_F(GameSoundsTest, AWonRoundSetsOffTheFirework) {
    Build(true);
    int wins = 0;
    // The round can be won through either of two stages, so both events feed the same counter.
    engine::Subscription won = WinStage::EventStageStart.subscribe([&] { ++wins; });
    engine::Subscription tailsWon = TailsWinStage::EventStageStart.subscribe([&] { ++wins; });
    EXPECT_FALSE(Audio().IsPlaying("Firework"));
    // The limit of 28800 frames is eight minutes of game time, which ends the test if no round is
    // won. The loop leaves on the frame of the first win, so the sound is checked before it has
    // had time to run out.
    for (int frame = 0; frame < 60 * 60 * 8 && wins == 0; ++frame) Frames(1);
    ASSERT_GT(wins, 0) << "the autoplayer won no round";
    EXPECT_TRUE(Audio().IsPlaying("Firework"));
}

// The scene opens the device when asked; SDL's disk driver stands in for a sound card and records what it
// plays.
TEST_F(GameSoundsTest, WithSoundOnTheMusicReachesTheDevice) {
    // The name is built by adding to the folder's path as text, so the recording lies beside the
    // folder and not in it. The fixture's clean-up does not reach it, and the test deletes it
    // itself.
    const fs::path recording = dir.string() + "-device.raw";
    // Both variables must be set before Build, which opens the device because playSound is true.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    Build(false, true);
    EXPECT_EQ(engine::AudioDevice::driverName(), "disk");
    bool heard = false;
    // The device runs in real time while frames are simulated, so each pass sleeps 20 ms to let it
    // write. 250 passes allow at least five seconds, and the loop ends as soon as a loud enough
    // sample is found.
    for (int i = 0; i < 250 && !heard; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(recording, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Samples are 16-bit with the low byte first. The bytes B9 0B make 0x0BB9, or 3001, which
        // counts as heard; FF FF becomes -1 through the int16_t cast and does not. The uint8_t
        // casts stop a high low-byte from spreading its sign over the upper bits. Testing b + 1
        // skips an odd last byte, which can appear while the file is still being written.
        for (std::size_t b = 0; b + 1 < bytes.size() && !heard; b += 2) {
            const int v = static_cast<int16_t>(static_cast<uint8_t>(bytes[b]) |
                                               static_cast<uint8_t>(bytes[b + 1]) << 8);
            heard = v > 3000 || v < -3000;
        }
    }
    // The device is closed before the recording is deleted, so nothing is still writing to it. The
    // check on heard comes last, so the clean-up is done even when it fails.
    engine::AudioDevice::close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    fs::remove(recording);
    EXPECT_TRUE(heard) << "the music, a tenth of full scale or more, in what the device played";
}

// A bare hunter with the manager beside it.
class PunchSoundTest : public testing::UnitsWorld {
protected:
    PunchSoundTest() {
        std::vector<ExtSound> sounds(1);
        sounds[0].Name = "Punch";
        // 5512 samples at 22050 Hz are just under a quarter of a second.
        sounds[0].sound.clip = std::make_shared<const engine::AudioClip>(
            "Punch", 22050, 1, std::vector<int16_t>(22050 / 4, 800));
        engine.createObject("Audio Manager").addComponent<AudioManager>(std::move(sounds));
    }
};

TEST_F(PunchSoundTest, ASwingPlaysThePunchAndAnIgnoredOneDoesNot) {
    Hunter& hunter = MakeHunter({0, 0, 0});
    AudioManager& audio = *AudioManager::Instance();
    hunter.CanPunch = false;
    hunter.Punch();
    EXPECT_FALSE(audio.IsPlaying("Punch"));

    hunter.CanPunch = true;
    hunter.Punch();
    EXPECT_TRUE(audio.IsPlaying("Punch"));
    // The wait has to be longer than the quarter-second clip but shorter than the swing. The first
    // sound is then over while the next Punch still falls inside the swing, so a sound heard after
    // it could come from that call alone.
    seconds(0.5f);
    EXPECT_FALSE(audio.IsPlaying("Punch")) << "a quarter-second sound is over";
    hunter.Punch();  // mid-swing: ignored
    EXPECT_FALSE(audio.IsPlaying("Punch"));
}

}  // namespace
}  // namespace hideaway
