#include <gtest/gtest.h>

#include <iomanip>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

class DebugTest : public ::testing::Test {
protected:
    DebugTest() { Debug::setStderrEnabled(false); }
    ~DebugTest() override {
        Debug::setStderrEnabled(true);
        Debug::setLevel(LogType::Log);
    }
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

// Where one line of each kind goes: stderr and an ordinary sink follow the level, a sink that asks for every
// level gets everything, and no level hides warnings or errors.
TEST_F(DebugTest, TheLevelDecidesWhatStderrAndOrdinarySinksGet) {
    struct Case {
        const char* name;
        bool setLevel;
        LogType level;
        LogType line;
        bool shown;  // on stderr and in an ordinary sink
    };
    const Case cases[] = {
        {"debug line by default", false, LogType::Log, LogType::Debug, false},
        {"plain line by default", false, LogType::Log, LogType::Log, true},
        {"warning by default", false, LogType::Log, LogType::Warning, true},
        {"debug line once enabled", true, LogType::Debug, LogType::Debug, true},
        {"plain line at level warning", true, LogType::Warning, LogType::Log, false},
        {"warning at level error", true, LogType::Error, LogType::Warning, true},
        {"error at level error", true, LogType::Error, LogType::Error, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Debug::setLevel(LogType::Log);
        if (c.setLevel) Debug::setLevel(c.level);
        std::vector<LogType> ordinary;
        const int id =
            Debug::addSink([&ordinary](LogType type, std::string_view) { ordinary.push_back(type); });
        LogCapture everything;
        Debug::setStderrEnabled(true);
        ::testing::internal::CaptureStderr();
        Debug::write(c.line, "the line");
        const std::string err = ::testing::internal::GetCapturedStderr();
        Debug::setStderrEnabled(false);
        Debug::removeSink(id);

        EXPECT_EQ(err.find("the line") != std::string::npos, c.shown) << err;
        EXPECT_EQ(ordinary.size(), c.shown ? 1u : 0u);
        ASSERT_EQ(everything.lines().size(), 1u);
        EXPECT_EQ(everything.lines()[0].type, c.line);
    }
}

TEST_F(DebugTest, LevelNamesAreReadAsACommandLineGivesThem) {
    EXPECT_EQ(Debug::parseLevel("debug"), LogType::Debug);
    EXPECT_EQ(Debug::parseLevel("info"), LogType::Log);
    EXPECT_EQ(Debug::parseLevel("warning"), LogType::Warning);
    EXPECT_EQ(Debug::parseLevel("error"), LogType::Error);
    EXPECT_EQ(Debug::parseLevel("Debug"), std::nullopt);
    EXPECT_EQ(Debug::parseLevel(""), std::nullopt);
}

TEST_F(DebugTest, DebugLinesAreMarkedOnStderr) {
    Debug::setLevel(LogType::Debug);
    Debug::setStderrEnabled(true);
    ::testing::internal::CaptureStderr();
    Debug::debug("Same distance ", 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "debug: Same distance 3\n");
}

struct CountedPart {
    int* streamed;
};
std::ostream& operator<<(std::ostream& out, const CountedPart& part) {
    ++*part.streamed;
    return out << "part";
}

// A debug line nobody takes costs a comparison: its parts are never streamed.
TEST_F(DebugTest, ADebugLineNobodyTakesIsNeverPutTogether) {
    int streamed = 0;
    Debug::debug("value ", CountedPart{&streamed});
    EXPECT_EQ(streamed, 0);
    {
        LogCapture capture;
        Debug::debug("value ", CountedPart{&streamed});
        EXPECT_EQ(streamed, 1);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, "value part");
    }
    Debug::debug("value ", CountedPart{&streamed});
    EXPECT_EQ(streamed, 1) << "the capture's wish for every level ends with it";
}

}  // namespace
}  // namespace engine
