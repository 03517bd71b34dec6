/*
 * Runs the stage machine of a round. Awake builds the stage objects and subscribes to the events
 * that end a round or cut hiding short; afterwards changes go through ChangeStage, which stops the
 * old stage, switches and starts the new one. ForceChangeStage adds a forced stop in front of the
 * same steps. An unregistered stage is refused before anything is stopped, so the current one
 * keeps running.
 */
#include "game/stages/GameStagesController.h"

#include "engine/core/Debug.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/stages/LoseStage.h"
#include "game/stages/MenuStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/Prop.h"
#include "game/widgets/HideButton.h"

namespace hideaway {

std::string_view StageName(Stages stage) {
    switch (stage) {
        case Stages::Menu:
            return "Menu";
        case Stages::LocationsRoulette:
            return "LocationsRoulette";
        case Stages::Roll:
            return "Roll";
        case Stages::Seek:
            return "Seek";
        case Stages::Win:
            return "Win";
        case Stages::Lose:
            return "Lose";
        case Stages::HideBot:
            return "HideBot";
        case Stages::HidePlayer:
            return "HidePlayer";
        case Stages::SeekBot:
            return "SeekBot";
        case Stages::SeekPlayer:
            return "SeekPlayer";
        case Stages::Empty:
            return "Empty";
        case Stages::Tails:
            return "Tails";
        case Stages::TailsWin:
            return "TailsWin";
        case Stages::TailsLose:
            return "TailsLose";
    }
    // Reached only by a value outside the enumeration, such as a bad cast.
    return "Unknown";
}

void GameStagesController::awake() {
    SceneSingleton::awake();
    // A duplicate controller stops here, without stages or subscriptions, so one game event cannot
    // change the stage twice.
    if (!IsInstanceOfSingleton()) return;

    PopulateStages();
    // The blank stage stands in until the first change, so ChangeStage can call StopStage without
    // a null check. CurrentStage() reports Menu in the meantime, although the menu has not been
    // started.
    currentStage = &blankStage;

    playerDiedAsProp = Prop::EventPlayerDiedAsProp.subscribe([this] { ForceChangeStage(Stages::Lose); });
    allPropsDie = ActivePropsCounter::EventAllPropsDie.subscribe([this] { ForceChangeStage(Stages::Win); });
    hideButtonClick = HideButton::EventClick.subscribe([this] { startRoutine(DelayStartSeekStage()); });
}

// Stages::Seek and Stages::Empty get no object here, so asking for either is refused by
// IsRegistered. The objects are made once and reused, so state kept in a stage carries over from
// round to round.
void GameStagesController::PopulateStages() {
    // Making the menu stage also runs its first-launch check.
    stages.emplace(Stages::Menu, std::make_unique<MenuStage>());
    stages.emplace(Stages::LocationsRoulette, std::make_unique<LocationsRouletteStage>());
    stages.emplace(Stages::Roll, std::make_unique<RollStage>());
    stages.emplace(Stages::Win, std::make_unique<WinStage>());
    stages.emplace(Stages::Lose, std::make_unique<LoseStage>());
    stages.emplace(Stages::HideBot, std::make_unique<HideStageBot>());
    stages.emplace(Stages::HidePlayer, std::make_unique<HideStagePlayer>());
    stages.emplace(Stages::SeekBot, std::make_unique<SeekStageBot>());
    stages.emplace(Stages::SeekPlayer, std::make_unique<SeekStagePlayer>());
    stages.emplace(Stages::Tails, std::make_unique<TailsStage>());
    stages.emplace(Stages::TailsWin, std::make_unique<TailsWinStage>());
    stages.emplace(Stages::TailsLose, std::make_unique<TailsLoseStage>());
}

bool GameStagesController::IsRegistered(Stages stage) const {
    if (stages.contains(stage)) return true;
    engine::Debug::error(engine::str("GameStagesController: no stage is registered for ", StageName(stage),
                                     "; the stage is not changed"));
    return false;
}

Stage* GameStagesController::GetStage(Stages stage) const {
    auto it = stages.find(stage);
    return it == stages.end() ? nullptr : it->second.get();
}

void GameStagesController::ChangeStage(Stages stage) {
    if (!IsRegistered(stage)) return;
    currentStage->StopStage();
    // The id and the pointer move together before StartStage, so code run by the new stage already
    // sees it as current.
    currentStageId = stage;
    currentStage = stages.at(stage).get();
    // A stage may change the stage again from inside StartStage; that inner change completes first.
    currentStage->StartStage();
}

// The old stage receives ForceStopStage and then, through ChangeStage, StopStage as well, so a
// stage's StopStage must tolerate a forced stop before it.
void GameStagesController::ForceChangeStage(Stages stage) {
    if (!IsRegistered(stage)) return;
    currentStage->ForceStopStage();
    ChangeStage(stage);
}

// Moves from the player's hiding to the seek stage two frames after the click. If two clicks start
// two of these routines, the first to finish makes SeekBot current and the second then finds that
// HidePlayer is gone and ends.
engine::Routine GameStagesController::DelayStartSeekStage() {
    co_await engine::nextFrame;
    co_await engine::nextFrame;
    // Meanwhile the hide time may have run out (a second click, too), and the round may even be over.
    if (currentStage != GetStage(Stages::HidePlayer)) co_return;
    ForceChangeStage(Stages::SeekBot);
}

}  // namespace hideaway
