/*
 * Drives the process-wide PlayerPrefs store against real files in a temporary folder of the test's
 * own. The usual path is open, set or get, save, close and open again, so that the last reads come
 * from disk and not from memory. Damaged, oversized and blocked files are put in place by hand to
 * see what open and save do with them. The log is part of what is checked: LogCapture counts the
 * lines, because a problem has to be named once and not at every call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time apart, and the test name keeps the tests
        // of one run apart.
        dir = fs::temp_directory_path() / ("hideaway-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed and not created again, so a test that calls open first also relies
        // on open to make it.
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The store is static and outlives the fixture, so it is closed before its folder
        // disappears and before the next test opens another.
        PlayerPrefs::close();
        fs::remove_all(dir);
    }
    void writeFile(const std::string& text) {
        fs::create_directories(dir);
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // text is on disk before open reads it.
        std::ofstream(dir / "prefs.json") << text;
    }
    fs::path dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveASaveAndReload) {
    PlayerPrefs::open(dir);
    EXPECT_FALSE(PlayerPrefs::hasKey("Money"));
    PlayerPrefs::setFloat("Money", 1234.5f);
    PlayerPrefs::setInt("CurrentLevelIndex", 7);
    // The comma, the quotes and the newline check that text is escaped on the way into JSON and
    // restored on the way out.
    PlayerPrefs::setString("BoughtCharacters", "0,3,\"quoted\"\n");
    // Set and deleted before the save, so the key must not reach the file.
    PlayerPrefs::setInt("gone", 1);
    PlayerPrefs::deleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::save());

    PlayerPrefs::close();
    PlayerPrefs::open(dir);
    // 1234.5 has an exact binary form, so comparing floats with equality is sound here.
    EXPECT_EQ(PlayerPrefs::getFloat("Money"), 1234.5f);
    EXPECT_EQ(PlayerPrefs::getInt("CurrentLevelIndex"), 7);
    EXPECT_EQ(PlayerPrefs::getString("BoughtCharacters"), "0,3,\"quoted\"\n");
    EXPECT_FALSE(PlayerPrefs::hasKey("gone"));
    // The temporary file is a step of saving and must not remain after a successful one.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

// A value stored as one kind and read as another is converted when nothing is lost; otherwise the default
// comes back, the key is named in one line, and the stored value stays for a later version to read.
TEST_F(PlayerPrefsTest, AValueOfAnotherKindIsConvertedWhenExactAndNamedWhenNot) {
    // Each entry is an object whose member name gives the kind and whose member value gives the
    // content.
    writeFile(R"({"values": {
        "MoneyAsInt": {"int": 250}, "LevelAsText": {"string": "3"}, "LevelAsFloat": {"float": 4.0},
        "MoneyAsText": {"string": "12.5"}, "Fraction": {"float": 2.5}, "Word": {"string": "three"},
        "Huge": {"int": 99999999999}, "Unsafe": {"int": 16777217}, "TooBig": {"float": 1e300},
        "LevelInWrongSlot": {"int": "5"}}})");
    struct Case {
        const char* key;
        bool asInt;
        double expected;  // what the game must see
        bool reported;
    };
    // 4.0 becomes the int 4 without loss, while 2.5 would lose its half. 99999999999 is above the
    // int limit of 2147483647, and 1e300 is above the largest float, about 3.4e38.
    // LevelInWrongSlot holds text under the int kind and still reads as 5.
    const Case cases[] = {
        {"MoneyAsInt", false, 250.0, false},
        {"LevelAsText", true, 3.0, false},
        {"LevelAsFloat", true, 4.0, false},
        {"MoneyAsText", false, 12.5, false},
        {"LevelInWrongSlot", true, 5.0, false},
        {"Fraction", true, -1.0, true},
        {"Word", true, -1.0, true},
        {"Word", false, -1.0, true},
        {"Huge", true, -1.0, true},
        {"Unsafe", false, -1.0, true},  // 2^24 + 1 has no float
        {"TooBig", false, -1.0, true},
    };
    PlayerPrefs::open(dir);
    // Word is read first as int and then as float, and both reads expect a line: a report for one
    // kind must not silence the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.asInt ? " as int" : " as float"));
        LogCapture capture;
        // No stored value is -1, so getting -1 back can only mean that the default was returned.
        const double got = c.asInt ? PlayerPrefs::getInt(c.key, -1) : PlayerPrefs::getFloat(c.key, -1.0f);
        EXPECT_EQ(got, c.expected);
        // The key is searched for with its quotes, so only a line that names exactly this key
        // counts.
        EXPECT_EQ(capture.countContaining(std::string("\"") + c.key + "\""), c.reported ? 1 : 0);
        // The same read again is not repeated in the log.
        capture.clear();
        (void)(c.asInt ? PlayerPrefs::getInt(c.key, -1) : PlayerPrefs::getFloat(c.key, -1.0f));
        EXPECT_TRUE(capture.lines().empty());
    }
    EXPECT_EQ(PlayerPrefs::getString("MoneyAsInt"), "250");
    EXPECT_EQ(PlayerPrefs::getInt("Missing", 42), 42);

    // Nothing the game could not read is lost by saving.
    ASSERT_TRUE(PlayerPrefs::save());
    PlayerPrefs::close();
    PlayerPrefs::open(dir);
    EXPECT_EQ(PlayerPrefs::getString("Word"), "three");
    // The number comes back with all its digits although no int can hold it, so the failed read
    // did not clip what is stored.
    EXPECT_EQ(PlayerPrefs::getString("Huge"), "99999999999");
    EXPECT_EQ(PlayerPrefs::getFloat("Fraction"), 2.5f);
}

// Text that is not UTF-8 cannot go into JSON as it is; the save must still succeed rather than throw.
TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    PlayerPrefs::open(dir);
    // 0xC3 opens a two-byte UTF-8 sequence, and the second byte is not there.
    PlayerPrefs::setString("Name", "Zo\xC3");  // cut inside a character
    PlayerPrefs::setInt("Keys", 4);
    ASSERT_TRUE(PlayerPrefs::save());
    PlayerPrefs::close();
    PlayerPrefs::open(dir);
    // EF BF BD is U+FFFD in UTF-8: one replacement character for the one broken byte, with the
    // valid letters before it untouched.
    EXPECT_EQ(PlayerPrefs::getString("Name"), "Zo\xEF\xBF\xBD");
    EXPECT_EQ(PlayerPrefs::getInt("Keys"), 4);
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsSetAsideAndTheGameStartsFromDefaults) {
    // In order: no JSON at all, a root that is not an object, an object without values, an empty
    // file, arrays nested 70 deep, and a number beyond the range of a double, which ends near
    // 1.8e308. The second, third and fifth are well-formed JSON, so parsing without an error is
    // not enough for a file to be accepted.
    const std::string corruptions[] = {
        "{not json",
        "[1, 2, 3]",
        R"({"version": 1})",
        "",
        std::string(70, '[') + std::string(70, ']'),
        R"({"values": {"Money": {"float": 1e999}}})",
    };
    for (const auto& text : corruptions) {
        SCOPED_TRACE(text);
        // Each round starts in an empty folder. Otherwise the plain corrupt name would be taken
        // from the second round on and the file would get a numbered one.
        fs::remove_all(dir);
        writeFile(text);
        LogCapture capture;
        PlayerPrefs::open(dir);
        EXPECT_EQ(capture.countContaining("kept as " + (dir / "prefs.json.corrupt").string()), 1);
        EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        EXPECT_EQ(PlayerPrefs::getFloat("Money"), 0.0f);
        // Once the bad file has been moved away, saving must work again.
        PlayerPrefs::setInt("FirstTime", 1);
        EXPECT_TRUE(PlayerPrefs::save());
        PlayerPrefs::close();
    }
}

TEST_F(PlayerPrefsTest, AnOversizedFileIsSetAsideUnparsed) {
    // The text is valid JSON with 5 MiB of padding, so its size is the only reason to turn it
    // away.
    writeFile(R"({"values": {"pad": {"string": ")" + std::string(5 * 1024 * 1024, 'x') + R"("}}})");
    LogCapture capture;
    PlayerPrefs::open(dir);
    EXPECT_EQ(capture.countContaining("more than the limit"), 1);
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    EXPECT_FALSE(PlayerPrefs::hasKey("pad"));
}

TEST_F(PlayerPrefsTest, ASecondDamagedFileDoesNotReplaceTheFirstOneSetAside) {
    const std::string texts[] = {"{first", "{second", "{third"};
    // Every open moves prefs.json out of the way, so the next round writes a new one. The first
    // file takes the plain corrupt name, and the later ones get .1 and .2.
    for (const auto& text : texts) {
        writeFile(text);
        PlayerPrefs::open(dir);
        PlayerPrefs::close();
    }
    auto slurp = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(slurp(dir / "prefs.json.corrupt"), "{first");
    EXPECT_EQ(slurp(dir / "prefs.json.corrupt.1"), "{second");
    EXPECT_EQ(slurp(dir / "prefs.json.corrupt.2"), "{third");
}

// When the damaged file cannot be moved, the log must not claim it was, and no save may overwrite it.
TEST_F(PlayerPrefsTest, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver) {
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json.corrupt") << "older";
    // Together with the plain name this takes .1 to .99, a hundred names in all, which leaves open
    // none to move the file to.
    for (int n = 1; n < 100; ++n) std::ofstream(dir / ("prefs.json.corrupt." + std::to_string(n))) << "older";
    writeFile("{damaged");
    LogCapture capture;
    PlayerPrefs::open(dir);
    EXPECT_EQ(capture.countContaining("kept as " + dir.string()), 0);
    EXPECT_EQ(capture.countContaining("could not be kept aside"), 1);
    PlayerPrefs::setInt("Keys", 2);
    EXPECT_FALSE(PlayerPrefs::save());
    // The second save fails like the first but adds no line, hence the single "not saved" below.
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_EQ(capture.countContaining("not saved"), 1);
    std::ifstream in(dir / "prefs.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{damaged");
}

TEST_F(PlayerPrefsTest, EntriesOfNoKnownKindAreLeftOutAfterTheFileIsCopiedAside) {
    // Sound has an unknown kind and Odd is not an object. Keys is good and must load in spite of
    // its neighbours.
    const std::string text = R"({"values": {"Keys": {"int": 3}, "Sound": {"bool": true}, "Odd": [1]}})";
    writeFile(text);
    LogCapture capture;
    PlayerPrefs::open(dir);
    EXPECT_EQ(PlayerPrefs::getInt("Keys"), 3);
    EXPECT_FALSE(PlayerPrefs::hasKey("Sound"));
    // The keys are listed in alphabetical order, not in the order of the file, where Sound comes
    // first.
    EXPECT_EQ(capture.countContaining("\"Odd\", \"Sound\""), 1);
    std::ifstream in(dir / "prefs.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

// A save that cannot be written says where and why once, not at every save, and the failure is returned.
// Tests run as root, where a folder without write permission still takes files: the paths are blocked with
// directories instead, which stops root too.
TEST_F(PlayerPrefsTest, AFailingSaveIsReportedOnceWithThePathAndTheReason) {
    struct Case {
        const char* name;
        const char* blocker;  // a directory put where the save needs a file
        const char* reason;
        const char* path;
    };
    // Creating the inner x makes its parent a directory that is not empty. Opening a directory for
    // writing and renaming a file over one both fail with "Is a directory".
    const Case cases[] = {
        {"temporary file cannot be created", "prefs.json.tmp/x", "Is a directory", "prefs.json.tmp"},
        {"file cannot be replaced", "prefs.json/x", "Is a directory", "prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        // The store is opened before the blocker exists, so open does not meet a directory where
        // it expects the file.
        PlayerPrefs::open(dir);
        fs::create_directories(dir / c.blocker);
        PlayerPrefs::setInt("Keys", 2);
        LogCapture capture;
        EXPECT_FALSE(PlayerPrefs::save());
        EXPECT_FALSE(PlayerPrefs::save());
        EXPECT_FALSE(PlayerPrefs::save());
        // This has to be an ASSERT, because the next line takes the first captured entry.
        ASSERT_EQ(capture.count(LogType::Error), 1);
        const std::string& line = capture.lines()[0].text;
        EXPECT_NE(line.find((dir / c.path).string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        // In the second case the temporary file can be written and only the replacement fails, so
        // the leftover must be cleaned up. In the first case the name belongs to the blocking
        // directory, which is allowed to stay.
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp") && fs::is_regular_file(dir / "prefs.json.tmp"));

        // The parent path of "prefs.json/x" is "prefs.json", so the whole blocker goes and the
        // next save can succeed.
        fs::remove_all(dir / fs::path(c.blocker).parent_path());
        capture.clear();
        EXPECT_TRUE(PlayerPrefs::save());
        EXPECT_EQ(capture.countContaining("saved " + (dir / "prefs.json").string() + " again"), 1);
        // The successful save ended the first run of failures, so this one has to be logged again.
        fs::create_directories(dir / "prefs.json.tmp/x");
        EXPECT_FALSE(PlayerPrefs::save());
        EXPECT_EQ(capture.count(LogType::Error), 1) << "a new run of failures is reported again";
        fs::remove_all(dir / "prefs.json.tmp");
        PlayerPrefs::close();
    }
}

TEST_F(PlayerPrefsTest, AReadOnlyFolderFailsTheSaveWhereThePermissionHolds) {
    fs::create_directories(dir);
    PlayerPrefs::open(dir);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Writing a real file shows whether the permission bits bind this user, which the bits alone
    // cannot tell.
    const bool privileged = std::ofstream(dir / "probe").good();
    if (privileged) {
        fs::remove(dir / "probe");
        fs::permissions(dir, fs::perms::owner_all);
        GTEST_SKIP() << "running with the right to write anywhere; the blocked-path test covers this";
    }
    LogCapture capture;
    EXPECT_FALSE(PlayerPrefs::save());
    // Restored before the ASSERT, which returns from the test on failure; TearDown needs write
    // permission to delete what is in the folder.
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_EQ(capture.count(LogType::Error), 1);
    EXPECT_NE(capture.lines()[0].text.find("Permission denied"), std::string::npos);
}

TEST_F(PlayerPrefsTest, MissingFileIsAFirstLaunch) {
    LogCapture capture;
    PlayerPrefs::open(dir);
    EXPECT_TRUE(capture.lines().empty());
    // A first launch is no problem to report, and open has already created the folder for later
    // saves.
    EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
