#pragma once

#include <map>
#include <memory>

#include "engine/core/Event.h"
#include "game/stages/Stage.h"
#include "game/stages/Stages.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Owns one object of every stage and keeps exactly one current. It decides nothing about the order of stages:
// each change is asked for by the stage that ends, a control, the level changer or one of three game events.
class GameStagesController : public SceneSingleton<GameStagesController> {
public:
    void awake() override;

    void ChangeStage(Stages stage);
    void ForceChangeStage(Stages stage);
    Stages CurrentStage() const { return currentStageId; }
    Stage* CurrentStageObject() const { return currentStage; }
    Stage* GetStage(Stages stage) const;

private:
    void PopulateStages();
    engine::Routine DelayStartSeekStage();
    bool IsRegistered(Stages stage) const;

    Stage* currentStage = nullptr;
    std::map<Stages, std::unique_ptr<Stage>> stages;
    Stages currentStageId = Stages::Menu;
    BlankStage blankStage;
    engine::Subscription playerDiedAsProp;
    engine::Subscription allPropsDie;
    engine::Subscription hideButtonClick;
};

}  // namespace hideaway
