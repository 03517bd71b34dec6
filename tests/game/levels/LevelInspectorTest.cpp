/*
 * Runs the level inspector over assets folders on disk and checks its report, its printed text,
 * its return value and the PNG map it draws. Broken and walled-off levels are read straight from
 * the fixtures folder, while the passing cases copy one good level into a scratch folder. Some
 * tests call Inspect and look into the report; others go through InspectLevels, which gives 0 for
 * a run without problems and another value otherwise.
 */
#include "game/levels/LevelInspector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace hideaway {
namespace {

const std::filesystem::path Fixtures =
    std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "tests/game/levels/fixtures";

class LevelInspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture running at once in
        // separate processes don't delete each other's files.
        scratch = std::filesystem::temp_directory_path() /
                  ("hideaway_inspector_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed skips TearDown, so leftovers go first; otherwise copy_file would
        // fail on a file that already exists.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    // An assets folder holding only the small flat.
    std::filesystem::path GoodAssets() {
        const std::filesystem::path assets = scratch / "assets";
        std::filesystem::create_directories(assets / "levels");
        std::filesystem::copy_file(Fixtures / "assets/props.json", assets / "props.json");
        std::filesystem::copy_file(Fixtures / "assets/levels/small_flat.json",
                                   assets / "levels/small_flat.json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the index before the inspector opens it.
        std::ofstream(assets / "levels/index.json") << R"({ "levels": ["small_flat"] })";
        return assets;
    }

    std::filesystem::path scratch;
};

TEST_F(LevelInspectorTest, AGoodLevelIsReportedInFullAndPasses) {
    std::ostringstream out;
    EXPECT_EQ(InspectLevels(GoodAssets(), nullptr, out), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("level small_flat \"Small Flat\" (hideAndSeek): ok"), std::string::npos) << text;
    EXPECT_NE(text.find("LivingRoom x1 40.0 m2"), std::string::npos) << text;
    EXPECT_NE(text.find("Kitchen x1 18.9 m2"), std::string::npos) << text;
    EXPECT_NE(text.find("props 3, interiors 2"), std::string::npos) << text;
    EXPECT_NE(text.find("reachable from the circle: 2/2 areas, 6/6 spawn points"), std::string::npos) << text;
}

TEST_F(LevelInspectorTest, BrokenLevelsAreListedWithTheirProblemsAndFailTheRun) {
    const InspectionReport report = LevelInspector::Inspect(Fixtures / "assets", nullptr);
    ASSERT_EQ(report.levels.size(), 3u);  // two levels and the tails level
    EXPECT_EQ(report.levels[0].id, "small_flat");
    EXPECT_EQ(report.levels[1].id, "small_shop");
    EXPECT_EQ(report.levels[2].mode, LevelMode::Tails);
    for (const LevelReport& level : report.levels) EXPECT_TRUE(level.Reachable()) << level.id;
    EXPECT_EQ(report.brokenLevels, (std::vector<std::string>{"broken", "missing"}));
    EXPECT_FALSE(report.Ok());

    std::ostringstream out;
    LevelInspector::Print(report, out);
    EXPECT_NE(out.str().find("broken.json: area 0: unknown area type \"Kitchn\""), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("3 levels built, 2 broken"), std::string::npos) << out.str();
}

TEST_F(LevelInspectorTest, AnAreaBehindClosedWallsIsUnreachable) {
    const InspectionReport report = LevelInspector::Inspect(Fixtures / "walled", nullptr);
    ASSERT_EQ(report.levels.size(), 1u);
    const LevelReport& level = report.levels[0];
    EXPECT_FALSE(level.Reachable());
    EXPECT_EQ(level.reachableSpawnPoints, 4);
    ASSERT_EQ(level.unreachable.size(), 1u);
    EXPECT_EQ(level.unreachable[0], "area 1 (Toilet): 0 of 32 points reachable");
    // The bedroom reaches a little way into the closed room: mostly reachable, with a note.
    EXPECT_EQ(level.reachableAreas, 2);
    ASSERT_EQ(level.notes.size(), 1u);
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(level.notes[0].rfind("area 2 (Bedroom): ", 0), 0u) << level.notes[0];
    std::ostringstream out;
    // The level itself is built, yet the run still fails when an area can't be reached.
    EXPECT_NE(InspectLevels(Fixtures / "walled", nullptr, out), 0);
}

TEST_F(LevelInspectorTest, TheMapShowsTheLevelFromAbove) {
    const std::filesystem::path maps = scratch / "maps";
    std::ostringstream out;
    // The maps folder is not created here; the inspector has to make it.
    ASSERT_EQ(InspectLevels(GoodAssets(), &maps, out), 0) << out.str();
    const std::filesystem::path file = maps / "small_flat.png";
    ASSERT_TRUE(std::filesystem::exists(file));

    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels makes stb return packed RGB whatever the file holds, which the index
    // arithmetic below relies on.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // Bounds of 10 x 8 m and half a metre all round, at 40 pixels a metre.
    EXPECT_EQ(width, 440);
    EXPECT_EQ(height, 360);
    // Turns world metres into a pixel: x starts at -5.5 on the left, z at 4.5 at the top and falls
    // down the image. The sofa point (-3, 2.5) becomes pixel (100, 80). Nothing checks the range,
    // so points must stay inside the mapped bounds.
    auto at = [&](float x, float z) {
        const int px = static_cast<int>((x + 5.5f) * 40.0f);
        const int py = static_cast<int>((4.5f - z) * 40.0f);
        const unsigned char* p = pixels + (py * width + px) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        return std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
    };
    EXPECT_TRUE(near(at(-3.0f, 2.5f), {0x4A, 0x7B, 0xB7}));  // the sofa, drawn over the area tint
    EXPECT_TRUE(near(at(-5.3f, 4.3f), {41, 43, 48}));        // outside the floor
    EXPECT_FALSE(near(at(0.0f, -4.0f), at(-0.2f, -3.0f)));   // a wall stands out from the room next to it
    // The checks since the null test are EXPECTs, which don't return early, so this is reached
    // even when a colour is wrong.
    stbi_image_free(pixels);
}

}  // namespace
}  // namespace hideaway
