/*
 * Exercises a dummy's life from the standing, animated state through the ragdoll to its return
 * into the pool, along with the lending of names. The fixture builds dummies from templates and,
 * where a test needs it, a pool with a single "EMO" dummy, and time moves on through stepped
 * frames. Two ragdoll styles are covered: bones that go limp in place, and a separate limp
 * hierarchy that copies the animated pose. The returns check that the pose, the animator and the
 * kinematic flags come back, since a pooled dummy is handed out again.
 */
#include "game/units/Dummy.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/pools/DummyHunterPool.h"
#include "game/pools/NamesPool.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

// Starts the ragdoll from inside a frame, where the game does it (a punch's routine, a stage event).
class RagdollStarter : public engine::Component {
public:
    engine::Ref<Dummy> dummy;
    bool go = false;
    void update() override {
        // The flag is cleared after one update, so a request starts the ragdoll in a single frame
        // even though update keeps running.
        if (go && dummy) dummy->StartRagdoll();
        go = false;
    }
};

class DummyTest : public testing::UnitsWorld {
protected:
    // True when the whole set of bones shares the given state. An empty list gives false for
    // either value, so a dummy without bodies fails the check instead of passing it unnoticed.
    static bool AllKinematic(const Dummy& dummy, bool kinematic) {
        for (const auto& body : dummy.allRigidbodies) {
            if (body->isKinematic() != kinematic) return false;
        }
        return !dummy.allRigidbodies.empty();
    }

    // Builds the pool on a switched-off object so that its templates are filled in before it
    // becomes active; switching it on first would let it start with empty lists.
    DummyHunterPool& Pool() {
        engine::GameObject& object = engine.createObject("Dummy Hunter Pool");
        object.setActive(false);
        auto& pool = object.addComponent<DummyHunterPool>();
        pool.dummies = {CharacterTemplates::MakeDummyPrefab(CharacterSkin{"EMO", {}, "bow"})};
        pool.defaultHunterTemplate = CharacterTemplates::MakeHunterPrefab(CharacterSkin{"BOY", {}, "cap"});
        object.setActive(true);
        return pool;
    }
};

TEST_F(DummyTest, ATemplateDummyStandsAnimatedWithKinematicBones) {
    Dummy& dummy = MakeDummy();
    EXPECT_TRUE(dummy.newRagdoll);
    EXPECT_EQ(dummy.allRigidbodies.size(), 7u);
    EXPECT_TRUE(AllKinematic(dummy, true));
    EXPECT_EQ(dummy.gameObject().layer(), engine::Layers::Character);
    EXPECT_EQ(dummy.MyName(), "YOU");
}

TEST_F(DummyTest, AnInPlaceRagdollAnimatesOneMoreFrameThenGoesLimp) {
    Dummy& dummy = MakeDummy();
    // Lets the dummy animate for a while, so the frame count taken below is a real baseline.
    frames(2);
    // Where its prop died: one jump away, as the game moves it.
    dummy.transform().setPositionAndRotation({10, 1, 0}, engine::eulerToQuat({0, 120, 0}));
    auto& starter = engine.createObject("Starter").addComponent<RagdollStarter>();
    starter.dummy = engine::Ref<Dummy>(&dummy);
    starter.go = true;
    const int before = dummy.animator->playedFrames();

    frames(1);
    // Starting the ragdoll turns the dummy upright and unrotated: the 120 degree yaw set above is
    // gone after the starting frame.
    EXPECT_EQ(dummy.transform().rotation(), glm::quat(1, 0, 0, 0));
    // The starting frame still belongs to the animator, and the bones stay kinematic until the
    // next one. With a count of n before, it reads n + 1 here and must still read n + 1 after the
    // fall.
    EXPECT_EQ(dummy.animator->playedFrames(), before + 1);
    EXPECT_TRUE(dummy.animator->enabled());
    EXPECT_TRUE(AllKinematic(dummy, true));

    frames(1);
    EXPECT_FALSE(dummy.animator->enabled());
    EXPECT_TRUE(AllKinematic(dummy, false));
    EXPECT_TRUE(dummy.IsRagdoll());

    // Body 0 serves as the pelvis; its height is taken just after the bones are released, so the
    // drop measured below comes from the fall alone.
    const float pelvisHeight = dummy.allRigidbodies[0]->transform().position().y;
    frames(30);
    EXPECT_EQ(dummy.animator->playedFrames(), before + 1);
    const glm::vec3 pelvis = dummy.allRigidbodies[0]->transform().position();
    EXPECT_LT(pelvis.y, pelvisHeight - 0.3f);
    EXPECT_NEAR(pelvis.x, 10.0f, 0.5f);  // falls where it stands
}

TEST_F(DummyTest, ASeparateRagdollTakesThePoseOnlyWhereTheHierarchiesMatch) {
    engine::GameObject& root = engine.createObject("Dummy");
    // The root stays inactive while the hierarchy and the Dummy's references are put together, so
    // the component does not become active half wired.
    root.setActive(false);
    auto child = [&](engine::GameObject& parent, const char* name,
                     glm::vec3 position) -> engine::GameObject& {
        engine::GameObject& o = engine.createObject(name, &parent.transform());
        o.transform().setLocalPosition(position);
        return o;
    };
    engine::GameObject& animated = child(root, "Animated", {});
    engine::GameObject& ragdoll = child(root, "Ragdoll", {});
    engine::GameObject& arm = child(animated, "Arm", {1, 2, 3});
    child(arm, "Hand", {0, -1, 0});
    // The animated arm has two children and the limp arm has one. That difference in count is what
    // stops the pose copy from going below the arm.
    child(arm, "Elbow pad", {0, -0.5f, 0});
    child(animated, "Leg", {0, 1, 0}).transform().setLocalEulerAngles({0, 45, 0});
    engine::GameObject& limpArm = child(ragdoll, "Arm", {});
    engine::GameObject& limpHand = child(limpArm, "Hand", {});  // one child against two
    engine::GameObject& limpLeg = child(ragdoll, "Leg", {});

    auto& animator = child(animated, "Model", {}).addComponent<engine::Animator>();
    child(ragdoll, "Model", {});
    Dummy& dummy = root.addComponent<Dummy>();
    dummy.newRagdoll = false;
    dummy.animated = engine::Ref<engine::Transform>(&animated.transform());
    dummy.ragdoll = engine::Ref<engine::Transform>(&ragdoll.transform());
    dummy.animator = engine::Ref<engine::Animator>(&animator);
    root.setActive(true);
    ragdoll.setActive(false);
    root.transform().setPosition({5, 0, 0});

    dummy.StartRagdoll();
    // The arm's local (1, 2, 3) under a root at (5, 0, 0) gives (6, 2, 3), so the arm itself is
    // posed although its children do not match.
    EXPECT_EQ(limpArm.transform().position(), glm::vec3(6, 2, 3));
    EXPECT_EQ(limpHand.transform().localPosition(), glm::vec3(0));  // below the mismatch: untouched
    EXPECT_EQ(limpLeg.transform().position(), glm::vec3(5, 1, 0));
    EXPECT_NEAR(limpLeg.transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FALSE(animated.activeSelf());
    EXPECT_TRUE(ragdoll.activeSelf());
    EXPECT_FALSE(animator.enabled());
    EXPECT_TRUE(dummy.IsRagdoll());

    // A pool has to exist before the return. This dummy did not come out of it, yet the return
    // must still swap the two hierarchies back.
    Pool();
    dummy.ReturnToPool();
    EXPECT_TRUE(animated.activeSelf());
    EXPECT_FALSE(ragdoll.activeSelf());
    EXPECT_TRUE(animator.enabled());
}

TEST_F(DummyTest, ReturningToThePoolRestoresTheStandingPose) {
    DummyHunterPool& pool = Pool();
    Dummy& dummy = *pool.GetDummyDict();
    // The pool was filled with one dummy, so taking it leaves nothing queued; the count of 1 at
    // the end then shows that this dummy went back.
    ASSERT_EQ(pool.QueuedCount("EMO"), 0);
    std::vector<glm::vec3> standing;
    // Local positions are kept because the dummy is moved before it falls; world positions would
    // differ even with a perfectly restored pose.
    for (const auto& body : dummy.allRigidbodies) standing.push_back(body->transform().localPosition());

    dummy.transform().setParent(nullptr);
    dummy.transform().setPosition({3, 1, 3});
    dummy.StartRagdoll();
    frames(40);
    // Makes sure the fall really bent the pose. Otherwise the comparison after the return would
    // pass without anything having been restored.
    ASSERT_NE(dummy.allRigidbodies[2]->transform().localPosition(), standing[2]);

    dummy.ReturnToPool();
    EXPECT_FALSE(dummy.IsRagdoll());
    EXPECT_TRUE(dummy.animator->enabled());
    EXPECT_TRUE(AllKinematic(dummy, true));
    for (size_t i = 0; i < standing.size(); ++i) {
        const glm::vec3 now = dummy.allRigidbodies[i]->transform().localPosition();
        EXPECT_NEAR(glm::distance(now, standing[i]), 0.0f, 1e-4f) << i;
    }
    EXPECT_EQ(pool.QueuedCount("EMO"), 1);
    EXPECT_FALSE(dummy.gameObject().activeSelf());
    EXPECT_EQ(dummy.transform().parent(), &pool.transform());
}

// The return must also work without a preceding StartRagdoll, when there is no limp state to undo.
TEST_F(DummyTest, ADummyThatNeverFellIsStillReturned) {
    DummyHunterPool& pool = Pool();
    Dummy& dummy = *pool.GetDummyDict();
    dummy.ReturnToPool();
    EXPECT_TRUE(dummy.animator->enabled());
    EXPECT_TRUE(AllKinematic(dummy, true));
    EXPECT_EQ(pool.QueuedCount("EMO"), 1);
}

TEST_F(DummyTest, NamesComeFromThePoolAndThePlayersNameNeverGoesIntoIt) {
    auto& names = engine.createObject("Names").addComponent<NamesPool>();
    names.SetNames({"Pip"});
    frames(1);
    std::vector<std::string> attached, detached;
    const auto onAttach =
        Dummy::EventAttachText.subscribe([&](Dummy* d) { attached.push_back(d->MyName()); });
    const auto onDetach =
        Dummy::EventDetachText.subscribe([&](Dummy* d) { detached.push_back(d->MyName()); });

    Dummy& player = MakeDummy();
    Dummy& bot = MakeDummy("EMO");
    player.AttachText(true);
    bot.AttachText(false);
    // The pool holds one name. The player attaches first but shows its own name, so "Pip" is still
    // there for the bot and the pool ends up empty.
    EXPECT_EQ(attached, (std::vector<std::string>{NamesPool::PlayerName(), "Pip"}));
    EXPECT_TRUE(names.Names().empty());

    player.DetachText();
    bot.DetachText();
    EXPECT_EQ(detached, (std::vector<std::string>{NamesPool::PlayerName(), "Pip"}));
    EXPECT_EQ(bot.MyName(), "Pip");  // keeps it for the result screens
    // Both texts were detached, yet one name came back: the player's name was not drawn from the
    // pool and must not be added to it.
    EXPECT_EQ(names.Names(), (std::vector<std::string>{"Pip"}));
}

}  // namespace
}  // namespace hideaway
