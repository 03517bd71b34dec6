/*
 * Drives the screen transition components through a real engine in hand-stepped frames and checks
 * the colours, positions, angles and scales they leave behind. Stage events are raised directly,
 * with no stage running: a raise starts a fade, slide or reset, and ticking the engine carries it
 * forward. Most checks therefore depend on how much time has passed since the last raise or
 * enable.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/LoseStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/WinStage.h"
#include "game/ui/transitions/FadeImage.h"
#include "game/ui/transitions/SpinImage.h"
#include "game/ui/transitions/Transitions.h"
#include "game/ui/transitions/UIAlphaLerper.h"
#include "game/ui/transitions/UIElementAnimator.h"
#include "game/ui/transitions/Vignette.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

// An eighth of a second is exact in binary, so adding up frames brings in no rounding error and
// the mid-way checks can be tight.
constexpr float frame = 0.125f;

class TransitionsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Declared after the engine because members are built in declaration order, so an engine
    // already exists when the canvas is made.
    engine::GameObject& canvas = theme::ScreenCanvas("Overlay", nullptr, 50);

    // Adding a half before the cast rounds to the nearest whole frame: 0.375 s gives 3.5, cut to 3
    // ticks. Durations that are not multiples of the frame drift, as 0.2 s would run 2 ticks, or
    // 0.25 s.
    void Run(float seconds) { engine.tickFrames(static_cast<int>(seconds / frame + 0.5f), frame); }
};

TEST_F(TransitionsTest, FadeBlindsTheHunterWhileTheBotsHideAndClearsForTheSeek) {
    BuildTransitions(canvas.transform());
    auto* fade = engine.findObjectOfType<FadeImage>();
    ASSERT_NE(fade, nullptr);
    auto* image = fade->getComponent<engine::Image>();
    const glm::vec3 colour(image->color);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);

    HideStageBot::EventStageStart.raise();
    Run(0.125f);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 1.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(glm::vec3(image->color), colour);

    SeekStagePlayer::EventStageStart.raise();
    Run(0.375f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);

    // A seek that starts while the fade is still coming in wins over it.
    HideStageBot::EventStageStart.raise();
    // One tick leaves the fade-in unfinished. The half second after the seek starts is longer than
    // the 0.375 s either fade needed above, so a surviving fade-in would show in the final alpha.
    Run(0.125f);
    SeekStagePlayer::EventStageStart.raise();
    Run(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(TransitionsTest, VignetteSlidesInForABotSeekAndResetsWhenTheRoundEnds) {
    Vignette& vignette = Vignette::Create(canvas.transform());
    engine::RectTransform* up = vignette.upImage->rectTransform();
    engine::RectTransform* down = vignette.downImage->rectTransform();
    const float h = vignette.UpImageHeight();
    ASSERT_GT(h, 0.0f);
    // Hidden means two things at once: both images are disabled, and each bar is parked one full
    // height of its own beyond its resting place, the upper at +h and the lower at minus its
    // height.
    auto expectHidden = [&] {
        EXPECT_FALSE(vignette.upImage->enabled());
        EXPECT_FALSE(vignette.downImage->enabled());
        EXPECT_FLOAT_EQ(up->anchoredPosition().y, h);
        EXPECT_FLOAT_EQ(down->anchoredPosition().y, -vignette.DownImageHeight());
    };
    expectHidden();

    SeekStageBot::EventStageStart.raise();
    EXPECT_TRUE(vignette.upImage->enabled());
    EXPECT_TRUE(vignette.downImage->enabled());
    Run(0.25f);  // half the slide: smoothstep is at a half too
    EXPECT_NEAR(up->anchoredPosition().y, h * 0.5f, 1e-3f);
    EXPECT_NEAR(down->anchoredPosition().y, -vignette.DownImageHeight() * 0.5f, 1e-3f);
    // Brings the total to 0.75 s for a slide of 0.5 s, so the bars must rest at zero and not run
    // past it.
    Run(0.5f);
    EXPECT_FLOAT_EQ(up->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(down->anchoredPosition().y, 0.0f);

    WinStage::EventStageStart.raise();
    expectHidden();

    // Reset in the middle of a slide stops it: the bars must not creep back in.
    SeekStageBot::EventStageStart.raise();
    Run(0.125f);
    LoseStage::EventStageStart.raise();
    Run(0.5f);
    expectHidden();
}

TEST_F(TransitionsTest, AlphaLerperSweepsUpAndDownAndKeepsTheColour) {
    engine::Image& image =
        theme::Panel("Blink", canvas.transform(), theme::Box::Fill(), {0.2f, 0.4f, 0.6f, 1.0f});
    UIAlphaLerper& lerper = UIAlphaLerper::Create(image, 0.2f, 1.0f);
    // One sweep covers 0.8 of alpha in four ticks of 0.2, half a second in all. A bound shows on
    // two ticks in a row where the direction turns.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.2f, 0.4f};
    for (float want : expected) {
        engine.tick(frame);
        EXPECT_NEAR(image.color.a, want, 1e-5f);
        EXPECT_NEAR(lerper.AlphaValue(), want, 1e-5f);
    }
    EXPECT_FLOAT_EQ(image.color.r, 0.2f);
    EXPECT_FLOAT_EQ(image.color.b, 0.6f);
}

TEST_F(TransitionsTest, SpinnerTurnsAtItsSpeed) {
    SpinImage& spin =
        SpinImage::Create(canvas.transform(), theme::Box::At({0.5f, 0.5f}, {0, 0}, {120, 120}), 90.0f);
    Run(1.0f);
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(TransitionsTest, PulseSwellsAndSettlesPausesWhenDisabledAndStartsAnewWhenEnabled) {
    engine::GameObject& element = theme::Node("Pulsing", canvas.transform(), theme::Box::Fill());
    UIElementAnimator& pulse = UIElementAnimator::Create(element, 1.0f, 0.9f, 1.2f);
    Run(0.5f);
    EXPECT_NEAR(element.transform().localScale().x, 1.1f, 1e-4f);  // in-out sine is half-way at half time
    Run(0.5f);
    EXPECT_NEAR(element.transform().localScale().x, 1.2f, 1e-4f);
    Run(0.875f);  // on the way down to the low bound
    // The same in-out sine, now falling from 1.2 towards 0.9: at 0.875 s the eased share is about
    // 0.962, so the scale is 1.2 - 0.3 * 0.962, or about 0.911.
    const float settling = 1.2f - 0.3f * 0.5f * (1.0f - std::cos(0.875f * std::numbers::pi_v<float>));
    EXPECT_NEAR(element.transform().localScale().x, settling, 1e-4f);

    pulse.setEnabled(false);
    Run(0.5f);
    EXPECT_NEAR(element.transform().localScale().x, settling, 1e-4f);
    EXPECT_FALSE(pulse.Seq().isPlaying());

    engine::TweenModule& tweens = *engine::TweenModule::current();
    // Taken while the pulse is paused and compared later with one playing, so a paused sequence
    // counts as active. Sequences left behind by the toggles below would raise the number.
    const int running = tweens.activeCount();
    for (int i = 0; i < 3; ++i) {
        pulse.setEnabled(true);
        pulse.setEnabled(false);
    }
    pulse.setEnabled(true);
    // Enabling puts the scale back to 1.0 at once, before any tick, instead of resuming from the
    // 0.911 where it was paused.
    EXPECT_FLOAT_EQ(element.transform().localScale().x, 1.0f);
    Run(0.25f);
    EXPECT_EQ(tweens.activeCount(), running);  // the old pulses were ended, not left paused
    EXPECT_TRUE(pulse.Seq().isPlaying());
}

}  // namespace
}  // namespace hideaway
