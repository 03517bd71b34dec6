/*
 * Drives the stage controller through changes, game events and delayed button clicks and checks
 * three things: the stage reported, the order in which stages start, and the time scales they
 * leave behind. StageStarts listens to the stages' start events and writes down a name for each
 * one, so a test compares whole sequences of starts. The fixture adds the level, wheel and spawner
 * objects to the shared game fixture. Several tests depend on exact frame counts, as a hide-button
 * click changes the stage two frames later.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/GameFixture.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/LocationsRoulette.h"
#include "game/levels/Level.h"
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
#include "game/units/Prop.h"
#include "game/widgets/HideButton.h"
#include "game/widgets/UILocationsRoulette.h"

namespace hideaway {
namespace {

// Records every stage start by name.
class StageStarts {
public:
    // The names match those of StageName(), which EachStageSetsItsTimeScales relies on when it
    // compares the two. A stage without a line here would start unrecorded.
    StageStarts() {
        watch(MenuStage::EventStageStart, "Menu");
        watch(LocationsRouletteStage::EventStageStart, "LocationsRoulette");
        watch(RollStage::EventStageStart, "Roll");
        watch(HideStageBot::EventStageStart, "HideBot");
        watch(HideStagePlayer::EventStageStart, "HidePlayer");
        watch(SeekStageBot::EventStageStart, "SeekBot");
        watch(SeekStagePlayer::EventStageStart, "SeekPlayer");
        watch(WinStage::EventStageStart, "Win");
        watch(LoseStage::EventStageStart, "Lose");
        watch(TailsStage::EventStageStart, "Tails");
        watch(TailsWinStage::EventStageStart, "TailsWin");
        watch(TailsLoseStage::EventStageStart, "TailsLose");
    }
    std::vector<std::string> names;

private:
    void watch(engine::Event<>& event, std::string name) {
        // The handler captures this, so a recorder must stay at one address; the name is copied
        // because the parameter ends with the call.
        subscriptions.push_back(event.subscribe([this, name] { names.push_back(name); }));
    }
    // Declared after names and therefore destroyed before the list its handlers write to.
    std::vector<engine::Subscription> subscriptions;
};

class StageMachineTest : public testing::GameFixture {
protected:
    StageMachineTest() {
        engine::GameObject& wheelObject = engine.createObject("Wheel");
        auto& wheel = wheelObject.addComponent<UILocationsRoulette>();
        wheel.amountOfLocations = 1;
        engine.createObject("Roulette")
            .addComponent<LocationsRoulette>(engine::Ref<UILocationsRoulette>(wheel));
        engine.createObject("Level").addComponent<Level>();  // the stage durations come from its balance
        engine::GameObject& spawnerObject = engine.createObject("Characters Spawner");
        CharactersSpawner::Setup setup;
        for (int i = 0; i < 6; ++i) {
            setup.spawnPoints.emplace_back(
                &engine.createObject("Spawn Point", &spawnerObject.transform()).transform());
        }
        spawnerObject.addComponent<CharactersSpawner>(setup);
    }
    // Base fixture and members are built before the constructor body, so a stage start caused by
    // the objects created there would be recorded too.
    StageStarts starts;
};

TEST_F(StageMachineTest, BeforeTheFirstChangeTheBlankStageIsCurrentButMenuIsReported) {
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
    EXPECT_NE(controller->CurrentStageObject(), nullptr);
    EXPECT_NE(controller->CurrentStageObject(), controller->GetStage(Stages::Menu));
    EXPECT_TRUE(starts.names.empty());
}

TEST_F(StageMachineTest, EveryStageClassIsRegisteredButSeekAndEmpty) {
    // The cast covers ids 0 to 13, fourteen in all; two are unregistered, leaving the twelve that
    // StageStarts watches. A stage numbered above 13 would need a wider loop.
    for (int id = 0; id <= 13; ++id) {
        const auto stage = static_cast<Stages>(id);
        const bool expected = stage != Stages::Seek && stage != Stages::Empty;
        EXPECT_EQ(controller->GetStage(stage) != nullptr, expected) << StageName(stage);
    }
}

struct ScaleCase {
    Stages stage;
    float prop;  // -1: the stage leaves it alone
    float hunter;
};

TEST_F(StageMachineTest, EachStageSetsItsTimeScales) {
    const ScaleCase cases[] = {
        {Stages::Menu, -1, -1},      {Stages::LocationsRoulette, -1, -1},
        {Stages::Roll, 0, 0},        {Stages::HideBot, 1, -1},
        {Stages::HidePlayer, 1, -1}, {Stages::SeekBot, 0, 1},
        {Stages::SeekPlayer, 0, 1},  {Stages::Win, 0, 0},
        {Stages::Lose, 0, 0},        {Stages::Tails, -1, 1},
        {Stages::TailsWin, -1, 0},   {Stages::TailsLose, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(StageName(c.stage)));
        // No stage in the table sets 0.5, so a scale still at 0.5 afterwards was left alone.
        // HidePlayer (1, -1) thus ends with 1 for props and 0.5 for hunters.
        timeManager().SetPropTimeScale(0.5f);
        timeManager().SetHunterTimeScale(0.5f);
        starts.names.clear();
        controller->ChangeStage(c.stage);
        EXPECT_EQ(controller->CurrentStage(), c.stage);
        EXPECT_EQ(starts.names, (std::vector<std::string>{std::string(StageName(c.stage))}));
        EXPECT_EQ(timeManager().PropTimeScale(), c.prop < 0 ? 0.5f : c.prop);
        EXPECT_EQ(timeManager().HunterTimeScale(), c.hunter < 0 ? 0.5f : c.hunter);
    }
}

TEST_F(StageMachineTest, ARoundWalksThroughItsStagesInOrder) {
    const Stages walk[] = {Stages::Menu,       Stages::LocationsRoulette, Stages::Roll,
                           Stages::HidePlayer, Stages::SeekBot,           Stages::Win,
                           Stages::Menu};
    for (Stages s : walk) controller->ChangeStage(s);
    EXPECT_EQ(starts.names, (std::vector<std::string>{"Menu", "LocationsRoulette", "Roll", "HidePlayer",
                                                      "SeekBot", "Win", "Menu"}));
    // The closing Menu stage leaves both scales alone, so these zeros are the ones Win set.
    EXPECT_EQ(timeManager().PropTimeScale(), 0.0f);
    EXPECT_EQ(timeManager().HunterTimeScale(), 0.0f);
}

TEST_F(StageMachineTest, UnregisteredIdentifierLogsOneErrorAndChangesNothing) {
    controller->ChangeStage(Stages::HidePlayer);
    starts.names.clear();
    for (Stages bad : {Stages::Seek, Stages::Empty}) {
        engine::LogCapture capture;
        controller->ChangeStage(bad);
        controller->ForceChangeStage(bad);
        // One error from each of the two calls; the capture is new in each pass, so the count
        // starts from zero.
        EXPECT_EQ(capture.count(engine::LogType::Error), 2);
        EXPECT_EQ(controller->CurrentStage(), Stages::HidePlayer);
        EXPECT_EQ(controller->CurrentStageObject(), controller->GetStage(Stages::HidePlayer));
    }
    EXPECT_TRUE(starts.names.empty());
}

TEST_F(StageMachineTest, ChangingToTheCurrentStageStartsItAgain) {
    controller->ChangeStage(Stages::Roll);
    controller->ChangeStage(Stages::Roll);
    EXPECT_EQ(starts.names, (std::vector<std::string>{"Roll", "Roll"}));
}

TEST_F(StageMachineTest, ReEntrantChangeFromAStageStartCompletesFirst) {
    // The recorder subscribed earlier, in the fixture, so it notes Roll before this handler makes
    // the nested change and HidePlayer is noted.
    auto hop = RollStage::EventStageStart.subscribe([this] { controller->ChangeStage(Stages::HidePlayer); });
    auto after = RollStage::EventStageStart.subscribe([this] {
        // the inner change has already completed when later subscribers of the outer start run
        EXPECT_EQ(controller->CurrentStage(), Stages::HidePlayer);
    });
    controller->ChangeStage(Stages::Roll);
    EXPECT_EQ(starts.names, (std::vector<std::string>{"Roll", "HidePlayer"}));
    EXPECT_EQ(controller->CurrentStage(), Stages::HidePlayer);
    // Roll sets the prop scale to 0 and HidePlayer to 1. The 1 survives only if Roll has set its
    // scale before raising its start event.
    EXPECT_EQ(timeManager().PropTimeScale(), 1.0f);
}

TEST_F(StageMachineTest, GameEventsForceTheResultStages) {
    controller->ChangeStage(Stages::SeekBot);
    Prop::EventPlayerDiedAsProp.raise();
    EXPECT_EQ(controller->CurrentStage(), Stages::Lose);
    controller->ChangeStage(Stages::SeekPlayer);
    ActivePropsCounter::EventAllPropsDie.raise();
    EXPECT_EQ(controller->CurrentStage(), Stages::Win);
    EXPECT_EQ(starts.names, (std::vector<std::string>{"SeekBot", "Lose", "SeekPlayer", "Win"}));
}

TEST_F(StageMachineTest, TwoHideButtonClicksWithinTwoFramesStartSeekOnce) {
    controller->ChangeStage(Stages::HidePlayer);
    frame();
    starts.names.clear();
    HideButton::EventClick.raise();
    frame();
    // One frame after the first click, whose change is still pending, so two changes would wait at
    // once unless the second click is dropped.
    HideButton::EventClick.raise();
    EXPECT_TRUE(starts.names.empty());
    frame();
    EXPECT_EQ(starts.names, (std::vector<std::string>{"SeekBot"}));
    // These two frames take the test past the point where a change from the second click would
    // come due.
    frame();
    frame();
    EXPECT_EQ(starts.names, (std::vector<std::string>{"SeekBot"}));
    EXPECT_EQ(controller->CurrentStage(), Stages::SeekBot);
}

TEST_F(StageMachineTest, HideTimerRunningOutBetweenClickAndDelayedChangeWins) {
    controller->ChangeStage(Stages::HidePlayer);
    frame();
    starts.names.clear();
    HideButton::EventClick.raise();
    frame();
    controller->ChangeStage(Stages::SeekBot);  // what the hide countdown's callback does
    // The click's change comes due in the first of these frames and must find the seek stage
    // already running; a restart would add a second SeekBot.
    frame();
    frame();
    EXPECT_EQ(starts.names, (std::vector<std::string>{"SeekBot"}));
}

// The round can end in the two frames between a hide-button click and its delayed change: the hide time runs
// out and the seek stage ends at once by a game event. The delayed change must not bring the seek stage back.
TEST_F(StageMachineTest, ADelayedHideButtonChangeLeavesARoundThatHasEndedAlone) {
    const struct {
        const char* what;
        std::function<void()> endRound;
        Stages result;
    } cases[] = {
        {"the player's prop dies", [] { Prop::EventPlayerDiedAsProp.raise(); }, Stages::Lose},
        {"the last prop is punched", [] { ActivePropsCounter::EventAllPropsDie.raise(); }, Stages::Win},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The controller carries over from the previous case, so each one starts afresh from the
        // hide stage and clears the names after it.
        controller->ChangeStage(Stages::HidePlayer);
        frame();
        starts.names.clear();
        HideButton::EventClick.raise();
        controller->ChangeStage(Stages::SeekBot);  // what the hide countdown's callback does
        frame();
        c.endRound();
        const std::string result(StageName(c.result));
        EXPECT_EQ(starts.names, (std::vector<std::string>{"SeekBot", result}));
        // The click's change is due one frame from here, as one of its two frames has passed; four
        // frames leave room for a late one.
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_EQ(starts.names, (std::vector<std::string>{"SeekBot", result}));
        EXPECT_EQ(controller->CurrentStage(), c.result);
    }
}

TEST_F(StageMachineTest, ForcedStopBeforeACountdownOfItsOwnLeavesOtherCountdownsAlone) {
    // The first handle of the process is 0 (CTest runs every case in its own process); a timed stage that
    // never started a countdown of its own must not take that handle for its own when it is stopped.
    bool foreignFired = false;
    // Must be the first countdown of the test, or it would not get handle 0.
    const uint64_t foreign = timer->StartTimer(0.5f, [&] { foreignFired = true; });
    // Made outside the controller and never started, so it has no countdown of its own to give up.
    HideStageBot neverStarted;
    neverStarted.ForceStopStage();
    // The foreign countdown must still run out; had the forced stop cancelled it, the flag would
    // stay false.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(foreignFired) << "handle " << foreign;
}

}  // namespace
}  // namespace hideaway
