/*
 * Raises real signals in the test process to check that a first stop request is only recorded, as
 * the signal's number, while a second one kills.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/StopSignals.h"

namespace engine {
namespace {

class StopSignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StopSignals::reset();
        StopSignals::install();
    }
    void TearDown() override {
        StopSignals::uninstall();
        StopSignals::reset();
    }
};

TEST_F(StopSignalsTest, EachStopSignalAsksTheLoopToStopInsteadOfEndingTheProcess) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(StopSignals::name(signal));
        // Clears the previous signal's request, or the next raise would count as a second one and
        // end the test run.
        StopSignals::reset();
        EXPECT_EQ(StopSignals::requested(), 0);
        std::raise(signal);
        EXPECT_EQ(StopSignals::requested(), signal);
    }
}

TEST_F(StopSignalsTest, ASecondSignalWhileStoppingEndsTheProcess) {
    // The block runs in a child process, so its death by SIGTERM leaves the test runner alive.
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace engine
