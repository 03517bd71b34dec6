// The tails player on its own: its nearest-player search, its tail, its stun with ragdoll and knock-back,
// and the reset that puts it back into the pool standing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/common/ObstacleVFX.h"
#include "game/units/TailsPlayer.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

// Makes tails players from the template and holds the checks shared by the stun and the pooling
// tests.
class TailsPlayerTest : public testing::UnitsWorld {
protected:
    // The transforms are synced after placing, so physics sees the unit at its position from the
    // start. The team is set last, through SetTeam, which raises no tail events; a tail given this
    // way still grows over some frames.
    TailsPlayer& MakeTailsPlayer(const glm::vec3& position, bool withTail, float yaw = 0.0f) {
        engine::GameObject& object =
            engine.instantiate(CharacterTemplates::MakeTailsPlayerPrefab(CharacterSkin{"BOY", {}, "cap"}));
        object.transform().setPositionAndRotation(position, engine::eulerToQuat({0.0f, yaw, 0.0f}));
        engine::Physics::syncTransforms();
        TailsPlayer& player = *object.getComponent<TailsPlayer>();
        player.SetTeam(withTail);
        return player;
    }

    // The tail's scale stands for its state: 0 when it is gone, 1 at rest, and other values while
    // it grows or shrinks.
    static glm::vec3 TailScale(const TailsPlayer& player) {
        return player.TailController()->tailObject->localScale();
    }

    // Standing and lying are opposites: here the unit's own body moves and collides while the
    // bones are kinematic and do not collide. Checking both sides catches a stand-up that restores
    // only half of the switch.
    static void ExpectStanding(const TailsPlayer& player) {
        EXPECT_TRUE(player.IsActive());
        EXPECT_FALSE(player.IsRagdoll());
        EXPECT_FALSE(player.OwnBody()->isKinematic());
        EXPECT_TRUE(player.OwnBody()->detectCollisions());
        EXPECT_TRUE(player.Animator()->enabled());
        EXPECT_TRUE(player.TailController()->enabled());
        for (const auto& body : player.ragdollBodies) {
            EXPECT_TRUE(body->isKinematic());
            EXPECT_FALSE(body->detectCollisions());
        }
    }
};

// Players a and b are both exactly 3 m from the origin, so the order of the list decides between
// them. Player d is at the root of 2 * 2 + 2.5 * 2.5, about 3.2 m; measured flat it would be 2.5 m
// and would wrongly win.
TEST_F(TailsPlayerTest, NearestPlayerIsTheClosestOfTheAskedTeamAndTheEarlierOnATie) {
    TailsPlayer& a = MakeTailsPlayer({3.0f, 0.0f, 0.0f}, true);
    TailsPlayer& b = MakeTailsPlayer({-3.0f, 0.0f, 0.0f}, true);
    TailsPlayer& c = MakeTailsPlayer({1.0f, 0.0f, 0.0f}, false);
    TailsPlayer& d = MakeTailsPlayer({0.0f, 2.0f, 2.5f}, true);  // 3.2 away: height counts
    const std::vector<TailsPlayer*> ab{&a, &b}, ba{&b, &a}, abcd{&a, &b, &c, &d}, onlyC{&c};
    const struct {
        const char* name;
        const std::vector<TailsPlayer*>& list;
        bool withTail;
        TailsPlayer* expected;
    } cases[] = {
        {"tie, a first", ab, true, &a},
        {"tie, b first", ba, true, &b},
        {"the nearer unit has no tail", abcd, true, &a},
        {"without a tail", abcd, false, &c},
        {"nobody of that team", onlyC, true, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(TailsPlayer::FindNearestPlayer(glm::vec3(0.0f), test.list, test.withTail), test.expected);
    }
}

TEST_F(TailsPlayerTest, PickingATailItAlreadyHasStillGrowsItAndTellsEveryone) {
    TailsPlayer& player = MakeTailsPlayer(glm::vec3(0.0f), true);
    // Lets the grow started by SetTeam finish, so the overshoot seen below belongs to the second
    // pick.
    frames(30);
    int picked = 0, changed = 0;
    auto pickedSub = player.TailController()->EventOnTailPicked.subscribe([&] { ++picked; });
    auto changedSub = TailsPlayer::EventTailStatusChanged.subscribe([&](TailsPlayer* p) {
        // The event is static and reports any player, so others are filtered out.
        if (p == &player) ++changed;
    });
    player.UpdateTailStatus(true);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(changed, 1);
    // The grow overshoots the rest size a tenth of a second in.
    frames(6);
    EXPECT_GT(TailScale(player).x, 1.05f);
    frames(30);
    EXPECT_NEAR(TailScale(player).x, 1.0f, 1e-4f);
}

// The grow's settle step reads the controller: a controller destroyed mid-grow must take the settle with it,
// leaving the tail where the grow had it instead of reaching into a dead component.
TEST_F(TailsPlayerTest, AControllerDestroyedMidGrowTakesTheSettleWithIt) {
    TailsPlayer& player = MakeTailsPlayer(glm::vec3(0.0f), false);
    frames(30);
    // Taken while the controller still exists, because the tail is reached through it and is
    // examined after the controller is gone.
    engine::Transform& tail = *player.TailController()->tailObject;
    player.UpdateTailStatus(true);
    // Three frames are well short of the tenth of a second at which the grow overshoots, so the
    // settle step is still to come.
    frames(3);
    engine::destroy(*player.TailController());
    frames(30);
    // The tail has to stay at some size between nothing and the overshoot. A scale of exactly 1
    // would mean that the settle ran after all.
    EXPECT_GT(tail.localScale().x, 0.0f);
    EXPECT_LT(tail.localScale().x, 1.3f);
    EXPECT_GT(std::abs(tail.localScale().x - 1.0f), 1e-3f);  // never settled
}

TEST_F(TailsPlayerTest, ASetTeamGrowsOrRemovesTheTailWithoutEvents) {
    TailsPlayer& player = MakeTailsPlayer(glm::vec3(0.0f), false);
    int events = 0;
    auto a = player.TailController()->EventOnTailPicked.subscribe([&] { ++events; });
    auto b = player.TailController()->EventOnTailDropped.subscribe([&] { ++events; });
    // The three subscriptions share one counter, so a single event from either change of team
    // breaks the final check for 0.
    auto c = TailsPlayer::EventTailStatusChanged.subscribe([&](TailsPlayer*) { ++events; });
    player.SetTeam(true);
    frames(30);
    EXPECT_TRUE(player.HasTail());
    EXPECT_NEAR(TailScale(player).x, 1.0f, 1e-4f);
    player.SetTeam(false);
    frames(30);
    EXPECT_FALSE(player.HasTail());
    EXPECT_NEAR(TailScale(player).x, 0.0f, 1e-4f);
    EXPECT_EQ(events, 0);
}

TEST_F(TailsPlayerTest, AStolenTailIsGoneAtOnceWhenTheStunStartsMidShrink) {
    TailsPlayer& carrier = MakeTailsPlayer(glm::vec3(0.0f), true);
    frames(30);
    carrier.UpdateTailStatus(false);
    // One frame starts the shrink without finishing it. The stun then has to set the scale to zero
    // itself, within the same call, as the check runs without another frame.
    frames(1);
    ASSERT_GT(TailScale(carrier).x, 0.1f);  // still shrinking
    carrier.StartStunRoutine(2.0f);
    EXPECT_EQ(TailScale(carrier), glm::vec3(0.0f));
}

TEST_F(TailsPlayerTest, AStunLaysTheUnitDownThrownAwayFromTheThiefAndStandsItUpAfterwards) {
    // The thief stands on the -x side of a carrier facing +z, so away is +x.
    TailsPlayer& carrier = MakeTailsPlayer({0.0f, 0.0f, 0.0f}, true);
    TailsPlayer& thief = MakeTailsPlayer({-0.5f, 0.0f, 0.0f}, false);
    const std::vector<TailsPlayer*> enemies{&thief};
    frames(2);
    carrier.UpdateTailStatus(false);
    // The throw direction depends on the nearest enemy, so the thief must be known before the stun
    // starts.
    carrier.RefreshEnemy(enemies);
    ASSERT_EQ(carrier.NearestPlayer(), &thief);
    // The hips are followed rather than the unit's root, because the bones are what the throw
    // moves while the own body is kinematic.
    const float hipsBefore = carrier.Hips()->position().x;

    carrier.StartStunRoutine(1.0f);
    EXPECT_FALSE(carrier.IsActive());
    EXPECT_TRUE(carrier.IsRagdoll());
    EXPECT_TRUE(carrier.OwnBody()->isKinematic());
    EXPECT_FALSE(carrier.Animator()->enabled());
    EXPECT_FALSE(carrier.TailController()->enabled());
    // The stun swaps the roles at once: the own body turns kinematic and the bones become free.
    for (const auto& body : carrier.ragdollBodies) EXPECT_FALSE(body->isKinematic());

    seconds(0.5f);
    EXPECT_GT(carrier.Hips()->position().x, hipsBefore + 0.2f);
    EXPECT_FALSE(carrier.IsActive());

    // Together with the first wait this makes 1.1 s, just past the 1 s stun.
    seconds(0.6f);
    ExpectStanding(carrier);
    EXPECT_FALSE(carrier.IsStunned());
    EXPECT_TRUE(carrier.VFXSpawner()->smoke->IsPlaying());
    // It stands up where it lay, not back where it was struck.
    EXPECT_GT(carrier.Position().x, 0.2f);
    EXPECT_NEAR(carrier.Position().y, 0.0f, 1e-4f);
}

TEST_F(TailsPlayerTest, ResetBeforePoolingStandsAStunnedUnitUpAndLeavesItIdle) {
    TailsPlayer& carrier = MakeTailsPlayer(glm::vec3(0.0f), false);
    // Stored in local space, so the pose can be compared after the fall wherever the unit ends up.
    const glm::vec3 pelvisRest = carrier.Hips()->localPosition();
    carrier.StartStunRoutine(5.0f);
    seconds(1.0f);
    ASSERT_TRUE(carrier.IsRagdoll());
    // Confirms that the fall moved the hips out of their rest pose, so the later check has
    // something to prove.
    ASSERT_GT(glm::distance(carrier.Hips()->localPosition(), pelvisRest), 0.05f);

    // Called 1 s into a 5 s stun, so the unit has to stand up early and the rest of the routine
    // has to be stopped.
    carrier.ResetBeforePooling();
    ExpectStanding(carrier);
    EXPECT_FALSE(carrier.IsStunned());
    EXPECT_NEAR(glm::distance(carrier.Hips()->localPosition(), pelvisRest), 0.0f, 1e-5f);
    EXPECT_EQ(carrier.NearestPlayer(), nullptr);
    EXPECT_EQ(carrier.CurrentInputMethod().Target(), nullptr);
    // The stopped stun never finishes later and lays it down again.
    seconds(5.0f);
    ExpectStanding(carrier);
}

TEST_F(TailsPlayerTest, RunningIntoAnObstacleFlashesTheBumpEffectAndAPlainBodyFlashesNothing) {
    // The pillar covers x and z from 0.5 to 1.5 and from -0.5 to 0.5, putting its near face half a
    // metre in front of the runner's centre.
    engine::GameObject& pillar = MakeWall({1.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    pillar.setLayer(engine::Layers::Interior);
    pillar.addComponent<ObstacleVFX>();
    TailsPlayer& runner = MakeTailsPlayer({0.0f, 0.0f, 0.0f}, false);
    TailsPlayer& bystander = MakeTailsPlayer({0.0f, 0.0f, 5.0f}, false);
    // A plain prop sent into the same pillar from the side. It has no effects of its own, and its
    // contact must not light up those of another unit.
    Prop& crate = MakeProp({1.0f, 0.0f, -1.2f});
    frames(2);
    // Standing near the pillar is not enough to start the effect; the check after the run then
    // shows that the contact did.
    EXPECT_FALSE(TailsVFXSpawner::IsPlaying(runner.VFXSpawner()->clash2.get()));
    runner.OwnBody()->setVelocity({4.0f, 0.0f, 0.0f});
    crate.Rigidbody()->setVelocity({0.0f, 0.0f, 4.0f});
    frames(10);
    EXPECT_TRUE(TailsVFXSpawner::IsPlaying(runner.VFXSpawner()->clash2.get()));
    EXPECT_FALSE(TailsVFXSpawner::IsPlaying(bystander.VFXSpawner()->clash2.get()));
    // The bump has its own effect, clash2; the other clash effect must stay off.
    EXPECT_FALSE(TailsVFXSpawner::IsPlaying(runner.VFXSpawner()->clash.get()));
}

}  // namespace
}  // namespace hideaway
