/*
 * Plays the spawner's puffs in simulated time and checks when the unit under them appears or
 * vanishes and when the puff itself goes. A dummy is hidden at once and shown after about 0.2 s,
 * and its puff leaves the spawner about 1 s after the start. The hunter's puff is kept, switched
 * off and used again in the next round.
 */
#include "game/common/VFXSpawner.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

// Hosts a routine that waits for another one, the way the roll stage waits for the hunter's puff.
class Waiter : public engine::Component {
public:
    // Takes over the inner routine and sets the flag once that has finished, so done must outlive
    // the wait.
    static engine::Routine WaitFor(engine::Routine inner, bool* done) {
        co_await std::move(inner);
        *done = true;
    }
};

class VFXSpawnerTest : public testing::UnitsWorld {
protected:
    VFXSpawnerTest() {
        spawner = &engine.createObject("VFX").addComponent<VFXSpawner>();
        // The effect on the child lets a test see that starting a puff plays nested effects too,
        // not just the one on the root.
        spawner->particlesTemplate = engine::Prefab("Puff", [](engine::GameObject& root) {
            root.addComponent<ParticleEffect>("puff", 1.0f);
            engine::Engine::get()
                .createObject("Sparks", &root.transform())
                .addComponent<ParticleEffect>("sparks", 0.5f);
        });
    }

    // Switched-off children count as well, so a kept hunter puff still reads as 1.
    int Effects() const { return spawner->transform().childCount(); }

    VFXSpawner* spawner = nullptr;
};

TEST_F(VFXSpawnerTest, ADummyPopsUpAfterTheDelayAndItsPuffGoesAway) {
    Dummy& dummy = MakeDummy();
    dummy.transform().setPosition({2, 0, 1});
    spawner->StartDummyVFX(&dummy);
    EXPECT_FALSE(dummy.gameObject().activeSelf());
    ASSERT_EQ(Effects(), 1);
    engine::GameObject& puff = spawner->transform().child(0)->gameObject();
    // The puff stands one unit above the dummy's position.
    EXPECT_EQ(puff.transform().position(), glm::vec3(2, 1, 1));
    EXPECT_TRUE(puff.getComponent<ParticleEffect>()->IsPlaying());
    EXPECT_TRUE(puff.transform().child(0)->gameObject().getComponent<ParticleEffect>()->IsPlaying());

    // The checks fall at 0.18 and 0.22 s, on both sides of the delay.
    seconds(0.18f);
    EXPECT_FALSE(dummy.gameObject().activeSelf());
    seconds(0.04f);
    EXPECT_TRUE(dummy.gameObject().activeSelf());
    EXPECT_EQ(Effects(), 1);
    // At 0.92 s the puff is still there; at 1.07 s it is gone.
    seconds(0.7f);
    EXPECT_EQ(Effects(), 1);
    seconds(0.15f);
    EXPECT_EQ(Effects(), 0);
}

TEST_F(VFXSpawnerTest, TheHunterVanishesInOnePuffThatServesEveryRound) {
    Hunter& hunter = MakeHunter({0, 0, 3});
    auto& host = engine.createObject("Roll").addComponent<Waiter>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The round before left the hunter switched off, so it is switched on again.
        hunter.gameObject().setActive(true);
        bool done = false;
        host.startRoutine(Waiter::WaitFor(spawner->StartVFX(&hunter), &done));
        ASSERT_NE(spawner->HunterEffect(), nullptr);
        EXPECT_TRUE(spawner->HunterEffect()->activeSelf());
        EXPECT_EQ(spawner->HunterEffect()->transform().position(), glm::vec3(0, 1, 3));
        seconds(0.22f);
        EXPECT_FALSE(hunter.gameObject().activeSelf());
        seconds(0.7f);
        EXPECT_FALSE(done);
        seconds(0.15f);
        EXPECT_TRUE(done);
        EXPECT_FALSE(spawner->HunterEffect()->activeSelf());
        // Still one child in the second round: the puff was reused, not created anew.
        EXPECT_EQ(Effects(), 1);
    }
}

TEST_F(VFXSpawnerTest, WithoutATemplateTheDummyStillAppears) {
    spawner->particlesTemplate = engine::Prefab();
    Dummy& dummy = MakeDummy();
    // The capture must exist before the call, or the warning for the missing template would not be
    // counted.
    engine::LogCapture log;
    spawner->StartDummyVFX(&dummy);
    seconds(0.3f);
    EXPECT_TRUE(dummy.gameObject().activeSelf());
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

}  // namespace
}  // namespace hideaway
