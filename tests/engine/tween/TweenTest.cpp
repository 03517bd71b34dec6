/*
 * Checks the tween system by starting tweens, advancing the engine a fixed number of frames and
 * comparing the values reached with ones worked out by hand. A tween call returns a handle, which
 * setters refine in a chain; the tween itself advances inside engine ticks, and the handle turns
 * invalid once it completes or loses its target. Sequences arrange tweens, intervals and callbacks
 * on one timeline. Where easing is linear, the expected value is the start plus the elapsed share
 * of the distance.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Frames of a quarter second add up exactly, so a tween ends on the frame it should.
constexpr float frame = 0.25f;

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stand above the
    // object it creates.
    GameObject& object = engine.createObject("Target");
    Transform& transform = object.transform();

    // Turns seconds into whole frames, rounded to the nearest: run(0.5f) is 2 frames and run(2.5f)
    // is 10.
    void run(float seconds) { engine.tickFrames(static_cast<int>(seconds / frame + 0.5f), frame); }
    float x() const { return transform.localPosition().x; }
};

struct EaseCase {
    Ease ease;
    float atHalf;
};

TEST(EaseTest, StartsAtZeroEndsAtOneAndHasItsShapeHalfWay) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},       {Ease::InCubic, 0.125f},
        {Ease::OutQuad, 0.75f},      {Ease::OutQuart, 0.9375f},   {Ease::OutQuint, 0.96875f},
        {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::InOutSine, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(evaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
    }
    // At half time InOutSine gives 0.5 just as Linear does, so a second point is needed to tell
    // them apart: (1 - cos 45°) / 2 = 0.1464.
    EXPECT_NEAR(evaluateEase(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
    tweenLocalPosition(transform, {8, 0, 0}, 1.0f);
    run(0.5f);
    // OutQuad has covered 0.75 of the way at half time, and 0.75 * 8 = 6.
    EXPECT_NEAR(x(), 6.0f, 1e-4f);
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), 8.0f);
}

// The start is read when the delay runs out, so the tween goes from 2, not 0, to 10; half a second
// later that is 2 + 8 * 0.5 = 6. Delay and duration add up, which makes it end at 1.5 s.
TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartValueWhenItEnds) {
    Tween t = tweenLocalPosition(transform, {10, 0, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    run(0.25f);
    transform.setLocalPosition({2, 0, 0});  // moved by someone else during the delay
    run(0.25f);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    run(0.5f);
    EXPECT_NEAR(x(), 6.0f, 1e-4f);
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_FALSE(t.isValid());
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expected;  // x after each half second
    bool validAtEnd;
};

// A time on a loop boundary already belongs to the next loop: a restart shows 0 at 1 s, not 10,
// and 10 appears when the last loop ends. Two yoyo loops are one trip out and one back, so that
// case ends at 0.
TEST_F(TweenTest, LoopsRestartOrYoyoAndStopAfterTheirCount) {
    const LoopCase cases[] = {
        {"two restarts", 2, LoopType::Restart, {5, 0, 5, 10, 10}, false},
        {"two yoyo", 2, LoopType::Yoyo, {5, 10, 5, 0, 0}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        killTweensOf(transform);
        transform.setLocalPosition({0, 0, 0});
        Tween t =
            tweenLocalPosition(transform, {10, 0, 0}, 1.0f).setEase(Ease::Linear).setLoops(c.loops, c.type);
        for (float want : c.expected) {
            run(0.5f);
            EXPECT_NEAR(x(), want, 1e-4f);
        }
        EXPECT_EQ(t.isValid(), c.validAtEnd);
    }
}

TEST_F(TweenTest, SequencePlaysInOrderWithIntervalsJoinsAndCallbacks) {
    GameObject& other = engine.createObject("Other");
    std::vector<std::string> log;
    Sequence seq = sequence();
    // Both joined tweens run from 0 to 1 s, the callback fires at 1 s, the interval lasts until
    // 1.5 s and the way back until 2.5 s. join() shares the start of the tween before it and here
    // adds nothing to the duration.
    seq.append(tweenLocalPosition(transform, {4, 0, 0}, 1.0f).setEase(Ease::Linear))
        .join(tweenLocalScale(other.transform(), {3, 3, 3}, 1.0f).setEase(Ease::Linear))
        .appendCallback([&] { log.push_back("first done"); })
        .appendInterval(0.5f)
        .append(tweenLocalPosition(transform, {0, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] {
            log.push_back("back");
        }))
        .appendCallback([&] { log.push_back("end"); });
    seq.onComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);

    run(0.5f);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    EXPECT_NEAR(other.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"first done"});
    run(0.5f);  // the interval: nothing moves
    EXPECT_FLOAT_EQ(x(), 4.0f);
    run(0.5f);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // The last three entries come in the same frame, from the inside out: the tween's own
    // completion, the callback placed after it, then the sequence's completion.
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "back", "end", "sequence"}));
    EXPECT_FALSE(seq.isValid());
}

TEST_F(TweenTest, RestartingSequenceRewindsToTheFirstTweensStart) {
    // Two tweens of one value: on each new loop the value must start again from where the first one began.
    transform.setLocalScale({1, 1, 1});
    Sequence seq = sequence();
    seq.append(tweenLocalScale(transform, {2, 2, 2}, 1.0f).setEase(Ease::Linear))
        .append(tweenLocalScale(transform, {1.5f, 1.5f, 1.5f}, 1.0f).setEase(Ease::Linear));
    seq.setLoops(-1);
    // One loop takes 2 s. At the fourth sample it wraps, and the scale is 1, the first tween's
    // start, not 1.5, where the second tween ended.
    const float expected[] = {1.5f, 2.0f, 1.75f, 1.0f, 1.5f, 2.0f};
    for (float want : expected) {
        run(0.5f);
        EXPECT_NEAR(transform.localScale().x, want, 1e-4f);
    }
    EXPECT_TRUE(seq.isValid());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsAndCompletingOneJumpsToItsEnd) {
    Sequence seq = sequence();
    seq.append(tweenLocalPosition(transform, {4, 0, 0}, 1.0f).setEase(Ease::Linear))
        .append(tweenLocalScale(transform, {2, 2, 2}, 1.0f).setEase(Ease::Linear));
    seq.setLoops(2, LoopType::Yoyo);
    // The way out takes 2 s, so this is half a second into the way back: the scale is undone
    // first, from 2 to 1.5, while x still waits at 4. At 3.5 s the scale is back at 1 and x is
    // half way down.
    run(2.5f);
    EXPECT_NEAR(transform.localScale().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(x(), 4.0f);
    run(1.0f);
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(seq.isValid());

    // Completed before it ever played: every tween lands on its end and every callback runs once.
    GameObject& other = engine.createObject("Other");
    int calls = 0;
    Sequence unplayed = sequence();
    unplayed.append(tweenLocalPosition(other.transform(), {0, 3, 0}, 1.0f))
        .appendCallback([&] { ++calls; })
        .append(tweenLocalScale(other.transform(), {4, 4, 4}, 1.0f).onComplete([&] { ++calls; }));
    unplayed.onComplete([&] { ++calls; });
    unplayed.complete();
    EXPECT_FLOAT_EQ(other.transform().localPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 4.0f);
    // The appended callback, the scale tween's completion and the sequence's completion make 3;
    // running on afterwards adds none.
    EXPECT_EQ(calls, 3);
    run(2.0f);
    EXPECT_EQ(calls, 3);
}

// Both tweens are a quarter through after 0.5 of 2 s, at 2.5. A plain kill leaves the value there
// and skips the callback; with complete set, the value jumps to 10 and the callback runs. The
// return value counts the tweens killed, so a repeated call gives 0.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletesWithTheCallback) {
    GameObject& b = engine.createObject("B");
    int completions = 0;
    tweenLocalPosition(transform, {10, 0, 0}, 2.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    tweenLocalPosition(b.transform(), {10, 0, 0}, 2.0f).setEase(Ease::Linear).onComplete([&] {
        ++completions;
    });
    run(0.5f);
    EXPECT_EQ(killTweensOf(transform), 1);
    EXPECT_EQ(killTweensOf(b, /*complete=*/true), 1);  // by the object: its transform's tweens go too
    EXPECT_FLOAT_EQ(x(), 2.5f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
    run(1.0f);
    EXPECT_FLOAT_EQ(x(), 2.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(killTweensOf(transform), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOnFromThere) {
    Tween t = tweenLocalPosition(transform, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
    run(0.25f);
    t.pause();
    run(1.0f);
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
    EXPECT_FALSE(t.isPlaying());
    t.play();
    run(0.5f);
    EXPECT_NEAR(x(), 7.5f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
    GameObject& ui = engine.createObject("UI");
    tweenLocalPosition(transform, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
    tweenLocalPosition(ui.transform(), {10, 0, 0}, 1.0f).setEase(Ease::Linear).setUnscaled();
    Time::setTimeScale(0.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_NEAR(ui.transform().localPosition().x, 5.0f, 1e-4f);
    Time::setTimeScale(1.0f);
    // The held half second is not made up, so the scaled tween stands at 5 and not at 10.
    run(0.5f);
    EXPECT_NEAR(x(), 5.0f, 1e-4f);
}

// Covers a transform tween, an image fade and a sequence tied to an object by setLink(). One
// target goes by destroyImmediate(), the other by destroy(), and no completion or appended
// callback may run afterwards.
TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    GameObject& doomed = engine.createObject("Doomed");
    auto& image = engine.createObject("Image").addComponent<Image>();
    bool called = false;
    Tween t = tweenLocalPosition(doomed.transform(), {10, 0, 0}, 1.0f).onComplete([&] { called = true; });
    Tween fade = tweenAlpha(image, 0.0f, 1.0f).onComplete([&] { called = true; });
    Sequence seq = sequence();
    seq.append(tweenLocalScale(doomed.transform(), {2, 2, 2}, 1.0f)).appendCallback([&] { called = true; });
    seq.setLink(doomed);
    run(0.25f);
    engine.destroyImmediate(doomed);
    engine.destroy(image.gameObject());
    run(2.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.isValid());
    EXPECT_FALSE(fade.isValid());
    EXPECT_FALSE(seq.isValid());
}

// From 0 to 350 the short way is 10 degrees backwards, so half way is -5, read as 355. FullTurns
// keeps all 1500 degrees: half is 750, which reads as 30 after two turns, and the end reads as 60
// after four.
TEST_F(TweenTest, RotationTakesTheShortWayOrTheFullTurns) {
    GameObject& full = engine.createObject("Full");
    tweenLocalRotation(transform, {0, 0, 350}, 1.0f).setEase(Ease::Linear);
    tweenLocalRotation(full.transform(), {0, 0, 4 * 360 + 60}, 1.0f, RotateMode::FullTurns)
        .setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(transform.localEulerAngles().z, 355.0f, 1e-2f);
    EXPECT_NEAR(full.transform().localEulerAngles().z, 2.0f * 360.0f + 30.0f - 720.0f, 1e-2f);
    run(0.25f);  // 3.75 turns of 4 1/6: 1125 degrees
    EXPECT_NEAR(full.transform().localEulerAngles().z, 1125.0f - 3 * 360.0f, 1e-2f);
    run(0.25f);
    EXPECT_NEAR(transform.localEulerAngles().z, 350.0f, 1e-2f);
    EXPECT_NEAR(full.transform().localEulerAngles().z, 60.0f, 1e-2f);
}

// The callback starts a tween while another is just completing. The new one takes 4 as its start
// and does not move x within that frame, so x reads 4 first and 2 a quarter second later.
TEST_F(TweenTest, ACompletionCallbackCanStartTheNextTweenOfTheSameTarget) {
    tweenLocalPosition(transform, {4, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] {
        tweenLocalPosition(transform, {0, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] {
            transform.setLocalScale({2, 2, 2});
        });
    });
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), 4.0f);
    run(0.25f);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    run(0.25f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FLOAT_EQ(transform.localScale().x, 2.0f);
}

TEST_F(TweenTest, AnchoredPositionColourAlphaAndFloatsMoveTheirValues) {
    GameObject& ui = createUIObject("Panel");
    auto& image = ui.addComponent<Image>();
    image.color = {1, 0, 0, 1};
    float value = 1.0f;
    tweenAnchoredPosition(*ui.getComponent<RectTransform>(), {100, -50}, 1.0f).setEase(Ease::Linear);
    tweenAlpha(image, 0.0f, 1.0f).setEase(Ease::Linear);
    tweenFloat([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1.0f).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_NEAR(ui.getComponent<RectTransform>()->anchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(ui.getComponent<RectTransform>()->anchoredPosition().y, -25.0f, 1e-3f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image.color.r, 1.0f);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    // Starts while the fade is half way, and both end in the same frame: the fade writes alpha 0,
    // this one 1.
    tweenColor(image, {0, 0, 1, 1}, 0.5f).setEase(Ease::Linear);
    run(0.5f);
    EXPECT_FLOAT_EQ(image.color.b, 1.0f);
    EXPECT_FLOAT_EQ(image.color.r, 0.0f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);  // the later tween wins
}

TEST_F(TweenTest, ShakeSwingsAndPutsTheRotationBack) {
    transform.setLocalEulerAngles({0, 0, 30});
    const glm::quat start = transform.localRotation();
    shakeRotation(transform, 1.0f, {0, 0, 20}, 10, true);
    // Seven frames at 60 per second are about 0.12 s, a moment in mid-swing; the run after it goes
    // past the shake's end.
    engine.tickFrames(7, 1.0f / 60.0f);
    EXPECT_GT(std::abs(transform.localEulerAngles().z - 30.0f), 1.0f);
    run(1.0f);
    EXPECT_NEAR(glm::dot(transform.localRotation(), start), 1.0f, 1e-6f);
}

// Each round has 10 tweens alive at once and lets them end. After three rounds the pool holds 10,
// not 30, because later rounds take their tweens from it.
TEST_F(TweenTest, FinishedTweensGoBackToThePool) {
    TweenModule& module = *TweenModule::current();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) tweenLocalPosition(transform, {1, 0, 0}, 0.25f);
        run(0.5f);
    }
    EXPECT_EQ(module.activeCount(), 0);
    EXPECT_EQ(module.pooledCount(), 10);
}

// A negative duration lets the tween reach its end in the first frame, a NaN delay does not hold
// it back, and zero loops do not stop it from playing.
TEST_F(TweenTest, BadValuesAreRefusedWithoutHarm) {
    Tween t =
        tweenLocalPosition(transform, {10, 0, 0}, -1.0f).setDelay(std::numeric_limits<float>::quiet_NaN());
    tweenFloat(nullptr, nullptr, 1.0f, 1.0f).setEase(Ease::Linear);  // invalid handle, calls are ignored
    t.setLoops(0);
    run(0.25f);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_FALSE(t.isValid());
    Tween().kill(true);
    Sequence().append(Tween()).appendInterval(-2.0f);
}

}  // namespace
}  // namespace engine
