/*
 * Checks how a controller fades one named sound after play and stop requests made to the audio
 * manager. A request goes to the manager by name, the controller acts on it when the name matches
 * its SoundName, and the tests read the result from the volume of the manager's own source. The
 * volume moves one step at the request itself and further steps as frames are ticked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AutomaticSoundController.h"

namespace hideaway {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A manager with one quiet half-second sound and a controller that fades it by a quarter a frame.
class AutomaticSoundControllerTest : public ::testing::Test {
protected:
    AutomaticSoundControllerTest() {
        std::vector<ExtSound> sounds(1);
        sounds[0].Name = "Crowd";
        // 11025 mono samples at 22050 Hz last half a second, which is 30 frames at 60 a second.
        sounds[0].sound.clip = std::make_shared<const engine::AudioClip>(
            "Crowd", 22050, 1, std::vector<int16_t>(22050 / 2, 900));
        sounds[0].sound.Volume = 0.0f;
        engine::GameObject& object = engine.createObject("Audio Manager");
        manager = &object.addComponent<AudioManager>(std::move(sounds));
        controller = &object.addComponent<AutomaticSoundController>();
        controller->SoundName = "Crowd";
        controller->FadeInStep = 0.25f;
        controller->FadeOutStep = 0.25f;
        controller->TargetVolume = 1.0f;
        // One frame runs before the test body, after the controller's settings are in place.
        engine.tick(Frame);
    }

    engine::AudioSource& Source() { return *manager->GetSound("Crowd")->Source.get(); }

    engine::Engine engine;
    AudioManager* manager = nullptr;
    AutomaticSoundController* controller = nullptr;
};

TEST_F(AutomaticSoundControllerTest, APlayRequestFadesTheSoundInAStepAFrame) {
    manager->FakePlay("Crowd");
    EXPECT_TRUE(manager->IsPlaying("Crowd"));
    EXPECT_FLOAT_EQ(Source().volume(), 0.25f);
    // The request has already applied the first step, 0.25, without a frame. The repeated 1.0
    // shows the volume holding at TargetVolume.
    const float expected[] = {0.5f, 0.75f, 1.0f, 1.0f};
    for (float v : expected) {
        engine.tick(Frame);
        EXPECT_FLOAT_EQ(Source().volume(), v);
    }
}

TEST_F(AutomaticSoundControllerTest, AStopRequestFadesTheSoundOutAndThenStopsIt) {
    manager->FakePlay("Crowd");
    engine.tickFrames(4, Frame);
    manager->FakeStop("Crowd");
    // The stop request also takes its first step at once, 1.0 to 0.75. Three frames then give 0.5,
    // 0.25 and 0.
    EXPECT_FLOAT_EQ(Source().volume(), 0.75f);
    engine.tickFrames(3, Frame);
    EXPECT_FLOAT_EQ(Source().volume(), 0.0f);
    EXPECT_TRUE(manager->IsPlaying("Crowd")) << "stopped only once the fade has gone below zero";
    engine.tickFrames(2, Frame);
    EXPECT_FALSE(manager->IsPlaying("Crowd"));
}

TEST_F(AutomaticSoundControllerTest, RequestsForOtherNamesAreLeftAlone) {
    manager->FakePlay("Music");
    engine.tick(Frame);
    EXPECT_FALSE(manager->IsPlaying("Crowd"));
    EXPECT_FALSE(controller->IsPlaying());
}

TEST_F(AutomaticSoundControllerTest, ALoopingControllerStartsTheSoundAgainWhenItRunsOut) {
    controller->Loop = true;
    manager->FakePlay("Crowd");
    // 45 frames are 0.75 s, so a sound still playing here must have been started a second time.
    engine.tickFrames(45, Frame);  // past the half-second sound
    EXPECT_TRUE(manager->IsPlaying("Crowd"));
    EXPECT_TRUE(controller->IsPlaying());

    controller->Loop = false;
    engine.tick(Frame);
    EXPECT_FALSE(controller->IsPlaying()) << "without Loop the controller lets the sound end";
}

}  // namespace
}  // namespace hideaway
