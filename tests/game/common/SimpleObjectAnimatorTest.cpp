/*
 * Checks two kinds of scene decoration: an object that slides in bursts with rests between, and
 * effect emitters started by name. The animator is driven by fixed time steps and judged by its
 * position, and the emitters by whether their particles play after a broadcast.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/common/ParticleEffect.h"
#include "game/common/SimpleObjectAnimator.h"
#include "game/common/VFXEmitter.h"

namespace hideaway {
namespace {

constexpr float Frame = 0.05f;

// A decoration sliding 10 units at 1 unit a second: 2 seconds of play, then 3 of rest, then on from there.
TEST(SimpleObjectAnimator, PlaysTwoSecondsRestsThreeAndGoesOnFromWhereItStopped) {
    engine::Engine engine;
    engine::GameObject& decoration = engine.createObject("Lamp");
    auto& animator = decoration.addComponent<SimpleObjectAnimator>();
    animator.move = true;
    animator.endPointOffset = {10.0f, 0.0f, 0.0f};
    animator.moveSpeed = 1.0f;
    animator.activeTime = 2.0f;
    animator.idleTime = 3.0f;
    const auto x = [&] { return decoration.transform().position().x; };
    const auto run = [&](float seconds) {
        // Adding a half rounds to the nearest frame: 1.2 / 0.05 can come out just under 24, and a
        // plain cast would then drop a frame.
        engine.tickFrames(static_cast<int>(seconds / Frame + 0.5f), Frame);
    };

    run(1.0f);
    const float atOne = x();
    EXPECT_GT(atOne, 0.5f);
    run(1.2f);  // past the end of the play
    const float stopped = x();
    // Two seconds at 1 unit a second; the tolerance of 0.15 allows three frames of travel.
    EXPECT_NEAR(stopped, 2.0f, 0.15f);
    EXPECT_FALSE(animator.IsPlaying());
    run(2.5f);  // still resting at 4.7 s
    EXPECT_FLOAT_EQ(x(), stopped);
    run(1.0f);  // playing again since 5 s
    EXPECT_TRUE(animator.IsPlaying());
    // The clock is at 5.7 s and play resumed at 5 s, so about 0.7 units are added. A restart from
    // the beginning would fall below the old stop.
    EXPECT_GT(x(), stopped + 0.3f);
    EXPECT_LT(x(), stopped + 1.0f);
}

TEST(VFXEmitter, ANameBroadcastPlaysEveryEnabledEmitterOfThatName) {
    engine::Engine engine;
    // The particle effect sits on a child object and exists before the emitter is added.
    const auto emitter = [&](const char* name, const char* effect) -> VFXEmitter& {
        engine::GameObject& object = engine.createObject(name);
        engine.createObject("Sparks", &object.transform()).addComponent<ParticleEffect>();
        auto& e = object.addComponent<VFXEmitter>();
        e.effectName = effect;
        return e;
    };
    VFXEmitter& first = emitter("First", "Chest");
    VFXEmitter& second = emitter("Second", "Chest");
    VFXEmitter& disabled = emitter("Disabled", "Chest");
    VFXEmitter& other = emitter("Other", "Coins");
    // It shares the name "Chest", so being disabled is the one reason it stays out of the
    // broadcast.
    disabled.setEnabled(false);
    VFXTransmitter::PlayVFX("Chest");
    ASSERT_NE(first.Particles(), nullptr);
    ASSERT_NE(second.Particles(), nullptr);
    EXPECT_TRUE(first.Particles()->IsPlaying());
    EXPECT_TRUE(second.Particles()->IsPlaying());
    // Its child effect exists, yet Particles is still null: an emitter that was not played has not
    // picked up its effect.
    EXPECT_EQ(disabled.Particles(), nullptr);
    EXPECT_EQ(other.Particles(), nullptr);
}

}  // namespace
}  // namespace hideaway
