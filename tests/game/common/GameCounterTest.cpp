/*
 * Checks that the stored number of played games is brought into 0 to 1000000000 on load and stays
 * there when another game ends. Each case writes a raw value to PlayerPrefs, creates a GameCounter
 * that loads it, then raises LoseStageStart and compares both the counter and the saved value.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "game/common/GameCounter.h"
#include "game/events/RoundEvents.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// An edited count at the int limit once overflowed at the next finished game.
TEST(GameCounterTest, AStoredCountOutOfRangeIsBroughtBackAndAFinishedGameCountsOnSafely) {
    // The process id keeps test runs in parallel out of each other's preferences.
    const fs::path dir = fs::temp_directory_path() / ("hideaway-counter-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::PlayerPrefs::open(dir);
    // For example, -7 loads as 0 with one warning and becomes 1 after a game, while 1000000000 is
    // still in range, so it loads silently and stays put.
    const struct {
        int stored, loaded, afterAGame, warnings;
    } cases[] = {
        {0, 0, 1, 0},
        {41, 41, 42, 0},
        {-7, 0, 1, 1},
        {INT_MIN, 0, 1, 1},
        {1000000000, 1000000000, 1000000000, 0},
        {INT_MAX, 1000000000, 1000000000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored);
        engine::PlayerPrefs::setInt(GameCounter::PrefPlayedGameCount, c.stored);
        // Capturing starts before the counter exists, because the warning comes while it loads.
        engine::LogCapture capture;
        engine::Engine engine;
        GameCounter& counter = engine.createObject("Counter").addComponent<GameCounter>();
        EXPECT_EQ(counter.PlayedGameCount(), c.loaded);
        EXPECT_EQ(capture.count(engine::LogType::Warning), c.warnings);
        RoundEvents::LoseStageStart.raise();
        EXPECT_EQ(counter.PlayedGameCount(), c.afterAGame);
        EXPECT_EQ(engine::PlayerPrefs::getInt(GameCounter::PrefPlayedGameCount), c.afterAGame);
    }
    engine::PlayerPrefs::close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hideaway
