/*
 * Checks when the watcher component writes the preference store to disk. The tests raise
 * application notices and round events by hand and compare PlayerPrefs::saveCount before and
 * after, then close and reopen the store to see that a value survived. The store is global, so
 * each test opens it on its own directory before creating the watcher and closes it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/events/RoundEvents.h"
#include "game/loading/ApplicationWatcher.h"

namespace hideaway {
namespace {

TEST(ApplicationWatcherTest, SavesTheStoreWhenTheAppMayStop) {
    // The process id keeps parallel runs apart, and the removal below clears what an earlier run
    // with the same id may have left.
    const auto dir =
        std::filesystem::temp_directory_path() / ("hideaway-watch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::PlayerPrefs::open(dir);
    engine::Engine engine;
    engine.createObject("Watcher").addComponent<ApplicationWatcher>();
    EXPECT_TRUE(ApplicationWatcher::ScreenNeverSleeps());

    // Taken after the watcher exists, so that only saves caused by the notices count.
    const int before = engine::PlayerPrefs::saveCount();
    engine::Application::notifyFocus(true);
    engine::Application::notifyPause(false);
    EXPECT_EQ(engine::PlayerPrefs::saveCount(), before) << "gaining focus or resuming saves nothing";
    engine::PlayerPrefs::setInt("Keys", 4);
    engine::Application::notifyFocus(false);
    engine::Application::notifyPause(true);
    engine::Application::notifyQuit();
    // Losing focus, pausing and quitting save once each, even though the value changed only before
    // the first of them.
    EXPECT_EQ(engine::PlayerPrefs::saveCount(), before + 3);
    engine::PlayerPrefs::close();
    engine::PlayerPrefs::open(dir);
    EXPECT_EQ(engine::PlayerPrefs::getInt("Keys"), 4);
    engine::PlayerPrefs::close();
    std::filesystem::remove_all(dir);
}

TEST(ApplicationWatcherTest, SavesTheStoreWhenARoundIsOverAndBackInTheMenu) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hideaway-watch-round-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::PlayerPrefs::open(dir);
    engine::Engine engine;
    engine.createObject("Watcher").addComponent<ApplicationWatcher>();

    struct Case {
        const char* stage;
        // A reference, because the case must raise the very event the watcher listens to and not a
        // copy of it.
        engine::Event<>& start;
        bool saves;
    };
    const Case cases[] = {
        {"Roll", RoundEvents::RollStageStart, false},
        {"HidePlayer", RoundEvents::HideStagePlayerStart, false},
        {"SeekBot", RoundEvents::SeekStageBotStart, false},
        {"Win", RoundEvents::WinStageStart, true},
        {"Lose", RoundEvents::LoseStageStart, true},
        {"TailsWin", RoundEvents::TailsWinStageStart, true},
        {"TailsLose", RoundEvents::TailsLoseStageStart, true},
        {"Menu", RoundEvents::MenuStageStart, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const int before = engine::PlayerPrefs::saveCount();
        c.start.raise();
        // The count is read straight after raise, so the save has to happen inside the event and
        // not in a later frame.
        EXPECT_EQ(engine::PlayerPrefs::saveCount(), before + (c.saves ? 1 : 0));
    }
    engine::PlayerPrefs::setInt("WinsRemaining", 2);
    RoundEvents::WinStageStart.raise();
    engine::PlayerPrefs::close();
    engine::PlayerPrefs::open(dir);
    EXPECT_EQ(engine::PlayerPrefs::getInt("WinsRemaining"), 2) << "a kill right after the result keeps it";
    engine::PlayerPrefs::close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hideaway
