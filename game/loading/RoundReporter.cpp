#include "game/loading/RoundReporter.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/common/CharactersSpawner.h"
#include "game/levels/Level.h"
#include "game/stages/LoseStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/WinStage.h"
#include "game/units/Prop.h"

namespace hideaway {

std::string RoundResult::Line() const {
    char buffer[256];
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
    died = Prop::EventPropDied.subscribe([this](Prop* prop) {
        if (running && prop && prop->MyDummy()) ++current.propsFound;
    });
}

void RoundReporter::RoundStarted() {
    current = RoundResult{};
    current.round = finished + 1;
    if (const Level* level = Level::Current()) current.level = level->gameObject().name();
    if (const CharactersSpawner* spawner = CharactersSpawner::Current())
        current.props = spawner->AmountOfCharacters() - 1;
    startTime = engine::Time::time();
    running = true;
}

void RoundReporter::RoundEnded(bool won) {
    if (!running) return;
    running = false;
    if (const CharactersSpawner* spawner = CharactersSpawner::Current())
        current.playerWasProp = spawner->PlayerIsProp();
    current.won = won;
    current.seconds = engine::Time::time() - startTime;
    ++finished;
    last = current;
    if (output) output(last.Line());
    EventRoundFinished.raise(last);
}

}  // namespace hideaway
