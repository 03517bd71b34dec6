/*
 * Runs coroutines through the engine's scheduler and checks when they resume and how they end. The
 * routine functions append to a log or raise a counter; the tests start them on a Host, tick the
 * engine and compare the result with the expected order. Starting runs the body at once up to its
 * first wait, and ticks carry it on from there. Stopping destroys the coroutine with its locals,
 * which Probe makes visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Adds nothing to Component, which already has what is needed to start and stop routines.
struct Host : Component {};

// Lives as a local inside a coroutine, so its line in the log proves that the coroutine's frame
// was destroyed. The log has to outlive the coroutine, since the destructor writes to it.
struct Probe {
    std::vector<std::string>* log;
    std::string name;
    ~Probe() { log->push_back(name + " destroyed"); }
};

Routine waitFrames(std::vector<std::string>* log, int frames) {
    log->push_back("begin");
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame;
        log->push_back("frame " + std::to_string(i + 1));
    }
    log->push_back("end");
}

Routine waitSeconds(int* resumed, float seconds) {
    co_await WaitForSeconds{seconds};
    ++*resumed;
}

// Has no end of its own: the local is destroyed only when somebody stops the routine or its host
// goes away.
Routine holdProbe(std::vector<std::string>* log) {
    Probe probe{log, "outer local"};
    for (;;) co_await nextFrame;
}

Routine inner(std::vector<std::string>* log) {
    Probe probe{log, "inner local"};
    log->push_back("inner start");
    co_await nextFrame;
    log->push_back("inner end");
}

Routine outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    co_await inner(log);
    log->push_back("outer resumed");
}

// The co_return makes this a coroutine although it never waits.
Routine immediateInner(std::vector<std::string>* log) {
    log->push_back("immediate inner");
    co_return;
}

Routine outerOfImmediate(std::vector<std::string>* log) {
    co_await immediateInner(log);
    log->push_back("outer after immediate");
    co_await nextFrame;
    log->push_back("outer next frame");
}

// Takes the handle by pointer because it does not exist yet when the arguments are built. It is
// read after the first wait, by which time startRoutine has returned and the caller has stored it.
Routine stopsItself(Component* host, RoutineHandle* self, std::vector<std::string>* log) {
    Probe probe{log, "self local"};
    co_await nextFrame;
    host->stopRoutine(*self);
    log->push_back("still runs to the next wait");
    co_await nextFrame;
    log->push_back("never");
}

Routine destroysHost(GameObject* go, std::vector<std::string>* log) {
    co_await nextFrame;
    // Switches the object off while a routine of that same object is running, so the scheduler
    // must not destroy the coroutine under its own feet.
    go->setActive(false);
    log->push_back("after deactivating own host");
    co_await nextFrame;
    log->push_back("never");
}

class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // first: routines still running at the end write into it as they go
    // Members are destroyed in reverse order, so the engine and its routines go while the log
    // above still exists.
    Engine engine;
    GameObject& go = engine.createObject("host");
    Host& host = go.addComponent<Host>();
};

TEST_F(RoutineTest, StartingRunsToTheFirstWaitThenOneStepPerFrame) {
    host.startRoutine(waitFrames(&log, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    engine.tick(kFrame);
    EXPECT_EQ(log.back(), "frame 1");
    engine.tick(kFrame);
    // The second tick logs "frame 2", leaves the loop and reaches the end without another wait, so
    // two waits cost exactly two ticks.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 1", "frame 2", "end"}));
    EXPECT_EQ(engine.scheduler().activeCount(), 0);
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateResumesOnTheNextFrame) {
    struct Starter : Component {
        std::vector<std::string>* log = nullptr;
        bool started = false;
        void update() override {
            if (!started) {
                // Set before the start, so that later updates do not start a second routine.
                started = true;
                startRoutine(waitFrames(log, 1));
            }
        }
    };
    auto& starter = go.addComponent<Starter>();
    starter.log = &log;
    engine.tick(kFrame);
    // The routine started within this tick, so the same tick must not resume it as well.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    engine.tick(kFrame);
    EXPECT_EQ(log.back(), "end");
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndTimeScaleZeroHoldsIt) {
    int resumed = 0;
    host.startRoutine(waitSeconds(&resumed, 0.5f));
    Time::setTimeScale(0.0f);
    // 600 frames would be ten seconds of real time, but at scale zero none of it counts towards
    // the wait.
    engine.tickFrames(600, kFrame);
    EXPECT_EQ(resumed, 0);
    Time::setTimeScale(2.0f);
    engine.tickFrames(14, kFrame);  // 14 frames of 1/30 s scaled: 0.4667 s
    EXPECT_EQ(resumed, 0);
    // Two more frames make 16/30, or 0.533 s, clearly past the 0.5 s. Frame 15 would land right on
    // the limit, where rounding could decide.
    engine.tickFrames(2, kFrame);
    EXPECT_EQ(resumed, 1);
}

// A phone left on plays for days: the clock must still resolve one frame, so waits end when they should.
TEST_F(RoutineTest, WaitForSecondsKeepsItsLengthDaysIntoASession) {
    // The ages are 1 day, about 8 days and about 35 days. Near 3,000,000 neighbouring floats are
    // 0.25 s apart, so adding 1/60 s to a float clock would change nothing.
    for (const double age : {86'400.0, 700'000.0, 3'000'000.0}) {
        SCOPED_TRACE(age);
        const float keep = Time::maximumDeltaTime();
        // The limit on a frame's length would cut the jump short, so it is lifted for this one
        // beginFrame and then put back.
        Time::setMaximumDeltaTime(1.0e9f);
        Time::beginFrame(static_cast<float>(age - Time::time()));
        Time::setMaximumDeltaTime(keep);
        const double start = Time::time();
        const double fixedStart = Time::fixedTime();
        int resumed = 0;
        host.startRoutine(waitSeconds(&resumed, 0.5f));
        // 29 frames are 0.483 s, just short of the wait; the 30th reaches 0.5 s.
        engine.tickFrames(29, kFrame);
        EXPECT_EQ(resumed, 0);
        engine.tickFrames(1, kFrame);
        EXPECT_EQ(resumed, 1);
        engine.tickFrames(30, kFrame);
        EXPECT_NEAR(Time::time() - start, 1.0, 1e-4);
        // The physics clock moves in whole steps, so after one second it may differ by about one
        // step.
        EXPECT_NEAR(Time::fixedTime() - fixedStart, 1.0, 0.021) << "the physics clock keeps its steps too";
    }
}

TEST_F(RoutineTest, DisablingTheHostComponentDoesNotStopItsRoutines) {
    int resumed = 0;
    host.startRoutine(waitSeconds(&resumed, 0.1f));
    host.setEnabled(false);
    engine.tickFrames(10, kFrame);
    EXPECT_EQ(resumed, 1);
}

// One way for a host object to go away. The lambdas capture nothing, so they convert to plain
// function pointers, and the name becomes part of the test's name.
struct StopCase {
    const char* name;
    void (*stop)(Engine&, GameObject&);
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, HostObjectGoingAwayStopsRoutinesAndRunsTheirDestructors) {
    // The child hangs below the object that is stopped, so its routine has to end through the
    // parent.
    GameObject& child = engine.createObject("child", &go.transform());
    Host& childHost = child.addComponent<Host>();
    childHost.startRoutine(holdProbe(&log));
    host.startRoutine(holdProbe(&log));
    engine.tick(kFrame);
    ASSERT_EQ(engine.scheduler().activeCount(), 2);
    GetParam().stop(engine, go);
    // Gives a way that takes effect later, and not within the call, the chance to finish.
    engine.tick(kFrame);
    EXPECT_EQ(engine.scheduler().activeCount(), 0);
    // Only the number of destroyed locals is checked; the order between parent and child is left
    // open.
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer local destroyed"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(StopCase{"Deactivated", [](Engine&, GameObject& g) { g.setActive(false); }},
                      StopCase{"Destroyed", [](Engine& e, GameObject& g) { e.destroy(g); }},
                      StopCase{"DestroyedImmediately",
                               [](Engine& e, GameObject& g) { e.destroyImmediate(g); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheOuterResumesWhenItEnds) {
    host.startRoutine(outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    engine.tick(kFrame);
    // One tick ends the nested routine, destroys its locals and resumes the outer one, in that
    // order, so a finished nested routine costs no extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                             "inner local destroyed", "outer resumed"}));
    EXPECT_EQ(engine.scheduler().activeCount(), 0);
}

TEST_F(RoutineTest, NestedRoutineThatEndsAtOnceDoesNotCostAFrame) {
    host.startRoutine(outerOfImmediate(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"immediate inner", "outer after immediate"}));
    engine.tick(kFrame);
    EXPECT_EQ(log.back(), "outer next frame");
}

TEST_F(RoutineTest, StoppingTheOuterRoutineDestroysTheNestedOne) {
    const RoutineHandle h = host.startRoutine(outer(&log));
    host.stopRoutine(h);
    // No tick has run since the stop, so the nested coroutine was destroyed within the call
    // itself.
    EXPECT_EQ(log.back(), "inner local destroyed");
    engine.tickFrames(3, kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer resumed"), 0);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    self = host.startRoutine(stopsItself(&host, &self, &log));
    engine.tickFrames(3, kFrame);
    // The stop does not cut the running code off: the line after it is still logged, and the local
    // is destroyed at the next wait.
    EXPECT_EQ(log, (std::vector<std::string>{"still runs to the next wait", "self local destroyed"}));
    EXPECT_FALSE(host.isRoutineRunning(self));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnHost) {
    host.startRoutine(destroysHost(&go, &log));
    engine.tickFrames(3, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"after deactivating own host"}));
    EXPECT_EQ(engine.scheduler().activeCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithALogLine) {
    LogCapture capture;
    go.setActive(false);
    const RoutineHandle h = host.startRoutine(waitFrames(&log, 1));
    EXPECT_FALSE(h.valid());
    // Not even "begin" is there: calling a routine function runs none of its body until the
    // routine is started.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.count(LogType::Error), 1);
}

Routine conditionThenEndOfFrame(std::vector<std::string>* log, const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log->push_back("condition");
    co_await WaitForEndOfFrame{};
    log->push_back("end of frame");
}

Routine physicsStep(std::vector<std::string>* log) {
    co_await WaitForFixedUpdate{};
    log->push_back("physics step");
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
    bool flag = false;
    host.startRoutine(conditionThenEndOfFrame(&log, &flag));
    engine.tickFrames(3, kFrame);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.tick(kFrame);
    // The condition is seen and the end of the frame reached within a single tick, so the two
    // waits share a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"condition", "end of frame"}));
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterFixedUpdateAndNotWithoutAStep) {
    struct Marker : Component {
        std::vector<std::string>* log = nullptr;
        void fixedUpdate() override { log->push_back("fixedUpdate"); }
    };
    go.addComponent<Marker>().log = &log;
    engine.tick(0.0f);  // starts the marker; no physics step in a frame of no time
    host.startRoutine(physicsStep(&log));
    engine.tick(0.01f);
    // The first 0.01 s is too short for a physics step. It is carried over, and the second 0.01 s
    // completes one.
    EXPECT_TRUE(log.empty());
    engine.tick(0.01f);
    // The wait resumes after the components' fixedUpdate, so a routine sees the state that step
    // left.
    EXPECT_EQ(log, (std::vector<std::string>{"fixedUpdate", "physics step"}));
}

TEST_F(RoutineTest, StaleHandleStopsNothing) {
    const RoutineHandle first = host.startRoutine(waitFrames(&log, 1));
    engine.tick(kFrame);
    ASSERT_FALSE(host.isRoutineRunning(first));
    const RoutineHandle second = host.startRoutine(holdProbe(&log));
    host.stopRoutine(first);  // the slot may be reused by the second routine
    EXPECT_TRUE(host.isRoutineRunning(second));
}

// A host's routines are listed through the scheduler's slots: stopping one from the middle of the list, or by
// way of another host, must leave exactly the right ones running.
TEST_F(RoutineTest, EachHostStopsOnlyItsOwnRoutines) {
    Host& other = engine.createObject("other").addComponent<Host>();
    std::vector<std::string> otherLog;
    const RoutineHandle a = host.startRoutine(holdProbe(&log));
    // Started between a and c, so that stopping it takes an entry from the middle of the host's
    // list.
    const RoutineHandle b = host.startRoutine(waitFrames(&log, 100));
    const RoutineHandle c = host.startRoutine(holdProbe(&log));
    const RoutineHandle theirs = other.startRoutine(holdProbe(&otherLog));
    engine.tick(kFrame);

    other.stopRoutine(b);  // not its routine
    EXPECT_TRUE(host.isRoutineRunning(b));
    EXPECT_FALSE(other.isRoutineRunning(b));
    host.stopRoutine(b);
    EXPECT_FALSE(host.isRoutineRunning(b));
    EXPECT_TRUE(host.isRoutineRunning(a));
    EXPECT_TRUE(host.isRoutineRunning(c));

    // Drops the lines of the counting routine, so that what follows holds only the destructors run
    // by stopAllRoutines.
    log.clear();
    host.stopAllRoutines();
    EXPECT_FALSE(host.isRoutineRunning(a));
    EXPECT_FALSE(host.isRoutineRunning(c));
    EXPECT_EQ(log, (std::vector<std::string>{"outer local destroyed", "outer local destroyed"}));
    EXPECT_TRUE(other.isRoutineRunning(theirs));
    EXPECT_TRUE(otherLog.empty());
    EXPECT_EQ(engine.scheduler().activeCount(), 1);

    // The host starts again from an empty list.
    const RoutineHandle again = host.startRoutine(holdProbe(&log));
    EXPECT_TRUE(host.isRoutineRunning(again));
    // Also needed for cleanup: otherLog ends with this test body, before the fixture's engine
    // does, and a probe destroyed later would write into a dead vector.
    other.stopAllRoutines();
    EXPECT_TRUE(host.isRoutineRunning(again));
    EXPECT_EQ(otherLog, (std::vector<std::string>{"outer local destroyed"}));
}

}  // namespace
