// Whole tails rounds, headless, in the shipped tails arena: from the menu's tails button through the
// countdown and the chase to the result screen and back, with the autoplay playing the player's unit through
// the joystick.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/common/TimeManager.h"
#include "game/economy/Money.h"
#include "game/loading/GameScene.h"
#include "game/loading/RoundReporter.h"
#include "game/pools/CharactersNamesList.h"
#include "game/pools/DummyHunterPool.h"
#include "game/pools/PropsPool.h"
#include "game/pools/TailsBotsPool.h"
#include "game/progression/LevelChanger.h"
#include "game/stages/MenuStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/ui/labels/NamesUICanvas.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// Runs the game in a chosen play mode for one seed and records the names of the stages as they
// start. A test calls PlayRound, then reads the reporter's last result and the recorded stages. As
// members are destroyed in reverse order, the subscriptions go first, then the engine, and the
// singletons after the scene that may use them.
class TailsHarness {
public:
    TailsHarness(uint32_t seed, PlayMode mode) {
        dir = fs::temp_directory_path() /
              ("hideaway-tails-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        // A directory left behind under the same name would bring its wins and coins into this
        // run.
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        // The seed is set before the scene is built, so the building draws from it as well.
        engine::Random::initState(seed);
        GameSceneSettings settings;
        settings.assetsDir = fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
        settings.autoplay = true;
        settings.playMode = mode;
        engine.loadScene("Game", [&](engine::Scene& scene) { BuildGameScene(scene, settings); });
        // Watched before the first tick, so the menu of the game's start is recorded too.
        watch(MenuStage::EventStageStart, "Menu");
        watch(RollStage::EventStageStart, "Roll");
        watch(TailsStage::EventStageStart, "Tails");
        watch(TailsWinStage::EventStageStart, "TailsWin");
        watch(TailsLoseStage::EventStageStart, "TailsLose");
    }
    ~TailsHarness() {
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }

    RoundReporter& Reporter() { return *engine.findObjectOfType<RoundReporter>(); }

    // Ticks until one more round has finished and the menu is back; false if it never does.
    bool PlayRound(int maxFrames = 20000) {
        // The count is taken relative to now, so rounds can follow one another on one harness.
        const int before = Reporter().FinishedRounds();
        for (int i = 0; i < maxFrames; ++i) {
            engine.tick(1.0f / 60.0f);
            // A test may clear the recorded stages between rounds, so the list is checked for
            // being empty before its last entry is read.
            if (Reporter().FinishedRounds() > before && !stages.empty() && stages.back() == "Menu")
                return true;
        }
        return false;
    }

    struct StartupSingletons {
        ~StartupSingletons() {
            TimeManager::DestroyForTests();
            ActivePropsCounter::DestroyForTests();
            CharactersNamesList::DestroyForTests();
            Money::DestroyForTests();
            Keys::DestroyForTests();
            InternetConnectionChecker::DestroyForTests();
        }
    } startupSingletons;
    fs::path dir;
    engine::Engine engine;
    std::vector<std::string> stages;

private:
    void watch(engine::Event<>& event, const char* name) {
        // The callback writes into this harness, so the harness must not move while it is
        // subscribed.
        subscriptions.push_back(event.subscribe([this, name] { stages.emplace_back(name); }));
    }
    // The last member, so listening ends before the stage list is destroyed.
    std::vector<engine::Subscription> subscriptions;
};

// Every character is back in its pool, parked and idle, and every name label is put away.
void ExpectEveryPoolWhole(engine::Engine& engine) {
    const TailsBotsPool* tails = TailsBotsPool::Instance();
    ASSERT_NE(tails, nullptr);
    // Created and queued counts agree when no bot is still out in the arena.
    EXPECT_EQ(tails->QueuedCount(), tails->CreatedCount());
    ASSERT_NE(tails->SelectedTailsPlayer(), nullptr);
    // True makes the search include objects that are switched off; parked units are exactly that,
    // and without it the loop would find none of them.
    for (const TailsPlayer* unit : engine.findObjectsOfType<TailsPlayer>(true)) {
        SCOPED_TRACE(unit->gameObject().name());
        EXPECT_FALSE(unit->gameObject().activeSelf());
        // Back in the pool also means hanging under the pool's object again, not left in the
        // level.
        EXPECT_EQ(&unit->transform().parent()->gameObject(), &tails->gameObject());
        // The unit's own active state is separate from its object's: the object is off, yet the
        // unit must be ready to play, on its feet and without a target when it is next taken out.
        EXPECT_TRUE(unit->IsActive());
        EXPECT_FALSE(unit->IsRagdoll());
        EXPECT_EQ(unit->CurrentInputMethod().Target(), nullptr);
    }
    const PropsPool* props = PropsPool::Instance();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->AvailableCount(), static_cast<int>(props->CreatedObjects().size()));
    const DummyHunterPool* dummies = DummyHunterPool::Instance();
    ASSERT_NE(dummies, nullptr);
    if (const Dummy* selected = dummies->SelectedDummy()) {
        EXPECT_FALSE(selected->gameObject().activeSelf());
    }
    const NamesUICanvas* labels = engine.findObjectOfType<NamesUICanvas>();
    ASSERT_NE(labels, nullptr);
    // All labels are in their pool, so no name is left hanging over a parked unit.
    EXPECT_EQ(labels->PooledCount(), labels->LabelCount());
}

TEST(TailsRounds, TailsRoundsPlayOutCountWinsTowardsTheLevelAndLeaveEveryPoolWhole) {
    TailsHarness round(5, PlayMode::Tails);
    int wins = 0, losses = 0;
    // Rounds are played until there has been at least one win and one loss, eight at most. The
    // harness is kept, so the level's count of wins runs on from round to round.
    for (int i = 0; i < 8 && (wins == 0 || losses == 0); ++i) {
        SCOPED_TRACE(i);
        // Cleared so that the list holds the stages of this round alone.
        round.stages.clear();
        const int winsRemaining = LevelChanger::Instance() ? LevelChanger::Instance()->WinsRemaining() : -1;
        ASSERT_TRUE(round.PlayRound());
        const RoundResult& result = round.Reporter().Last();
        EXPECT_TRUE(result.tails);
        EXPECT_EQ(result.level, "Tails Arena");
        EXPECT_GT(result.thefts, 0) << "the bots chase and steal";
        const std::string end = result.won ? "TailsWin" : "TailsLose";
        // The menu of the game's start comes first in the first round.
        const std::vector<std::string> stages(round.stages.end() - std::min<size_t>(3, round.stages.size()),
                                              round.stages.end());
        // Compares the last three entries. The first round records Menu, Tails, its result and
        // Menu; later rounds lack the first of these.
        EXPECT_EQ(stages, (std::vector<std::string>{"Tails", end, "Menu"}));
        // Four entries are the most a round may leave, so an extra stage in front of the last
        // three is caught too.
        EXPECT_LE(round.stages.size(), 4u);
        // A won tails round is one win fewer to the next level, as a won hide-and-seek round is.
        const int expected = result.won ? (winsRemaining == 1 ? 3 : winsRemaining - 1) : winsRemaining;
        // A win takes 3 to 2 or 2 to 1, and a win with 1 remaining reaches the next level, where
        // the count starts again at 3. A loss leaves it as it was.
        EXPECT_EQ(LevelChanger::Instance()->WinsRemaining(), expected);
        (result.won ? wins : losses) += 1;
        ExpectEveryPoolWhole(round.engine);
    }
    // Without both results one of the two branches above would have gone untested.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST(TailsRounds, TheMixedModePlaysHideAndSeekAndTailsInTurn) {
    // The first round is hide and seek and the second is tails, so the pools are checked after
    // both kinds have used the same scene.
    TailsHarness round(2, PlayMode::Mixed);
    ASSERT_TRUE(round.PlayRound());
    EXPECT_FALSE(round.Reporter().Last().tails);
    ASSERT_TRUE(round.PlayRound());
    EXPECT_TRUE(round.Reporter().Last().tails);
    ExpectEveryPoolWhole(round.engine);
}

}  // namespace
}  // namespace hideaway
