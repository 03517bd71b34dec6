/*
 * Keeps a saved count of finished games: awake hooks the start of the four win and lose stages to
 * one handler, which adds one, stores the total and raises an event.
 */
#include "game/loading/GameCounter.h"

#include "engine/core/PlayerPrefs.h"
#include "game/stages/LoseStage.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"

namespace hideaway {

void GameCounter::awake() {
    CurrentComponent::awake();
    win = WinStage::EventStageStart.subscribe([this] { OnGameFinished(); });
    tailsWin = TailsWinStage::EventStageStart.subscribe([this] { OnGameFinished(); });
    lose = LoseStage::EventStageStart.subscribe([this] { OnGameFinished(); });
    tailsLose = TailsLoseStage::EventStageStart.subscribe([this] { OnGameFinished(); });
    playedGameCount = engine::PlayerPrefs::getInt(PrefPlayedGameCount, 0);
}

void GameCounter::OnGameFinished() {
    playedGameCount += 1;
    // Stored before the event is raised, so a listener reading the preference finds this game
    // included.
    engine::PlayerPrefs::setInt(PrefPlayedGameCount, playedGameCount);
    EventOnGameFinished.raise();
}

}  // namespace hideaway
