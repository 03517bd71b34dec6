/*
 * Checks how a unit hands control from one input method to the next, and how the counter of active
 * props reports its changes. A recording method stands in for a bot brain: installing, replacing
 * or raising the seek event moves counters owned by the fixture, which outlive the methods that
 * are thrown away. The counter test then walks one object through a table of steps, so each row
 * depends on the count left by the rows before it.
 */
#include "game/units/ControllableUnit.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/stages/SeekStageBot.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

// Counts its clean-ups and the seek-stage starts it hears, like the bot brains do.
class RecordingInput : public InputMethod<Prop> {
public:
    RecordingInput(Prop* target, int& cleanups, int& seekStarts)
        : InputMethod<Prop>(target), cleanups(cleanups) {
        // Capturing a reference parameter by reference binds to the caller's integer, so the
        // handler stays valid after the constructor has returned.
        seekStart = SeekStageBot::EventStageStart.subscribe([this, &seekStarts] {
            ++seekStarts;
            seenTarget = Target() != nullptr;
        });
    }
    void Cleanup() override {
        ++cleanups;
        // Letting go of the subscription here is what keeps a replaced method from hearing later
        // raises.
        seekStart.reset();
    }

    int& cleanups;
    bool seenTarget = false;
    engine::Subscription seekStart;
};

class ControllableUnitTest : public testing::UnitsWorld {
protected:
    std::unique_ptr<RecordingInput> Recording(Prop& prop) {
        // Every method made here shares the same two counters, so the totals add up over all
        // replacements in a test.
        return std::make_unique<RecordingInput>(&prop, cleanups, seekStarts);
    }
    int cleanups = 0;
    int seekStarts = 0;
};

TEST_F(ControllableUnitTest, AFreshUnitIsBlankAndAnEmptyMethodKeepsTheCurrentOne) {
    Prop& prop = MakeProp({0, 0, 0});
    EXPECT_NE(prop.CurrentInputMethodAs<BlankInput<Prop>>(), nullptr);
    EXPECT_EQ(prop.CurrentInputMethod().Target(), nullptr);

    prop.SetInputMethod(Recording(prop));
    RecordingInput* installed = prop.CurrentInputMethodAs<RecordingInput>();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->Target(), &prop);

    prop.SetInputMethod(nullptr);
    // The same pointer shows that the null was ignored, not answered with a new or blank method,
    // and no clean-up ran.
    EXPECT_EQ(prop.CurrentInputMethodAs<RecordingInput>(), installed);
    EXPECT_EQ(cleanups, 0);
}

TEST_F(ControllableUnitTest, AReplacementCleansUpTheOldMethodOnce) {
    Prop& prop = MakeProp({0, 0, 0});
    prop.SetInputMethod(Recording(prop));
    prop.SetInputMethod(Recording(prop));
    EXPECT_EQ(cleanups, 1);
    prop.SetInputMethod(std::make_unique<BlankInput<Prop>>());
    EXPECT_EQ(cleanups, 2);
    SeekStageBot::EventStageStart.raise();
    EXPECT_EQ(seekStarts, 0);  // every replaced method let go of its events
}

// The prop's own seek-start handler swaps in a blank input while the raise is underway; the old method's
// handler, subscribed when the raise began, still runs on a live object.
TEST_F(ControllableUnitTest, AMethodReplacedDuringAnEventStillHearsThatEvent) {
    Prop& prop = MakeProp({0, 0, 0});
    prop.SetInputMethod(Recording(prop));
    SeekStageBot::EventStageStart.raise();
    // The swap has already cleaned up the method and dropped its subscription, yet the next check
    // still expects one seek start.
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(seekStarts, 1);
    EXPECT_NE(prop.CurrentInputMethodAs<BlankInput<Prop>>(), nullptr);
}

TEST(ActivePropsCounterTest, CountsEventsAndNeverGoesBelowZero) {
    ActivePropsCounter counter;
    std::vector<std::string> events;
    // The subscriptions are kept in locals so that they last for the whole table.
    const auto amount = ActivePropsCounter::EventPropAmountChanged.subscribe(
        [&](int n) { events.push_back(std::to_string(n)); });
    const auto allDied =
        ActivePropsCounter::EventAllPropsDie.subscribe([&] { events.push_back("all died"); });

    struct Step {
        void (ActivePropsCounter::*operation)();
        int count;
        std::vector<std::string> events;
    };
    // Only a removal by punch that leaves zero reports that all died, even if the count was zero
    // already. Removals at zero do not build up a debt: the next add gives 1.
    const Step steps[] = {
        {&ActivePropsCounter::AddProp, 1, {"1"}},
        {&ActivePropsCounter::AddProp, 2, {"2"}},
        {&ActivePropsCounter::RemovePropNormally, 1, {"1"}},
        {&ActivePropsCounter::RemovePropNormally, 0, {"0"}},  // the last one leaving without a punch
        {&ActivePropsCounter::RemovePropNormally, 0, {"0"}},  // nothing left: still told
        {&ActivePropsCounter::RemovePropFromPunch, 0, {"0", "all died"}},
        {&ActivePropsCounter::AddProp, 1, {"1"}},
        {&ActivePropsCounter::AddProp, 2, {"2"}},
        {&ActivePropsCounter::RemovePropFromPunch, 1, {"1"}},
        {&ActivePropsCounter::RemovePropFromPunch, 0, {"0", "all died"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Emptied before each operation, so a row lists only the events of its own step, in the
        // order they were raised.
        events.clear();
        (counter.*steps[i].operation)();
        EXPECT_EQ(counter.ActiveProps(), steps[i].count);
        EXPECT_EQ(events, steps[i].events);
    }
}

}  // namespace
}  // namespace hideaway
