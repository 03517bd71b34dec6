/*
 * Exercises the checks that look for damage after a round: a prefs file that no longer reads,
 * props still counted as alive, and the memory the process holds. The first two answer with text,
 * where an empty result means nothing is wrong. The fixture gives each test an empty temporary
 * directory and removes the shared props counter afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "game/loading/RoundAudit.h"
#include "game/units/ActivePropsCounter.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

class RoundAuditTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hideaway-audit-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The counter is reached through a static Instance, so without this the two props added in
        // one test could be counted in the next one.
        ActivePropsCounter::DestroyForTests();
        fs::remove_all(dir);
    }
    // Rewrites the same prefs.json on each call. The stream is a temporary that closes at the end
    // of its statement, so the text is on disk before the path is returned.
    fs::path write(const std::string& text) const {
        const fs::path path = dir / "prefs.json";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir;
};

TEST_F(RoundAuditTest, APrefsFileMustStillReadAsAPrefsDocument) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* complaint;
    };
    const Case cases[] = {
        {"a saved store", R"({"version": 1, "values": {"Money": {"float": 5.0}}})", ""},
        {"an empty store", R"({"version": 1, "values": {}})", ""},
        {"no file", nullptr, "cannot be read"},
        {"cut off mid-write", R"({"version": 1, "values": {"Mo)", "is not JSON"},
        {"another version", R"({"version": 2, "values": {}})", "is not a prefs document"},
        {"values as a list", R"({"version": 1, "values": []})", "is not a prefs document"},
        {"a bare number", "7", "is not a prefs document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before; otherwise "no file" would find the old one and never
        // see a missing path.
        fs::remove(dir / "prefs.json");
        const fs::path path = c.text ? write(c.text) : dir / "prefs.json";
        const std::string complaint = RoundAudit::CheckPrefsFile(path);
        // An empty complaint marks a file that must be accepted, and then the result has to be
        // exactly empty.
        if (*c.complaint == '\0') {
            EXPECT_EQ(complaint, "");
        } else {
            EXPECT_NE(complaint.find(c.complaint), std::string::npos) << complaint;
            EXPECT_NE(complaint.find(path.string()), std::string::npos) << "names the file: " << complaint;
        }
    }
}

TEST_F(RoundAuditTest, APropStillCountedAliveAfterTheRoundIsReported) {
    engine::Engine engine;
    ActivePropsCounter::Init();
    // A fresh counter must pass first, so that the failure below comes from the two added props
    // alone.
    EXPECT_TRUE(RoundAudit::CheckRoundCleared().empty());
    ActivePropsCounter::Instance()->AddProp();
    ActivePropsCounter::Instance()->AddProp();
    const auto failures = RoundAudit::CheckRoundCleared();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "2 props still counted as alive");
}

TEST_F(RoundAuditTest, ResidentMemoryIsReadFromTheProcess) {
    const long kilobytes = RoundAudit::ResidentKilobytes();
    EXPECT_GT(kilobytes, 1000) << "a test process holds more than a megabyte";
    // The upper bound is 4 GiB written in kilobytes: 4 * 1024 * 1024 = 4194304. A result in bytes
    // would overshoot it.
    EXPECT_LT(kilobytes, 4L * 1024 * 1024);
}

}  // namespace
}  // namespace hideaway
