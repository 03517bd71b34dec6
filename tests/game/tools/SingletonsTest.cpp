/*
 * Checks the three ways a single object is made reachable through a static call, and two helpers
 * that copy state. A plain singleton is made by Init, a scene singleton registers when it is
 * created and removes later rivals, and a current component gives way to whichever was created or
 * enabled last. The helpers copy a component's fields to another object and save and restore a
 * local pose.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/tools/ComponentUtil.h"
#include "game/tools/Singletons.h"
#include "game/tools/TransformParameters.h"

namespace hideaway {
namespace {

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(SingletonTest, NothingBeforeInitAndInitTwiceKeepsTheFirst) {
    EXPECT_EQ(Counter::Instance(), nullptr);
    Counter::Init();
    Counter* first = Counter::Instance();
    // The value marks the first object: had the second Init built a new one, it would read 0
    // again.
    first->value = 5;
    Counter::Init();
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::Instance()->value, 5);
}

struct Manager : SceneSingleton<Manager> {
    int creations = 0;
    int guardedCreations = 0;
    void awake() override {
        // The base awake goes first, so that the check below already knows whether this component
        // became the instance.
        SceneSingleton::awake();
        ++creations;
        // Returning from here leaves only this awake, not the base one. Code that must not run for
        // a duplicate belongs below this line; for the second Manager creations is 1 and
        // guardedCreations stays 0.
        if (!IsInstanceOfSingleton()) return;
        ++guardedCreations;
    }
};

TEST(SceneSingletonTest, FirstInstanceWinsAndTheSecondRemovesItsObject) {
    engine::Engine engine;
    engine::GameObject& a = engine.createObject("a");
    auto& first = a.addComponent<Manager>();
    engine::GameObject& b = engine.createObject("b");
    auto& second = b.addComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(second.creations, 1) << "the duplicate's own creation code still runs";
    EXPECT_EQ(second.guardedCreations, 0);
    // The Ref turns false once its object is gone, so it can still be asked after the tick, when
    // the plain reference b may no longer be used.
    engine::Ref<engine::GameObject> bRef(b);
    engine.tick(0.016f);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(Manager::Instance(), &first);

    engine.destroy(a);
    engine.tick(0.016f);
    EXPECT_EQ(Manager::Instance(), nullptr) << "a destroyed instance counts as empty";
    auto& third = engine.createObject("c").addComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &third);
}

struct Place : CurrentComponent<Place> {};

TEST(CurrentComponentTest, LatestCreatedOrEnabledIsCurrentAndDisablingHandsNothingBack) {
    engine::Engine engine;
    auto& first = engine.createObject("first").addComponent<Place>();
    auto& second = engine.createObject("second").addComponent<Place>();
    EXPECT_EQ(Place::Current(), &second);
    second.setEnabled(false);
    EXPECT_EQ(Place::Current(), &second);
    // Switched off and on again, first is now the one enabled last, which makes it current.
    first.setEnabled(false);
    first.setEnabled(true);
    EXPECT_EQ(Place::Current(), &first);
    engine.destroy(first.gameObject());
    engine.tick(0.016f);
    // The second component still exists but is disabled, and it does not step in for the destroyed
    // one.
    EXPECT_EQ(Place::Current(), nullptr);
}

struct Tuning : engine::Component {
    float speed = 1.0f;
    std::vector<int> table;
    std::string name;
};

TEST(ComponentUtilTest, CopyComponentAddsOrOverwritesTheExactType) {
    engine::Engine engine;
    auto& source = engine.createObject("source").addComponent<Tuning>();
    source.speed = 7.5f;
    source.table = {1, 2, 3};
    engine::GameObject& target = engine.createObject("target");
    Tuning& copy = ComponentUtil::CopyComponent(source, target);
    EXPECT_EQ(&copy.gameObject(), &target);
    EXPECT_EQ(copy.speed, 7.5f);
    EXPECT_EQ(copy.table, source.table);
    source.speed = 2.0f;
    // The target already has a Tuning, so this call writes into it: the same address comes back,
    // and copy shows the new speed of 2.0.
    Tuning& again = ComponentUtil::CopyComponent(source, target);
    EXPECT_EQ(&again, &copy);
    EXPECT_EQ(copy.speed, 2.0f);
    EXPECT_EQ(&copy.gameObject(), &target) << "the copy keeps its own object";
    EXPECT_TRUE(copy.isAlive());
}

TEST(TransformParametersTest, RecordsAndAppliesTheLocalPose) {
    engine::Engine engine;
    engine::GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({5, 0, 0});
    engine::Transform& t = engine.createObject("t", &parent.transform()).transform();
    t.setLocalPosition({1, 2, 3});
    t.setLocalEulerAngles({0, 90, 0});
    t.setLocalScale({2, 2, 2});
    const TransformParameters saved(t);
    EXPECT_EQ(saved.position, glm::vec3(1, 2, 3));
    t.setLocalPosition({0, 0, 0});
    t.setLocalEulerAngles({10, 20, 30});
    t.setLocalScale({1, 1, 1});
    saved.ApplyTo(t);
    // The parent stands at (5, 0, 0) without rotation or scale, so the restored local (1, 2, 3)
    // lands at (6, 2, 3) in the world.
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(6, 2, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(t.localScale(), glm::vec3(2, 2, 2));
    const TransformParameters identity;
    // The default scale is one; a zero scale would flatten whatever it was applied to.
    EXPECT_EQ(identity.scale, glm::vec3(1, 1, 1));
}

}  // namespace
}  // namespace hideaway
