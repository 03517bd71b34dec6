#include <gtest/gtest.h>

#include <iomanip>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

class DebugTest : public ::testing::Test {
protected:
    DebugTest() { Debug::setStderrEnabled(false); }
    ~DebugTest() override { Debug::setStderrEnabled(true); }
};

TEST_F(DebugTest, PartsMakeTheSameLineAsStr) {
    LogCapture capture;
    Debug::log("Me stop ", 12.5f, " at ", 3);
    Debug::warning("left ", std::string("Toy Car"), '!');
    Debug::error("code ", -7);
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, str("Me stop ", 12.5f, " at ", 3));
    EXPECT_EQ(capture.lines()[0].text, "Me stop 12.5 at 3");
    EXPECT_EQ(capture.lines()[1].type, LogType::Warning);
    EXPECT_EQ(capture.lines()[1].text, "left Toy Car!");
    EXPECT_EQ(capture.lines()[2].type, LogType::Error);
    EXPECT_EQ(capture.lines()[2].text, "code -7");
}

// The buffers are reused: what one line set on its stream must not leak into the next.
TEST_F(DebugTest, EachLineStartsFromPlainFormatting) {
    EXPECT_EQ(str(std::hex, 255, std::setprecision(2), std::fixed, 1.0), "ff1.00");
    EXPECT_EQ(str(255, " ", 1.0 / 3.0), "255 0.333333");
    EXPECT_EQ(str(std::setw(6), std::setfill('*'), 1), "*****1");
    EXPECT_EQ(str(1), "1");
    EXPECT_EQ(str(), "");
}

// A sink that logs while a line is being written gets a line of its own; the outer line reaches the sinks
// after it whole.
TEST_F(DebugTest, LinesWrittenFromInsideASinkDoNotDisturbTheOuterLine) {
    int depth = 0;
    const int id = Debug::addSink([&depth](LogType, std::string_view text) {
        if (depth >= 6 || text.rfind("echo", 0) == 0) return;
        ++depth;
        Debug::log("echo ", depth, " of ", text, str(" (", depth, ")"));
        --depth;
    });
    LogCapture capture;  // hears each line after the echoing sink
    Debug::log("outer ", 1);
    Debug::removeSink(id);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "echo 1 of outer 1 (1)");
    EXPECT_EQ(capture.lines()[1].text, "outer 1");
}

TEST_F(DebugTest, LongLinesAreKeptWhole) {
    const std::string part(1000, 'x');
    LogCapture capture;
    Debug::log(part, part);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, part + part);
}

}  // namespace
}  // namespace engine
