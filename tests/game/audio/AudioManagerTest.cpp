/*
 * Checks that the audio manager turns a list of configured sounds into one audio source each and
 * steers them by name. The fixture builds three sounds that differ in looping, pausing, volume and
 * pitch, and the tests call the manager and then read the sources themselves to see what really
 * changed. Playing, muting and pausing act on those sources, while the fake play and stop calls
 * only notify listeners. Log captures check the warning for an unknown name and the mute messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"

namespace hideaway {
namespace {

std::shared_ptr<const engine::AudioClip> Clip(float seconds) {
    // One channel at 22050 samples a second, so 1.0 s gives 22050 samples; a fraction of a sample
    // is cut off.
    std::vector<int16_t> samples(static_cast<std::size_t>(seconds * 22050), 1000);
    return std::make_shared<const engine::AudioClip>("clip", 22050, 1, std::move(samples));
}

ExtSound Configured(std::string name, float volume, float pitch, bool loop, bool pausable) {
    ExtSound s;
    s.Name = std::move(name);
    s.sound.clip = Clip(1.0f);
    s.sound.Volume = volume;
    s.sound.Pitch = pitch;
    s.sound.Loop = loop;
    s.Pausable = pausable;
    return s;
}

// A manager with music that loops and pauses, a one-shot that pauses and one that does not.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        std::vector<ExtSound> sounds;
        sounds.push_back(Configured("BGMusic", 0.4f, 1.0f, true, true));
        sounds.push_back(Configured("Firework", 0.9f, 1.0f, false, true));
        sounds.push_back(Configured("Punch", 0.8f, 1.5f, false, false));
        manager = &engine.createObject("Audio Manager").addComponent<AudioManager>(std::move(sounds));
    }

    // Only for configured names: GetSound returns null for others, and the result is dereferenced
    // here.
    engine::AudioSource& Source(const char* name) { return *manager->GetSound(name)->Source.get(); }
    // Asks the sources directly and not the manager, so a sound started by mistake under another
    // name is counted too.
    int PlayingCount() {
        int n = 0;
        for (const ExtSound& s : manager->Sounds()) n += s.sound.Source->isPlaying() ? 1 : 0;
        return n;
    }

    engine::Engine engine;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, EachSoundGetsASourceOfItsOwnWithItsSettings) {
    struct Case {
        const char* name;
        float volume;
        float pitch;
        bool loop;
    };
    const Case cases[] = {
        {"BGMusic", 0.4f, 1.0f, true}, {"Firework", 0.9f, 1.0f, false}, {"Punch", 0.8f, 1.5f, false}};
    std::vector<engine::AudioSource*> sources;
    manager->gameObject().getComponents(sources);
    // All sources sit on the manager's own object, one for each configured sound, so the count
    // there has to be 3.
    EXPECT_EQ(sources.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioSource& source = Source(c.name);
        EXPECT_EQ(&source.gameObject(), &manager->gameObject());
        EXPECT_FLOAT_EQ(source.volume(), c.volume);
        EXPECT_FLOAT_EQ(source.pitch(), c.pitch);
        EXPECT_EQ(source.loop, c.loop);
        EXPECT_FALSE(source.isPlaying());
    }
    // Both sources have the same owner, so only their addresses can show that they are not shared.
    EXPECT_NE(&Source("Firework"), &Source("Punch"));
}

TEST_F(AudioManagerTest, PlayingAnUnknownNameWarnsWithTheNameAndPlaysNothing) {
    engine::LogCapture log;
    EXPECT_EQ(manager->Play("Fanfare"), nullptr);
    // The exact line count matters: it shows a single warning here, and checked again at the end
    // it proves that Stop and GetSound added nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.lines()[0].text, "Warning[AudioManager]>Play(): Can't find clip 'Fanfare'");
    EXPECT_EQ(PlayingCount(), 0);

    // Stopping or asking for an unknown name is quiet.
    manager->Stop("Fanfare");
    EXPECT_EQ(manager->GetSound("Fanfare"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioManagerTest, PlayStartsOnlyThatSoundAndStopEndsIt) {
    Sound* punch = manager->Play("Punch");
    ASSERT_NE(punch, nullptr);
    // Play returns the manager's own entry and not a copy, so both calls give the same address.
    EXPECT_EQ(punch, manager->GetSound("Punch"));
    EXPECT_TRUE(manager->IsPlaying("Punch"));
    EXPECT_EQ(manager->PlayingSource("Punch"), punch->Source.get());
    EXPECT_EQ(PlayingCount(), 1);
    manager->Stop("Punch");
    EXPECT_FALSE(manager->IsPlaying("Punch"));
    // PlayingSource gives a source only while it plays, although the source itself still exists
    // after the stop.
    EXPECT_EQ(manager->PlayingSource("Punch"), nullptr);
}

TEST_F(AudioManagerTest, ThePlayersMuteSwitchHoldsAgainstOtherMuting) {
    engine::LogCapture log;
    manager->MuteInternal(true);
    EXPECT_TRUE(log.contains("Called mute internal True"));
    for (const char* name : {"BGMusic", "Firework", "Punch"}) EXPECT_TRUE(Source(name).mute()) << name;

    // An outside request to unmute must not override the player's own switch, so everything stays
    // muted.
    manager->MuteAllExternal(false);
    for (const char* name : {"BGMusic", "Firework", "Punch"}) EXPECT_TRUE(Source(name).mute()) << name;

    manager->MuteInternal(false);
    EXPECT_TRUE(log.contains("Called mute internal False"));
    // With the player's switch off again, outside muting takes effect as usual.
    manager->MuteAllExternal(true);
    for (const char* name : {"BGMusic", "Firework", "Punch"}) EXPECT_TRUE(Source(name).mute()) << name;
}

TEST_F(AudioManagerTest, ToggleMuteAllFlipsEachSourceOnItsOwn) {
    // Starting from a mixed state tells flipping apart from setting: the muted source ends up
    // audible and the two audible ones muted. A single common value would leave all three alike.
    Source("Punch").setMute(true);
    manager->ToggleMuteAll();
    EXPECT_TRUE(Source("BGMusic").mute());
    EXPECT_TRUE(Source("Firework").mute());
    EXPECT_FALSE(Source("Punch").mute());
}

TEST_F(AudioManagerTest, PausingHoldsThePausableSoundsThatPlayAndResumesOnlyThose) {
    manager->Play("BGMusic");
    manager->Play("Punch");
    // The three sounds cover the three cases: BGMusic is pausable and playing, Punch plays but is
    // not pausable, Firework is pausable but idle. Only the first may change, and a paused sound
    // reports that it is not playing.
    manager->PauseSounds(true);
    EXPECT_FALSE(manager->IsPlaying("BGMusic"));
    EXPECT_TRUE(manager->IsPlaying("Punch")) << "not pausable";
    EXPECT_FALSE(manager->IsPlaying("Firework"));

    // Resuming must go by what the pause really stopped. Going by the pausable flag alone would
    // start Firework, which nobody had played.
    manager->PauseSounds(false);
    EXPECT_TRUE(manager->IsPlaying("BGMusic"));
    EXPECT_FALSE(manager->IsPlaying("Firework")) << "it was not playing when the pause came";
}

TEST_F(AudioManagerTest, AnnouncedRequestsReachListenersWithoutTouchingAnySource) {
    std::vector<std::string> heard;
    auto played =
        manager->OnSoundPlayed.subscribe([&](const std::string& n) { heard.push_back("play " + n); });
    auto stopped =
        manager->OnSoundStopped.subscribe([&](const std::string& n) { heard.push_back("stop " + n); });
    manager->FakePlay("Firework");
    manager->FakeStop("Firework");
    // Comparing the whole list checks the names, the order and that each request was heard exactly
    // once.
    EXPECT_EQ(heard, (std::vector<std::string>{"play Firework", "stop Firework"}));
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioManagerTest, ASecondManagerLeavesTheFirstInCharge) {
    // The second manager has no sounds, so if it had taken over, the instance check below would
    // fail. Playing Punch at the end shows that the first one still works.
    auto& second = engine.createObject("Second").addComponent<AudioManager>(std::vector<ExtSound>{});
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_NE(AudioManager::Instance(), &second);
    EXPECT_NE(manager->Play("Punch"), nullptr);
}

}  // namespace
}  // namespace hideaway
