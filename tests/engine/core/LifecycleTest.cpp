/*
 * Checks the order in which the engine calls component hooks and when objects come into being,
 * start, and go, through ticks, prefabs, scene loads and look-ups by type or name. Recorder
 * components write each hook into one global log, and the tests compare it with the expected
 * sequence. Setting up a test often logs lines too, so many tests clear the log just before the
 * step they examine. Ticks are driven by hand, which makes visible what happens at once and what
 * waits for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// On an active object awake and onEnable run inside addComponent, so a tag set on the returned
// reference shows only in later hooks; the first two lines still carry "r".
struct Recorder : Component {
    std::string tag = "r";
    void awake() override { g_log.push_back(tag + ".awake"); }
    void onEnable() override { g_log.push_back(tag + ".onEnable"); }
    void start() override { g_log.push_back(tag + ".start"); }
    void update() override { g_log.push_back(tag + ".update"); }
    void lateUpdate() override { g_log.push_back(tag + ".lateUpdate"); }
    void fixedUpdate() override { g_log.push_back(tag + ".fixedUpdate"); }
    void onDisable() override { g_log.push_back(tag + ".onDisable"); }
    void onDestroy() override { g_log.push_back(tag + ".onDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log is global and outlives each test, while the engine is new for each one.
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInTheFrameOrder) {
    GameObject& go = engine.createObject("a");
    go.addComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    g_log.clear();
    engine.tick(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.start", "r.update", "r.lateUpdate"}));
    g_log.clear();
    // The first tick ran no fixedUpdate; the second, of the same length, does, and runs it ahead
    // of update.
    engine.tick(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.fixedUpdate", "r.update", "r.lateUpdate"}));
    g_log.clear();
    engine.destroy(go);
    EXPECT_TRUE(g_log.empty());
    // With no time passing no fixedUpdate falls due. The object marked for destruction still gets
    // this frame's update and lateUpdate before it is disabled and destroyed.
    engine.tick(0.0f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.update", "r.lateUpdate", "r.onDisable", "r.onDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivatedAndStartsOnce) {
    GameObject& parent = engine.createObject("parent");
    parent.setActive(false);
    GameObject& child = engine.createObject("child", &parent.transform());
    child.addComponent<Recorder>();
    EXPECT_FALSE(child.activeInHierarchy());
    engine.tick(0.016f);
    EXPECT_TRUE(g_log.empty());
    parent.setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    // Switching off and on before any tick repeats onDisable and onEnable but not awake, and the
    // start still owed runs just once.
    parent.setActive(false);
    parent.setActive(true);
    engine.tick(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.awake", "r.onEnable", "r.onDisable", "r.onEnable",
                                               "r.start", "r.update", "r.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButKeepsItsObject) {
    GameObject& go = engine.createObject("a");
    auto& r = go.addComponent<Recorder>();
    engine.tick(0.016f);
    g_log.clear();
    // The log was cleared after the first tick, so onDisable as its only line shows that the next
    // tick called no hook on the component.
    r.setEnabled(false);
    engine.tick(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.onDisable"}));
    EXPECT_TRUE(go.activeInHierarchy());
    EXPECT_FALSE(r.isActiveAndEnabled());
}

TEST_F(LifecycleTest, EachHookRunsInEnableOrderThroughDisablesAndComponentsWithoutIt) {
    // b has only a late update, d only an update: each hook still runs its components in the order they
    // were enabled, and one enabled again goes to the back of every list it belongs to.
    struct LateOnly : Component {
        void lateUpdate() override { g_log.push_back("b.lateUpdate"); }
    };
    struct UpdateOnly : Component {
        void update() override { g_log.push_back("d.update"); }
    };
    GameObject& go = engine.createObject("a");
    auto& a = go.addComponent<Recorder>();
    a.tag = "a";
    go.addComponent<LateOnly>();
    go.addComponent<Recorder>().tag = "c";
    go.addComponent<UpdateOnly>();
    // The first tick brings the starts and the second the first fixedUpdate, so the third shows a
    // settled frame with all three hooks.
    engine.tick(0.016f);
    engine.tick(0.016f);  // the defaults have been seen once by now
    g_log.clear();
    engine.tick(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.fixedUpdate", "c.fixedUpdate", "a.update", "c.update",
                                               "d.update", "a.lateUpdate", "b.lateUpdate", "c.lateUpdate"}));
    // Off and on again puts a behind the others in each list separately: c, a for fixedUpdate; c,
    // d, a for update; b, c, a for lateUpdate.
    a.setEnabled(false);
    a.setEnabled(true);
    g_log.clear();
    engine.tick(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.fixedUpdate", "a.fixedUpdate", "c.update", "d.update",
                                               "a.update", "b.lateUpdate", "c.lateUpdate", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, PrefabTreeIsBuiltBeforeAnyAwake) {
    Prefab prefab("Crate", [](GameObject& root) {
        // Compared with the size at the end of the build rather than with zero, because the second
        // instantiate starts with a log already filled by the first.
        const size_t before = g_log.size();
        auto& a = root.addComponent<Recorder>();
        a.tag = "root";
        GameObject& lid = Engine::get().createObject("Lid", &root.transform());
        lid.addComponent<Recorder>().tag = "lid";
        // by the time awake runs, the whole tree is there
        EXPECT_EQ(g_log.size(), before);
    });
    GameObject& crate = engine.instantiate(prefab);
    EXPECT_EQ(crate.name(), "Crate");
    // The tags appear even in awake, since here they were set before any hook ran. The root gets
    // both its hooks before the lid gets its own.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.awake", "root.onEnable", "lid.awake", "lid.onEnable"}));
    // glm::quat takes w first, so this is the identity rotation.
    GameObject& second = engine.instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_NE(&second, &crate);
    EXPECT_EQ(second.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NE(second.transform().find("Lid"), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    // Destroys its target in the middle of a frame and looks at it again straight away, to show
    // that the object stays whole until the frame's end.
    struct Killer : Component {
        GameObject* target = nullptr;
        bool seenAliveAfterDestroy = false;
        void update() override {
            if (!target) return;
            Engine::get().destroy(*target);
            seenAliveAfterDestroy = target->getComponent<Recorder>() != nullptr;
            // Cleared so that a later update does not reach for an object that is gone.
            target = nullptr;
        }
    };
    GameObject& victim = engine.createObject("victim");
    victim.addComponent<Recorder>().tag = "parent";
    GameObject& child = engine.createObject("child", &victim.transform());
    child.addComponent<Recorder>().tag = "child";
    Ref<GameObject> childRef(child);
    GameObject& killerObject = engine.createObject("killer");
    auto& killer = killerObject.addComponent<Killer>();
    // Gets the starts out of the way while the killer has no target yet, so its update returns
    // early.
    engine.tick(0.016f);  // starts
    killer.target = &victim;
    g_log.clear();
    engine.tick(0.016f);
    EXPECT_TRUE(killer.seenAliveAfterDestroy);
    EXPECT_FALSE(childRef);
    // Only the killer's object is left; the child went with its parent.
    EXPECT_EQ(engine.objectCount(), 1);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "child.onDestroy"), g_log.end());
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "parent.onDestroy"), g_log.end());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    struct Adder : Component {
        bool added = false;
        void update() override {
            if (!added) {
                // Without the flag each frame would add one more Recorder.
                added = true;
                gameObject().addComponent<Recorder>();
            }
        }
    };
    GameObject& go = engine.createObject("a");
    go.addComponent<Adder>();
    engine.tick(0.016f);
    // The new component awakes at once, inside the update that added it, but gets neither start
    // nor lateUpdate in that frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    g_log.clear();
    engine.tick(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.start", "r.update", "r.lateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysEverythingButThePersistentObjects) {
    GameObject& keeper = engine.createObject("keeper");
    keeper.addComponent<Recorder>().tag = "keeper";
    engine.dontDestroyOnLoad(keeper);
    engine.createObject("temporary").addComponent<Recorder>().tag = "temp";
    g_log.clear();
    // The swap is complete when loadScene returns: the old objects are destroyed and the builder
    // has run without a tick. The keeper logs nothing, as it is neither disabled nor destroyed.
    engine.loadScene("Next", [](Scene&) { Engine::get().createObject("fresh"); });
    EXPECT_EQ(g_log, (std::vector<std::string>{"temp.onDisable", "temp.onDestroy"}));
    EXPECT_NE(engine.find("keeper"), nullptr);
    EXPECT_NE(engine.find("fresh"), nullptr);
    EXPECT_EQ(engine.find("temporary"), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "Next");
}

TEST_F(LifecycleTest, GetComponentSearchesChildrenAndParents) {
    GameObject& root = engine.createObject("root");
    GameObject& mid = engine.createObject("mid", &root.transform());
    GameObject& leaf = engine.createObject("leaf", &mid.transform());
    auto& r = leaf.addComponent<Recorder>();
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &r);
    // The search upwards begins at the object itself, so the leaf's own transform is found before
    // its parent's.
    EXPECT_EQ(leaf.getComponentInParent<Transform>(), &leaf.transform());
    // Switching off the middle object makes the leaf inactive as well, so the search finds the
    // Recorder only when inactive objects are asked for with true.
    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(root.getComponent<Recorder>(), nullptr);
}

// The same question asked of one object again and again follows every change of its components: a component
// added after a "none", one destroyed (gone from the frame's end, and one by one as its object ends), a base
// class asked between, and the object's own transform.
TEST_F(LifecycleTest, RepeatedGetComponentFollowsTheComponentsAsTheyChange) {
    struct Other : Component {};
    struct Special : Recorder {};
    GameObject& go = engine.createObject("asked");
    // Asked twice so that the second call may be answered from what the first found; adding a
    // component later must still turn this "none" into a hit.
    EXPECT_EQ(go.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(go.getComponent<Recorder>(), nullptr);
    go.addComponent<Other>();
    EXPECT_EQ(go.getComponent<Recorder>(), nullptr);
    Special& special = go.addComponent<Special>();
    // A Special is a Recorder, so asking for the base class finds it, and asking for either kind
    // must not spoil the answer for the other.
    EXPECT_EQ(go.getComponent<Recorder>(), &special);
    EXPECT_EQ(go.getComponent<Special>(), &special);
    EXPECT_EQ(go.getComponent<Recorder>(), &special);
    // Every component matches here, and the first one is the transform the object was made with.
    EXPECT_EQ(go.getComponent<Component>(), &go.transform());
    EXPECT_EQ(go.getComponent<Transform>(), &go.transform());
    Recorder& plain = go.addComponent<Recorder>();
    // With two matches the one added earlier wins; plain takes over only once special is gone.
    EXPECT_EQ(go.getComponent<Recorder>(), &special);
    engine.destroy(special);
    EXPECT_EQ(go.getComponent<Recorder>(), &special);  // until the frame's end
    engine.tick(0.016f);
    EXPECT_EQ(go.getComponent<Recorder>(), &plain);
    EXPECT_EQ(go.getComponent<Special>(), nullptr);
    std::vector<Recorder*> all;
    go.getComponents(all);
    EXPECT_EQ(all, (std::vector<Recorder*>{&plain}));

    // An object's components end in turn: the one told last no longer finds those that ended before it.
    struct Watcher : Component {
        bool* sawRecorder = nullptr;
        void onDestroy() override { *sawRecorder = getComponent<Recorder>() != nullptr; }
    };
    // Begins as true, so the false at the end also proves that onDestroy ran and wrote its answer.
    bool sawRecorder = true;
    GameObject& doomed = engine.createObject("doomed");
    doomed.addComponent<Recorder>();
    // Added after the Recorder, so it is told of its end after the Recorder has already ended.
    doomed.addComponent<Watcher>().sawRecorder = &sawRecorder;
    EXPECT_NE(doomed.getComponent<Recorder>(), nullptr);
    engine.destroy(doomed);
    engine.tick(0.016f);
    EXPECT_FALSE(sawRecorder);
}

// More kinds asked in turn than an object keeps answers for, and a change while every answer is kept.
TEST_F(LifecycleTest, GetComponentOfManyKindsInTurnAnswersEachRight) {
    struct A : Component {};
    struct B : Component {};
    struct C : Component {};
    struct D : Component {};
    struct E : Component {};
    GameObject& go = engine.createObject("asked");
    A& a = go.addComponent<A>();
    B& b = go.addComponent<B>();
    C& c = go.addComponent<C>();
    D& d = go.addComponent<D>();
    // The later turns repeat each question after the others have been asked in between, including
    // E, whose right answer is still "none".
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(go.getComponent<A>(), &a);
        EXPECT_EQ(go.getComponent<B>(), &b);
        EXPECT_EQ(go.getComponent<C>(), &c);
        EXPECT_EQ(go.getComponent<D>(), &d);
        EXPECT_EQ(go.getComponent<E>(), nullptr);
    }
    EXPECT_EQ(go.getComponent<D>(), &d);
    EXPECT_EQ(go.getComponent<C>(), &c);
    // C was asked for just before, so an answer kept for it must be dropped when the component
    // goes, while D's stays right.
    engine.destroy(c);
    engine.tick(0.016f);
    EXPECT_EQ(go.getComponent<C>(), nullptr);
    EXPECT_EQ(go.getComponent<D>(), &d);
    // E has been answered with "none" in each turn; adding it must overturn that.
    E& e = go.addComponent<E>();
    EXPECT_EQ(go.getComponent<E>(), &e);
    EXPECT_EQ(go.getComponent<A>(), &a);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, BackgroundLoadBuildsInStepsAndWakesNothingUntilTheSwap) {
    engine.createObject("loading screen").addComponent<Recorder>().tag = "old";
    g_log.clear();
    std::vector<std::function<void(Scene&)>> steps;
    for (int i = 0; i < 3; ++i) {
        // The counter is captured by value because the steps run during later ticks, when the loop
        // variable no longer exists.
        steps.push_back([i](Scene&) {
            Engine::get().createObject("part " + std::to_string(i)).addComponent<Recorder>().tag = "new";
        });
    }
    auto op = engine.loadSceneAsync("Game", steps);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // Six frames are more than the three steps need, so the load is held back only by the
    // activation flag.
    for (int frame = 0; frame < 6; ++frame) engine.tick(0.016f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "the load stops at 0.9 until activation is allowed";
    EXPECT_FALSE(op->isDone());
    // The parts' components have not been awakened, and the old scene is still the active one.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new.awake"), 0);
    EXPECT_EQ(engine.activeScene().name(), "Untitled");
    op->allowSceneActivation = true;
    // One tick after the permission the swap is done: the new parts awake and the old scene's
    // objects are destroyed.
    engine.tick(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new.awake"), 3);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "old.onDestroy"), g_log.end());
    EXPECT_EQ(engine.find("loading screen"), nullptr);
    engine.tick(0.016f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new.start"), 3);
}

}  // namespace

// Finding by name is a look-up kept up to date as objects are renamed, made, and destroyed.
TEST_F(LifecycleTest, FindByNameFollowsRenamesAndDestroys) {
    GameObject& first = engine.createObject("Back Button");
    GameObject& second = engine.createObject("Back Button");
    second.setActive(false);
    // Both objects have the name, but find() passes over the inactive one.
    EXPECT_EQ(engine.find("Back Button"), &first);

    first.setName("Close Button");
    EXPECT_EQ(engine.find("Back Button"), nullptr) << "the only active one was renamed";
    EXPECT_EQ(engine.find("Close Button"), &first);
    second.setActive(true);
    EXPECT_EQ(engine.find("Back Button"), &second);

    // Unlike destroy(), this takes effect without waiting for a tick, so the name is free of
    // objects on the next line.
    engine.destroyImmediate(second);
    EXPECT_EQ(engine.find("Back Button"), nullptr);
    EXPECT_TRUE(engine.objectsNamed("Back Button").empty());
    // The name's entry has been emptied by a rename and a destruction; a new object must still be
    // found under it.
    GameObject& third = engine.createObject("Back Button");
    EXPECT_EQ(engine.find("Back Button"), &third);
    EXPECT_EQ(engine.objectsNamed("Close Button").size(), 1u);
}

// A name's kept list, taken before any object has the name, lists the objects that take it later, by creation
// or by rename, and lets go of those renamed away or destroyed.
TEST_F(LifecycleTest, AKeptNameListFollowsTheObjectsOfItsName) {
    // Held by reference, so the list itself is expected to change as objects take or lose the
    // name, with no second call.
    const std::vector<GameObject*>& kept = engine.keptObjectsNamed("Resume Button");
    EXPECT_TRUE(kept.empty());
    GameObject& made = engine.createObject("Resume Button");
    GameObject& renamed = engine.createObject("Other");
    renamed.setName("Resume Button");
    // Sixty-four more names make the engine's record of names grow; the reference taken earlier
    // has to stay valid through that.
    for (int i = 0; i < 64; ++i) engine.createObject(std::string("filler ") + std::to_string(i));
    EXPECT_EQ(kept, (std::vector<GameObject*>{&made, &renamed}));
    EXPECT_EQ(&engine.keptObjectsNamed("Resume Button"), &kept);
    // The two ways of leaving the list, by rename and by destruction, each remove one of its two
    // objects.
    made.setName("Pause Button");
    engine.destroyImmediate(renamed);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(engine.objectsNamed("Resume Button").empty());
}
