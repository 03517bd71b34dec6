/*
 * Checks which handlers an Event calls when subscriptions come and go, including during a raise,
 * and who may outlive whom. A Subscription ties a handler to its owner: resetting or destroying it
 * ends the handler, even when the owner is a component destroyed by the engine. Most tests collect
 * the calls in a local vector or counter and compare it after raising.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

TEST(EventTest, RaiseCallsTheHandlersSubscribedWhenItBeganInOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    // Both are declared ahead of the first handler because it captures them by reference and
    // changes them while the event is being raised.
    Subscription late;
    Subscription second;
    Subscription first = event.subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.reset();  // unsubscribed meanwhile: still called in this raise
        late = event.subscribe([&](int) { calls.push_back("late"); });
    });
    second = event.subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    // The second handler was already unsubscribed during the first raise, so with this one gone
    // only the late handler is left for raise(2).
    first.reset();
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(EventTest, SubscriptionEndsWithItsOwnerAndMayOutliveTheEvent) {
    Subscription survivor;
    int calls = 0;
    {
        Event<> event;
        {
            Subscription s = event.subscribe([&] { ++calls; });
            event.raise();
        }
        event.raise();
        EXPECT_FALSE(event.hasSubscribers());
        // This subscription is held outside the block and so outlives the event. Its handler is
        // not called, which leaves the count at the single raise made while s was alive.
        survivor = event.subscribe([&] { ++calls; });
    }
    survivor.reset();  // the event is gone: nothing to unsubscribe from, and no crash
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, NoOpSubscriberCountsAsASubscriber) {
    Event<float> event{withNoOpSubscriber};
    EXPECT_TRUE(event.hasSubscribers());
    event.raise(1.0f);
}

TEST(EventTest, NestedRaiseSeesHandlersSubscribedBeforeItBegan) {
    Event<int> event;
    std::vector<int> seen;
    Subscription added;
    // The outer raise(0) records 0, subscribes the new handler and raises 1, which reaches both
    // handlers: 1 and 101. Back in the outer raise the new handler is not called, so 100 is
    // missing. The depth check keeps the nesting to one level.
    Subscription a = event.subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            added = event.subscribe([&](int d) { seen.push_back(100 + d); });
            event.raise(1);
        }
    });
    event.raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 101}));
}

// Holds its subscription as a member, so the handler, which captures this, ends together with the
// component. Both pointers have to be set before the first tick, because start() reads source.
struct Listener : Component {
    Event<>* source = nullptr;
    int* calls = nullptr;
    Subscription subscription;
    void awake() override {}
    void start() override {
        subscription = source->subscribe([this] { ++*calls; });
    }
};

TEST(EventTest, DestroyedObjectHasAnEmptyRefAndIsNeverCalledAgain) {
    Engine engine;
    Event<> event;
    int calls = 0;
    GameObject& go = engine.createObject("listener");
    auto& listener = go.addComponent<Listener>();
    listener.source = &event;
    listener.calls = &calls;
    Ref<Listener> ref(listener);
    Ref<GameObject> goRef(go);
    // The first tick runs start(), which subscribes; before it a raise would reach nobody.
    engine.tick(0.016f);
    event.raise();
    EXPECT_EQ(calls, 1);

    engine.destroy(go);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    engine.tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
    // Nothing unsubscribes by hand: destroying the component destroyed its subscription.
    EXPECT_FALSE(event.hasSubscribers());
    event.raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
