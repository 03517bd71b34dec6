/*
 * Checks how AudioSource keeps time when no device has been opened: playing, pausing, looping,
 * pitch, volume and mute. Each test sets a clip on the fixture's one source, calls its methods and
 * moves the engine's clock by hand through Seconds(), so no real time passes and the results do
 * not depend on the machine's speed. The last test confirms that none of this starts SDL's audio
 * subsystem.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A source on an object of a scene ticked by hand, with no sound device: the silent backend keeps time on
// the engine's clock.
class SilentSourceTest : public ::testing::Test {
protected:
    // The source is a reference to a component made by the engine, so engine has to be declared,
    // and therefore built, before it.
    SilentSourceTest() : source(engine.createObject("Speaker").addComponent<AudioSource>()) {}

    // Rounds to whole frames: 0.3 s is 18 frames, and plain truncation could give 17 when the
    // float division lands just below.
    void Seconds(float seconds) { engine.tickFrames(static_cast<int>(std::lround(seconds / Frame)), Frame); }

    Engine engine;
    AudioSource& source;
};

TEST_F(SilentSourceTest, ASoundRunsForItsClipsLengthAtItsPitchOrForeverWhenLooping) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        float stillPlayingAt;
        float overAt;  // negative: never over
    };
    // A 0.5 s clip: twice the pitch is half the time.
    const Case cases[] = {
        {"normal pitch", 1.0f, false, 0.45f, 0.55f},
        {"double pitch", 2.0f, false, 0.2f, 0.3f},
        {"half pitch", 0.5f, false, 0.95f, 1.05f},
        {"looping", 1.0f, true, 5.0f, -1.0f},
    };
    // The cases share one source, so each sets clip, pitch and loop anew and ends with stop();
    // without it the looping sound would still be running.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.clip = testing::ToneClip(0.5f);
        source.setPitch(c.pitch);
        source.loop = c.loop;
        source.play();
        EXPECT_TRUE(source.isPlaying());
        Seconds(c.stillPlayingAt);
        EXPECT_TRUE(source.isPlaying());
        if (c.overAt > 0.0f) {
            // Only the rest of the time is added: at normal pitch 0.45 s and then 0.1 s, reaching
            // 0.55 s of a 0.5 s clip. The looping case skips this after 5 s, ten times the clip's
            // length.
            Seconds(c.overAt - c.stillPlayingAt);
            EXPECT_FALSE(source.isPlaying());
        }
        source.stop();
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(SilentSourceTest, APausedSoundHoldsItsPlaceAndGoesOnFromThere) {
    source.clip = testing::ToneClip(0.5f);
    source.play();
    Seconds(0.3f);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    // These 2 s would end the clip four times over if the pause let time run on.
    Seconds(2.0f);
    source.resume();
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.15f);
    EXPECT_TRUE(source.isPlaying()) << "0.45 s of the 0.5 s played";
    // Brings the time played to 0.3 + 0.15 + 0.1 = 0.55 s, with the pause left out.
    Seconds(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, PlayStartsAgainFromTheBeginning) {
    source.clip = testing::ToneClip(0.5f);
    source.play();
    Seconds(0.4f);
    source.play();
    Seconds(0.4f);
    EXPECT_TRUE(source.isPlaying()) << "0.4 s into the second start, not 0.8 s into the first";
}

TEST_F(SilentSourceTest, NothingPlaysWithoutAClipOrOnceTheObjectIsSwitchedOff) {
    // The fixture gives the source no clip, so this play() has nothing to start.
    source.play();
    EXPECT_FALSE(source.isPlaying());

    source.clip = testing::ToneClip(0.5f);
    source.play();
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSourceTest, VolumeStaysWithinZeroAndOneAndMuteKeepsTheSoundRunning) {
    // Pairs of the volume set and the volume read back: 1.7 is cut to 1 and -0.5 raised to 0.
    const std::pair<float, float> volumes[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& [set, kept] : volumes) {
        SCOPED_TRACE(set);
        source.setVolume(set);
        EXPECT_FLOAT_EQ(source.volume(), kept);
    }
    source.clip = testing::ToneClip(0.5f);
    source.play();
    source.setMute(true);
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentSourceTest, PlayingWithoutAnOpenedDeviceNeverTouchesTheSoundSystem) {
    source.clip = testing::ToneClip(0.5f);
    source.loop = true;
    source.play();
    source.pause();
    source.resume();
    Seconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(AudioDevice::driverName(), "");
    // SDL_WasInit returns the asked-for subsystems that are running, so 0 means audio was not
    // started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
