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
        dir = fs::temp_directory_path() / ("hideaway-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        PlayerPrefs::close();
        fs::remove_all(dir);
    }
    void writeFile(const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << text;
    }
    fs::path dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveASaveAndReload) {
    PlayerPrefs::open(dir);
    EXPECT_FALSE(PlayerPrefs::hasKey("Money"));
    PlayerPrefs::setFloat("Money", 1234.5f);
    PlayerPrefs::setInt("CurrentLevelIndex", 7);
    PlayerPrefs::setString("BoughtCharacters", "0,3,\"quoted\"\n");
    PlayerPrefs::setInt("gone", 1);
    PlayerPrefs::deleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::save());

    PlayerPrefs::close();
    PlayerPrefs::open(dir);
    EXPECT_EQ(PlayerPrefs::getFloat("Money"), 1234.5f);
    EXPECT_EQ(PlayerPrefs::getInt("CurrentLevelIndex"), 7);
    EXPECT_EQ(PlayerPrefs::getString("BoughtCharacters"), "0,3,\"quoted\"\n");
    EXPECT_FALSE(PlayerPrefs::hasKey("gone"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, KeyReadWithTheWrongKindGivesTheDefault) {
    PlayerPrefs::open(dir);
    PlayerPrefs::setInt("Keys", 3);
    EXPECT_EQ(PlayerPrefs::getFloat("Keys", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::getString("Keys", "none"), "none");
    EXPECT_EQ(PlayerPrefs::getInt("Keys", 0), 3);
    EXPECT_EQ(PlayerPrefs::getInt("Missing", 42), 42);
}

TEST_F(PlayerPrefsTest, CorruptFileIsSetAsideAndTheGameStartsFromDefaults) {
    const std::string corruptions[] = {
        "{not json",
        "[1, 2, 3]",
        R"({"values": {"Money": {"float": "lots"}}})",
        R"({"values": {"Keys": {"int": 99999999999}}})",
        "",
    };
    for (const auto& text : corruptions) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        writeFile(text);
        LogCapture capture;
        PlayerPrefs::open(dir);
        EXPECT_EQ(capture.countContaining("prefs.json.corrupt"), 1);
        EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        EXPECT_EQ(PlayerPrefs::getFloat("Money"), 0.0f);
        PlayerPrefs::setInt("FirstTime", 1);
        EXPECT_TRUE(PlayerPrefs::save());
        PlayerPrefs::close();
    }
}

TEST_F(PlayerPrefsTest, MissingFileIsAFirstLaunch) {
    LogCapture capture;
    PlayerPrefs::open(dir);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
