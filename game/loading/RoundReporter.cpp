/*
 * Turns the stages' start events into one RoundResult per round. A start event resets the current
 * result, deaths are counted while the round runs, and a win or lose event completes the result,
 * keeps it as the last one and passes it to the output and to EventRoundFinished. The running flag
 * ties these steps together, so events outside a round change nothing.
 */
#include "game/loading/RoundReporter.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/common/CharactersSpawner.h"
#include "game/levels/Level.h"
#include "game/progression/TailsGameplayController.h"
#include "game/progression/TailsGameplaySpawner.h"
#include "game/stages/LoseStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"
#include "game/units/Prop.h"

namespace hideaway {

// snprintf cuts the text at the buffer's size, so a very long level name shortens the line instead
// of overrunning it.
std::string RoundResult::Line() const {
    char buffer[256];
    if (tails) {
        std::snprintf(buffer, sizeof buffer,
                      "round %d: level \"%s\", role tails (started %s), result %s, %.1f s, thefts %d", round,
                      level.c_str(), startedWithTail ? "with a tail" : "without a tail", won ? "win" : "lose",
                      static_cast<double>(seconds), thefts);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer,
                  "round %d: level \"%s\", role %s, result %s, %.1f s, props found %d/%d", round,
                  level.c_str(), playerWasProp ? "prop" : "hunter", won ? "win" : "lose",
                  static_cast<double>(seconds), propsFound, props);
    return buffer;
}

void RoundReporter::awake() {
    roll = RollStage::EventStageStart.subscribe([this] { RoundStarted(); });
    win = WinStage::EventStageStart.subscribe([this] { RoundEnded(true); });
    lose = LoseStage::EventStageStart.subscribe([this] { RoundEnded(false); });
    tailsStart = TailsStage::EventStageStart.subscribe([this] { TailsRoundStarted(); });
    tailsWin = TailsWinStage::EventStageStart.subscribe([this] { RoundEnded(true); });
    tailsLose = TailsLoseStage::EventStageStart.subscribe([this] { RoundEnded(false); });
    // Deaths count only during a round and only for props that have a dummy; the others leave the
    // tally alone.
    died = Prop::EventPropDied.subscribe([this](Prop* prop) {
        if (running && prop && prop->MyDummy()) ++current.propsFound;
    });
}

void RoundReporter::RoundStarted() {
    current = RoundResult{};
    // The finished count rises only at a round's end, so a round that starts again without ending
    // keeps its number.
    current.round = finished + 1;
    if (const Level* level = Level::Current()) current.level = level->gameObject().name();
    // One character is the hunter and not a prop to find, so 6 characters give 5 props.
    if (const CharactersSpawner* spawner = CharactersSpawner::Current())
        current.props = spawner->AmountOfCharacters() - 1;
    startTime = engine::Time::time();
    running = true;
}

void RoundReporter::TailsRoundStarted() {
    current = RoundResult{};
    current.round = finished + 1;
    current.tails = true;
    if (const Level* level = Level::Current()) current.level = level->gameObject().name();
    const TailsGameplaySpawner* spawner = TailsGameplaySpawner::Current();
    // The tail is read here, at the start, because thefts during the round may change it.
    const TailsPlayer* player = spawner ? spawner->Player() : nullptr;
    current.startedWithTail = player && player->HasTail();
    startTime = engine::Time::time();
    running = true;
}

void RoundReporter::RoundEnded(bool won) {
    // Ignores an end without a start, and a second end event for the same round, which would
    // otherwise count it twice.
    if (!running) return;
    running = false;
    if (current.tails) {
        // The thefts are read at the end, when the round's total is complete; without a controller
        // the result says 0.
        const TailsGameplayController* controller = TailsGameplayController::Current();
        current.thefts = controller ? controller->Thefts() : 0;
    } else if (const CharactersSpawner* spawner = CharactersSpawner::Current()) {
        current.playerWasProp = spawner->PlayerIsProp();
    }
    current.won = won;
    current.seconds = static_cast<float>(engine::Time::time() - startTime);
    ++finished;
    // Stored before the output and the event, so a handler that calls Last or FinishedRounds
    // already sees this round.
    last = current;
    if (output) output(last.Line());
    EventRoundFinished.raise(last);
}

}  // namespace hideaway
