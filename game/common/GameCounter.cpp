/*
 * Treats each of the four round endings, won or lost, with tails or without, as one finished game:
 * it raises the count, stores it and then tells the listeners.
 */
#include "game/common/GameCounter.h"

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "game/events/RoundEvents.h"

namespace hideaway {

void GameCounter::awake() {
    CurrentComponent::awake();
    win = RoundEvents::WinStageStart.subscribe([this] { OnGameFinished(); });
    tailsWin = RoundEvents::TailsWinStageStart.subscribe([this] { OnGameFinished(); });
    lose = RoundEvents::LoseStageStart.subscribe([this] { OnGameFinished(); });
    tailsLose = RoundEvents::TailsLoseStageStart.subscribe([this] { OnGameFinished(); });
    playedGameCount = engine::PlayerPrefs::getInt(PrefPlayedGameCount, 0);
    // A stored -3 counts on from 0, and a value above the limit from the limit; the store itself
    // changes at the next finished game.
    if (playedGameCount < 0 || playedGameCount > MaxPlayedGameCount) {
        const int brought = playedGameCount < 0 ? 0 : MaxPlayedGameCount;
        engine::Debug::warning(engine::str("GameCounter: stored ", PrefPlayedGameCount, " ", playedGameCount,
                                           " is out of range; counting on from ", brought));
        playedGameCount = brought;
    }
}

void GameCounter::OnGameFinished() {
    // Stops at the limit, though the event is still raised.
    if (playedGameCount < MaxPlayedGameCount) playedGameCount += 1;
    engine::PlayerPrefs::setInt(PrefPlayedGameCount, playedGameCount);
    EventOnGameFinished.raise();
}

}  // namespace hideaway
