#include "game/common/GameCounter.h"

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
}

void GameCounter::OnGameFinished() {
    playedGameCount += 1;
    engine::PlayerPrefs::setInt(PrefPlayedGameCount, playedGameCount);
    EventOnGameFinished.raise();
}

}  // namespace hideaway
