// Whole rounds, headless, in the shipped levels: from the menu through the wheel and the roll to the result
// and back, with the autoplay playing the player's part through the joystick and buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/TimeManager.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/levels/Level.h"
#include "game/loading/AutoPlayer.h"
#include "game/loading/GameScene.h"
#include "game/loading/RoundReporter.h"
#include "game/pools/CharactersNamesList.h"
#include "game/pools/DummyHunterPool.h"
#include "game/pools/PropsPool.h"
#include "game/stages/GameStagesController.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/stages/LoseStage.h"
#include "game/stages/MenuStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/WinStage.h"
#include "game/ui/PausePanel.h"
#include "game/ui/popups/ChestRewardPopups.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/Prop.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"
#include "game/widgets/UILocationsRoulette.h"
#include "game/widgets/WheelPointer.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// One stage start, with the two unit scales as they stood when the stage's event reached the
// harness.
struct StageRecord {
    std::string stage;
    float prop;
    float hunter;
};

// Runs the whole game for one seed: it opens preferences in a directory of its own, builds the
// scene with autoplay on and records the stages as they start. PlayRound then drives the engine by
// hand. The order of the members matters, because they are destroyed in reverse: first the
// subscriptions, then the engine with its scene, and the singletons last.
class RoundHarness {
public:
    explicit RoundHarness(uint32_t seed) {
        // The process id and the seed keep test processes that run side by side out of each
        // other's preferences. Clearing the directory first means that no coins or progress of an
        // earlier run are loaded.
        dir = fs::temp_directory_path() /
              ("hideaway-round-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        // Seeded before the scene is built, so random draws made during the building follow the
        // seed too.
        engine::Random::initState(seed);
        GameSceneSettings settings;
        settings.assetsDir = fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
        settings.autoplay = true;
        engine.loadScene("Game", [&](engine::Scene& scene) { BuildGameScene(scene, settings); });
        // The watches must be in place before the first tick: the stage lists expected by the
        // tests begin with the menu of the game's start.
        watch(MenuStage::EventStageStart, "Menu");
        watch(LocationsRouletteStage::EventStageStart, "LocationsRoulette");
        watch(RollStage::EventStageStart, "Roll");
        watch(HideStagePlayer::EventStageStart, "HidePlayer");
        watch(HideStageBot::EventStageStart, "HideBot");
        watch(SeekStageBot::EventStageStart, "SeekBot");
        watch(SeekStagePlayer::EventStageStart, "SeekPlayer");
        watch(WinStage::EventStageStart, "Win");
        watch(LoseStage::EventStageStart, "Lose");
    }
    // This body runs before the members are destroyed, so the preferences are closed and their
    // directory is deleted while the engine still exists.
    ~RoundHarness() {
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }

    // Both lookups are dereferenced unchecked: the built scene must hold a reporter and an
    // autoplayer.
    RoundReporter& Reporter() { return *engine.findObjectOfType<RoundReporter>(); }
    AutoPlayer& Player() { return *engine.findObjectOfType<AutoPlayer>(); }

    // Ticks until one more round has finished and the menu is back; false if it never does.
    bool PlayRound(int maxFrames = 20000) {
        // Counting from the present number lets a test call this again on the same harness. The
        // default limit of 20000 frames is about 333 s of game time.
        const int before = Reporter().FinishedRounds();
        for (int i = 0; i < maxFrames; ++i) {
            engine.tick(1.0f / 60.0f);
            // The count alone is not enough: the last recorded stage must be the menu again, so
            // that the clean-up on the way back has had its chance to run before a test checks the
            // pools.
            if (Reporter().FinishedRounds() > before && stages.back().stage == "Menu") return true;
        }
        return false;
    }

    std::vector<std::string> StageNames() const {
        std::vector<std::string> names;
        for (const auto& s : stages) names.push_back(s.stage);
        return names;
    }

    // The game's start-up makes the plain singletons; they go after the scene, so the next test starts from
    // nothing (a wallet still holding this round's coins, for one).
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
    // Declared after startupSingletons and therefore destroyed before it: the scene's objects go
    // while the singletons they may use still exist.
    engine::Engine engine;
    std::vector<StageRecord> stages;

private:
    // The callback captures this and appends to stages, so the harness has to stay where it is
    // while subscribed.
    void watch(engine::Event<>& event, const char* name) {
        subscriptions.push_back(event.subscribe([this, name] {
            // A scale of -1 marks a stage that started while there was no time manager.
            const TimeManager* t = TimeManager::Instance();
            stages.push_back({name, t ? t->PropTimeScale() : -1.0f, t ? t->HunterTimeScale() : -1.0f});
        }));
    }
    // Declared last, so it is destroyed first and no event can reach stages after that vector is
    // gone.
    std::vector<engine::Subscription> subscriptions;
};

// After a round nobody is left out of the pools and nothing counts as alive.
void ExpectRoundCleared() {
    // A failed ASSERT leaves this helper but not the test that called it; the test is marked as
    // failed and goes on.
    ASSERT_NE(ActivePropsCounter::Instance(), nullptr);
    EXPECT_EQ(ActivePropsCounter::Instance()->ActiveProps(), 0);
    EXPECT_EQ(Prop::PlayerProp(), nullptr);
    const PropsPool* props = PropsPool::Instance();
    ASSERT_NE(props, nullptr);
    // The pool is whole when as many props are available as were ever created.
    EXPECT_EQ(props->AvailableCount(), static_cast<int>(props->CreatedObjects().size()));
    const DummyHunterPool* dummies = DummyHunterPool::Instance();
    ASSERT_NE(dummies, nullptr);
    // The selected dummy and the default hunter may be missing, which is fine; if there is one, it
    // must be switched off.
    if (const Dummy* selected = dummies->SelectedDummy()) {
        EXPECT_FALSE(selected->gameObject().activeSelf());
    }
    if (const Hunter* hunter = dummies->DefaultHunter()) {
        EXPECT_FALSE(hunter->gameObject().activeSelf());
    }
    // The character slots must be empty as well, or the next round would find units of this one in
    // them. Without a current spawner there is nothing to check.
    for (int i = 0; CharactersSpawner::Current() && i < CharactersSpawner::Current()->AmountOfCharacters();
         ++i) {
        EXPECT_EQ(CharactersSpawner::Current()->PropAt(i), nullptr);
        EXPECT_EQ(CharactersSpawner::Current()->DummyAt(i), nullptr);
    }
}

// The props of a level are built standing on the floor: they start asleep, not watched for seconds first.
TEST(RoundTest, AFreshlyBuiltLevelsPropsLieAsleep) {
    RoundHarness round(3);
    // The level gets half a second of ticks to appear, then just three more frames. Bodies that
    // had to settle first would still be awake by then.
    for (int i = 0; i < 30 && !Level::Current(); ++i) round.engine.tick(1.0f / 60.0f);
    ASSERT_NE(Level::Current(), nullptr);
    for (int i = 0; i < 3; ++i) round.engine.tick(1.0f / 60.0f);
    int bodies = 0;
    for (const auto& t : Level::Current()->LevelPropTransforms()) {
        // Entries may be null and some props have no body; both are skipped.
        const auto* body = t ? t->gameObject().getComponent<engine::Rigidbody>() : nullptr;
        if (!body) continue;
        ++bodies;
        EXPECT_TRUE(body->isSleeping()) << t->gameObject().name();
    }
    // Without this the test would pass on a level where no prop has a body at all.
    EXPECT_GT(bodies, 0);
}

TEST(RoundTest, PlayerAsPropBothLosesAndSurvivesAcrossSeeds) {
    bool sawLoss = false;
    bool sawSurvival = false;
    // The role and the result depend on the seed, so seeds are tried until both a loss and a
    // survival as a prop have been seen. At most 40 are played.
    for (uint32_t seed = 1; seed <= 40 && !(sawLoss && sawSurvival); ++seed) {
        RoundHarness round(seed);
        ASSERT_TRUE(round.PlayRound()) << "seed " << seed;
        const RoundResult& result = round.Reporter().Last();
        ExpectRoundCleared();
        // Rounds in which the player was the hunter are left here, but only after the check that
        // everything was cleared, which holds for both roles.
        if (!result.playerWasProp) continue;
        if (result.won) {
            sawSurvival = true;
            // The list starts with the menu of the game's start and ends with the return to it.
            EXPECT_EQ(round.StageNames(), (std::vector<std::string>{"Menu", "LocationsRoulette", "Roll",
                                                                    "HidePlayer", "SeekBot", "Win", "Menu"}));
        } else {
            sawLoss = true;
            EXPECT_GE(result.propsFound, 1) << "the player's own prop was found";
        }
    }
    EXPECT_TRUE(sawLoss);
    EXPECT_TRUE(sawSurvival);
}

TEST(RoundTest, PlayerAsHunterFindsEveryProp) {
    RoundHarness round(3);
    // The request is static and has to be made before the roll, which uses it up; the last check
    // of this test makes sure it does not leak into a later round.
    CharactersSpawner::ForcePlayerToBeHunter();
    ASSERT_TRUE(round.PlayRound());
    const RoundResult& result = round.Reporter().Last();
    EXPECT_FALSE(result.playerWasProp);
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.propsFound, result.props);
    // With the player as hunter the bots hide and the player seeks, so HideBot and SeekPlayer
    // stand where a prop's round has HidePlayer and SeekBot.
    EXPECT_EQ(round.StageNames(), (std::vector<std::string>{"Menu", "LocationsRoulette", "Roll", "HideBot",
                                                            "SeekPlayer", "Win", "Menu"}));
    ExpectRoundCleared();
    EXPECT_FALSE(CharactersSpawner::PlayerForcedAsHunter()) << "the roll consumed the request";
}

// Days into a session the clock is large; the hunter still finds everyone and the round still ends.
TEST(RoundTest, ARoundDaysIntoASessionPlaysAsTheFirstDoes) {
    // 90,000 s is 25 hours and 600,000 s almost 7 days. At the larger value neighbouring floats
    // are 0.0625 apart, so a clock summed in float would not move at all when 1/60 s is added.
    for (const double age : {90'000.0, 600'000.0}) {
        SCOPED_TRACE(age);
        RoundHarness round(3);
        const float keep = engine::Time::maximumDeltaTime();
        // The frame delta is normally capped. Raising the cap lets a single beginFrame carry the
        // clock forward by the whole age, and the old cap is put back before the round so that its
        // frames are ordinary ones.
        engine::Time::setMaximumDeltaTime(1.0e9f);
        engine::Time::beginFrame(static_cast<float>(age));
        engine::Time::setMaximumDeltaTime(keep);
        CharactersSpawner::ForcePlayerToBeHunter();
        ASSERT_TRUE(round.PlayRound());
        const RoundResult& result = round.Reporter().Last();
        EXPECT_FALSE(result.playerWasProp);
        EXPECT_TRUE(result.won);
        EXPECT_EQ(result.propsFound, result.props);
        ExpectRoundCleared();
    }
}

TEST(RoundTest, HunterWhoFindsNobodyRunsOutOfTimeAndTheExtraSecondsOfferSkips) {
    RoundHarness round(5);
    // The autoplay still plays the round but leaves the props alone, so the seek stage has to end
    // by its clock.
    round.Player().huntProps = false;
    CharactersSpawner::ForcePlayerToBeHunter();
    ASSERT_TRUE(round.PlayRound());
    const RoundResult& result = round.Reporter().Last();
    EXPECT_FALSE(result.playerWasProp);
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.propsFound, 0);
    // The offer comes exactly once: skipping it must end the round, not bring it up again.
    EXPECT_EQ(PopupLauncher::Instance()->LaunchCount("Get Extra Seconds"), 1);
    // The tolerance of 8 s accepts 47 to 63 s, which leaves room for the roll on top of the 55 s
    // of hiding and seeking.
    EXPECT_NEAR(result.seconds, 5.0f + 50.0f, 8.0f) << "roll, five seconds of hiding, fifty of seeking";
    ExpectRoundCleared();
}

TEST(RoundTest, StagesSetTheTimeScalesInTurn) {
    RoundHarness round(3);
    CharactersSpawner::ForcePlayerToBeHunter();
    ASSERT_TRUE(round.PlayRound());
    // The scales were recorded as each stage's event arrived, so they must already be set by then.
    // The menu and the wheel are recorded too but not judged here.
    for (const auto& s : round.stages) {
        SCOPED_TRACE(s.stage);
        if (s.stage == "Roll") {
            // Comparing pairs puts both scales into one failure message.
            EXPECT_EQ(std::make_pair(s.prop, s.hunter), std::make_pair(0.0f, 0.0f));
        }
        if (s.stage == "HideBot") {
            // While the bots hide, props move and hunters stand still; the seek stage below turns
            // this round.
            EXPECT_EQ(std::make_pair(s.prop, s.hunter), std::make_pair(1.0f, 0.0f));
        }
        if (s.stage == "SeekPlayer") {
            EXPECT_EQ(std::make_pair(s.prop, s.hunter), std::make_pair(0.0f, 1.0f));
        }
        if (s.stage == "Win") {
            EXPECT_EQ(std::make_pair(s.prop, s.hunter), std::make_pair(0.0f, 0.0f));
        }
    }
}

TEST(RoundTest, HideButtonEndsTheHideStageEarly) {
    bool tried = false;
    for (uint32_t seed = 1; seed <= 20 && !tried; ++seed) {
        RoundHarness round(seed);
        // A chance of 1 takes the luck out of whether the autoplay presses the button.
        round.Player().hideButtonChance = 1.0f;
        ASSERT_TRUE(round.PlayRound()) << seed;
        // The hide button belongs to rounds played as a prop, so the loop looks for the first seed
        // that gives one.
        if (!round.Reporter().Last().playerWasProp) continue;
        tried = true;
        // StageNames returns a temporary; binding it to a const reference keeps it alive to the
        // end of the loop body.
        const auto& names = round.StageNames();
        ASSERT_NE(std::find(names.begin(), names.end(), "SeekBot"), names.end());
        // With the default 30 s of hiding, a seek that starts well before it is the button's doing.
        EXPECT_LT(round.Player().HideStageSeconds(), 25.0f);
    }
    // Fails if none of the 20 seeds made the player a prop, since nothing would have been tested
    // then.
    EXPECT_TRUE(tried);
}

// When the wheel stops, the location named under its pointer is the one the round is then played in.
TEST(RoundTest, TheRoundIsPlayedInTheLocationNamedUnderTheWheelsPointer) {
    std::set<std::string> played;
    // Seeds are played until three different locations have come up, so a pointer that is right
    // for one segment by chance does not pass.
    for (uint32_t seed = 1; seed <= 12 && played.size() < 3; ++seed) {
        RoundHarness round(seed);
        std::string underPointer;
        std::string level;
        // Both names are read at the moment the roll starts, when the wheel has stopped and the
        // level is there. Reading them later could miss the wheel.
        engine::Subscription rolled = RollStage::EventStageStart.subscribe([&] {
            const auto* wheel = round.engine.findObjectOfType<UILocationsRoulette>();
            if (wheel) underPointer = testing::LabelUnderThePointer(*wheel);
            if (const Level* current = Level::Current()) level = current->gameObject().name();
        });
        // The loop ends as soon as the callback has filled in the level; 3000 ticks are 50 s.
        for (int i = 0; i < 3000 && level.empty(); ++i) round.engine.tick(1.0f / 60.0f);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << level);
        ASSERT_FALSE(level.empty()) << "the roll never started";
        // The wheel shows its names in capitals, so the level's name is raised the same way before
        // the comparison.
        EXPECT_EQ(underPointer, theme::Upper(level));
        played.insert(level);
    }
    EXPECT_GE(played.size(), 3u) << "several locations were drawn";
}

// What a person finds over the menu (the settings opened by a stray tap, a chest waiting to be opened) is
// dealt with before the round starts; a second tap on a closing advertisement's button once opened the
// settings beneath it, and the autoplay pressed start under them for ever.
enum class MenuCover { Settings, Chest };

// One test body runs once for each kind of cover.
class MenuCoverTest : public ::testing::TestWithParam<MenuCover> {};

TEST_P(MenuCoverTest, IsDealtWithAndTheRoundStarts) {
    RoundHarness round(5);
    // A few frames first, so that the panel and the reward system have come up before they are
    // used.
    for (int frame = 0; frame < 10; ++frame) round.engine.tick(1.0f / 60.0f);
    ASSERT_NE(PausePanel::Instance(), nullptr);
    ASSERT_NE(RewardSystem::Instance(), nullptr);
    if (GetParam() == MenuCover::Settings) {
        PausePanel::Instance()->Open();
    } else {
        // The chest is granted before its popup is launched, because the check below looks at both
        // the open popup and the reward still waiting.
        RewardSystem::Instance()->ChestEventChestPickedUp();
        PopupLauncher::Instance()->Launch(ChestRewardPopup::Name);
    }
    // With true the search includes objects that are switched off, which the popup may be while it
    // is closed, as in the settings case.
    const auto* chest = round.engine.findObjectOfType<ChestRewardPopup>(true);
    ASSERT_NE(chest, nullptr);
    // As the round leaves the menu: nothing is left over it.
    int starts = 0;
    // False is also what a round that never started would leave, hence the check on starts after
    // the round.
    bool covered = false;
    engine::Subscription started = RollStage::EventStageStart.subscribe([&] {
        // Just the first roll is judged; a later one would overwrite the answer.
        if (starts++ > 0) return;
        covered =
            PausePanel::Instance()->IsOpen() || chest->IsOpen() || RewardSystem::Instance()->HasChestReward();
    });
    ASSERT_TRUE(round.PlayRound());
    EXPECT_GE(starts, 1);
    EXPECT_FALSE(covered) << "the settings closed and the chest opened or given up before the start";
}

INSTANTIATE_TEST_SUITE_P(RoundTest, MenuCoverTest, ::testing::Values(MenuCover::Settings, MenuCover::Chest),
                         [](const auto& info) {
                             // Gives the two instances readable names in place of bare indices.
                             return std::string(info.param == MenuCover::Settings ? "Settings" : "Chest");
                         });

TEST(RoundTest, SeveralRoundsInARowKeepEverythingInItsPool) {
    // One harness plays all four rounds, so a unit not given back by one round is carried into the
    // next and shows up there.
    RoundHarness round(11);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(round.PlayRound()) << "round " << i;
        ExpectRoundCleared();
    }
    EXPECT_EQ(round.Reporter().FinishedRounds(), 4);
}

}  // namespace
}  // namespace hideaway
