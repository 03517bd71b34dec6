/*
 * Runs the level inspector over the real assets folder and requires a clean report, with each area
 * and spawn point reachable. The report is printed into a string first, so that a failing check
 * can show all of it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/levels/LevelInspector.h"

namespace hideaway {
namespace {

TEST(ShippedLevelsTest, EveryLevelLoadsAndEveryAreaAndSpawnPointCanBeReached) {
    const std::filesystem::path assets = std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "assets";
    if (!std::filesystem::exists(assets / "levels/index.json")) GTEST_SKIP() << "no levels shipped yet";

    const InspectionReport report = LevelInspector::Inspect(assets, nullptr);
    std::ostringstream text;
    LevelInspector::Print(report, text);
    EXPECT_TRUE(report.problems.empty()) << text.str();
    EXPECT_TRUE(report.brokenLevels.empty()) << text.str();
    // Without this an empty report would pass, since the loop below would check nothing.
    EXPECT_FALSE(report.levels.empty());
    for (const LevelReport& level : report.levels) {
        EXPECT_TRUE(level.Reachable()) << level.id << "\n" << text.str();
        EXPECT_EQ(level.reachableSpawnPoints, level.spawnPoints) << level.id;
        EXPECT_EQ(level.reachableAreas, level.areas) << level.id;
        // Only hide-and-seek levels must have areas; in other modes a count of 0 passes the
        // comparison above.
        if (level.mode == LevelMode::HideAndSeek) {
            EXPECT_GT(level.areas, 0) << level.id;
        }
    }
}

}  // namespace
}  // namespace hideaway
