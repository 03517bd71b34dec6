/*
 * Tests the brain of the bot hunter, from the weighted draw of a target to walking, facing and
 * punching, and what it does when there is nothing to choose. The draw is checked as a plain
 * function. The other tests build a level with chosen balance values, give a hunter a brain, raise
 * the bot's seek event and tick frames while they watch the brain's choices or the hunter's
 * movement. Each brain made flips a shared flag that says whether the player is ignored, so the
 * fixture makes brains until the flag fits.
 */
#include "game/units/input/HunterInputAI.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BrainWorld.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/common/TimeManager.h"
#include "game/stages/SeekStageBot.h"

namespace hideaway {
namespace {

TEST(HunterInputAIDrawTest, TheFirstWeightThatTakesTheDrawBelowZeroWins) {
    struct Case {
        const char* what;
        std::vector<float> weights;
        float x;
        int picked;
    };
    // The weights are taken off the draw one by one. For {1, 2, 3} and 1.5 that leaves 0.5 and
    // then -1.5, so index 1 wins. A draw of 1.0 leaves exactly 0, which is not below zero, and so
    // also goes on to index 1. A draw of 6.0 ends at 0 after the last weight and gives -1.
    const Case cases[] = {
        {"a draw of 0 skips leading zero weights", {0, 0, 2, 1}, 0.0f, 2},
        {"inside the second share", {1, 2, 3}, 1.5f, 1},
        {"exactly on a boundary goes to the next", {1, 2, 3}, 1.0f, 1},
        {"the very top of the total picks nothing", {1, 2, 3}, 6.0f, -1},
        {"a total that no longer adds up picks nothing", {1, 1}, 3.0f, -1},
        {"nothing to draw from", {}, 0.0f, -1},
        {"a zero weight between shares is never hit", {1, 0, 1}, 1.0f, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(HunterInputAI::PickByWeight(c.weights, c.x), c.picked) << c.what;
}

TEST(HunterInputAIDrawTest, DrawsFollowTheWeights) {
    const std::vector<std::vector<float>> tables = {
        {1, 1, 1, 1},
        {1, 2, 3, 4},
        {5, 1, 1, 1},
        {0, 3, 0, 1},
    };
    constexpr int Draws = 20000;
    // Chi-square at 3 degrees of freedom, p = 0.001.
    constexpr double Critical = 16.27;
    // With a fixed seed the statistic is the same in each run, so the test cannot fail now and
    // then by bad luck.
    engine::Random::initState(97);
    for (const std::vector<float>& weights : tables) {
        float total = 0;
        for (float w : weights) total += w;
        std::vector<int> counts(weights.size(), 0);
        for (int n = 0; n < Draws; ++n) {
            const int picked = HunterInputAI::PickByWeight(weights, engine::Random::range(0.0f, total));
            // Stops the test on -1, which would otherwise become a huge index in the next line.
            ASSERT_GE(picked, 0);
            ++counts[static_cast<size_t>(picked)];
        }
        double chiSquare = 0;
        for (size_t i = 0; i < weights.size(); ++i) {
            // For the weights 1, 2, 3, 4 the total is 10, so 20000 draws should give about 2000,
            // 4000, 6000 and 8000.
            const double expected = Draws * weights[i] / total;
            // A weight of 0 would divide by zero below, and it has a stricter rule anyway: it may
            // not be drawn even once. Leaving these out gives the last table fewer degrees of
            // freedom, which only makes the bound more generous there.
            if (expected == 0) {
                EXPECT_EQ(counts[i], 0) << "a weight of 0 was drawn";
                continue;
            }
            chiSquare += (counts[i] - expected) * (counts[i] - expected) / expected;
        }
        EXPECT_LT(chiSquare, Critical) << "weights " << ::testing::PrintToString(weights);
    }
}

class HunterInputAITest : public testing::BrainWorld {
protected:
    // The brain flips the shared flag as it is made; making a second one gets the other round's behaviour.
    HunterInputAI& Brain(Hunter& hunter, bool ignorePlayer) {
        hunter.SetInputMethod(std::make_unique<HunterInputAI>(&hunter));
        // The flag is static and keeps its value from one test to the next, so its state after the
        // first brain is not known here. As each brain flips it, one more is enough.
        if (HunterInputAI::IgnorePlayer() != ignorePlayer)
            hunter.SetInputMethod(std::make_unique<HunterInputAI>(&hunter));
        EXPECT_EQ(HunterInputAI::IgnorePlayer(), ignorePlayer);
        // The hunter owns the brain, so the reference holds only until its input method is
        // replaced.
        return *hunter.CurrentInputMethodAs<HunterInputAI>();
    }

    struct Choice {
        std::string target;
        float radiusAfter;
    };

    // Ticks until the brain has chosen `count` prop targets, noting each with the search radius it left.
    std::vector<Choice> RunChoices(HunterInputAI& brain, int count, int maxFrames = 1500) {
        std::vector<Choice> choices;
        // The first choice is made as the seek stage starts, before any frame.
        for (int frame = 0; frame <= maxFrames && static_cast<int>(choices.size()) < count; ++frame) {
            if (frame > 0) Frames(1);
            // PropsChosen is a running total, so a choice made before this function was called is
            // noted in the first pass. One choice is noted in each pass, together with the target
            // and radius the brain has at that moment.
            if (brain.PropsChosen() > static_cast<int>(choices.size())) {
                const Prop* target = brain.CurrentTargetProp();
                choices.push_back({target ? target->name() : "none", brain.SearchSphereRadius()});
            }
        }
        // Running out of frames gives a shorter list and no failure, so a caller that needs all
        // the choices has to check the size.
        return choices;
    }

    void StartSeeking() {
        // The time scales are set before the event because the brain makes its first choice while
        // the event is being raised.
        TimeManager::Instance()->SetPropTimeScale(0.0f);
        TimeManager::Instance()->SetHunterTimeScale(1.0f);
        SeekStageBot::EventStageStart.raise();
    }
};

TEST_F(HunterInputAITest, IgnorePlayerFlipsWithEveryBotHunter) {
    MakeLevel({}, {{{-5, 0, -5}, 10, AreaType::Any}});
    Hunter& hunter = MakeHunter({0, 0, -6});
    std::vector<bool> seen;
    for (int round = 0; round < 4; ++round) {
        hunter.SetInputMethod(std::make_unique<HunterInputAI>(&hunter));
        seen.push_back(HunterInputAI::IgnorePlayer());
    }
    // Only neighbours are compared, as the first value depends on how many brains earlier tests
    // have made.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "round " << i;
}

TEST_F(HunterInputAITest, EveryBotPropChosenShrinksTheSearchSphereUntilOnlyThePlayerIsLeft) {
    // A player weight of 0 keeps the player's prop from winning a draw, so the crate is chosen for
    // as long as the sphere still reaches it.
    MakeLevel(Balance({{"hunterSearchRadius", 8},
                       {"playerAttackMultiplier", 2},
                       {"attackInteriorChance", 0},
                       {"playerWeightModifier", 0}}),
              {{{-10, 0, -10}, 20, AreaType::Any}});
    MakePlayerProp({0, 0, 0});
    MakeProp("Crate", {1.5f, 0, 0});
    Hunter& hunter = MakeHunter({0, 0, -6});
    hunter.CanPunch = false;  // nothing gets marked, so the weights stay as they are
    HunterInputAI& brain = Brain(hunter, false);
    StartSeeking();
    const std::vector<Choice> choices = RunChoices(brain, 5);
    ASSERT_EQ(choices.size(), 5u);
    // Each crate chosen divides the radius of 8 by the multiplier of 2, giving 4, 2 and 1. The
    // crate is 1.5 m from the player, so a sphere of 2 still holds it but one of 1 does not. From
    // then on only the player's prop is left, and choosing that leaves the radius at 1.
    const Choice expected[] = {
        {"Crate", 4}, {"Crate", 2}, {"Crate", 1}, {"Player Prop", 1}, {"Player Prop", 1}};
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].target, expected[i].target) << "choice " << i;
        EXPECT_FLOAT_EQ(choices[i].radiusAfter, expected[i].radiusAfter) << "choice " << i;
    }
}

TEST_F(HunterInputAITest, IgnoringThePlayerKeepsTheSphereAndNeverDrawsThePlayerDirectly) {
    MakeLevel(
        Balance({{"hunterSearchRadius", 8}, {"playerAttackMultiplier", 2}, {"attackInteriorChance", 0}}),
        {{{-10, 0, -10}, 20, AreaType::Any}});
    MakePlayerProp({0, 0, 0});
    MakeProp("Crate", {1.5f, 0, 0});
    Hunter& hunter = MakeHunter({0, 0, -6});
    hunter.CanPunch = false;
    HunterInputAI& brain = Brain(hunter, true);
    StartSeeking();
    // No modifier is set in this level, so the player does carry weight. It is the ignore flag
    // that keeps the player's prop from being chosen, and not a weight of 0 as in the test before.
    EXPECT_FLOAT_EQ(brain.PlayerWeightModifier(), 1.0f);
    for (const Choice& c : RunChoices(brain, 6)) {
        EXPECT_EQ(c.target, "Crate");
        // Had the sphere shrunk as it does in the other kind of round, the multiplier of 2 would
        // have left 4 after the first choice.
        EXPECT_FLOAT_EQ(c.radiusAfter, 8.0f);
    }
}

TEST_F(HunterInputAITest, SeekStartShowsTheHunterAndTheLoopRunsUntilCleanup) {
    MakeLevel(Balance({{"hunterSpeed", 6}}), {{{-10, 0, -10}, 20, AreaType::Any}});
    MakePlayerProp({0, 0, 0});
    Hunter& hunter = MakeHunter({0, 0, -6});
    engine::NavMeshAgent& agent = *hunter.getComponent<engine::NavMeshAgent>();
    // The agent's speed is hunterSpeed times this scale: 6 * 0 = 0 before the stage, 6 * 1 = 6
    // once it starts and 6 * 0.5 = 3 further down.
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    HunterInputAI& brain = Brain(hunter, false);
    EXPECT_FLOAT_EQ(agent.speed(), 0.0f);
    hunter.gameObject().setActive(false);  // hidden by the puff after the roll

    StartSeeking();
    EXPECT_TRUE(hunter.gameObject().activeSelf());
    // The hunter changes from an obstacle that stands still to an agent that walks, so one is off
    // while the other is on.
    EXPECT_FALSE(hunter.obstacle->enabled());
    EXPECT_TRUE(agent.enabled());
    EXPECT_FLOAT_EQ(agent.speed(), 6.0f);
    EXPECT_TRUE(brain.IsRunning());
    // Shown in the middle of the raise, the hunter gets no cooldown: the brain may punch at once.
    EXPECT_FALSE(hunter.IsDelaying());
    TimeManager::Instance()->SetHunterTimeScale(0.5f);
    EXPECT_FLOAT_EQ(agent.speed(), 3.0f);
    Frames(30);

    brain.Cleanup();
    EXPECT_FALSE(brain.IsRunning());
    EXPECT_FALSE(agent.enabled());
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    // Still 3 although the scale is 1 again: after Cleanup the brain no longer follows the
    // hunter's time scale.
    EXPECT_FLOAT_EQ(agent.speed(), 3.0f);
    // The event is raised again to show that a brain cleaned up does not start its loop a second
    // time.
    SeekStageBot::EventStageStart.raise();
    EXPECT_FALSE(brain.IsRunning());
}

TEST_F(HunterInputAITest, WalksAllTheWayToFurnitureNearThePlayerFacesItAndPunches) {
    MakeLevel(Balance({{"attackInteriorChance", 1}, {"hunterSearchRadius", 8}}),
              {{{-10, 0, -10}, 20, AreaType::Any}});
    MakePlayerProp({8, 0, 2});
    engine::GameObject& sofa = engine.createObject("Sofa");
    sofa.setLayer(engine::Layers::Interior);
    // The sofa is about 6.3 m from the player's prop, inside the search radius of 8. The hunter
    // starts about 18 m away from it and faces the other way, so it has to both walk and turn.
    sofa.transform().setPosition({6, 0.5f, 8});
    sofa.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    Hunter& hunter = MakeHunter({-6, 0, -6}, {0, 0, -1});
    int punches = 0;
    // The handler counts into a local variable by reference, so the subscription is declared after
    // that variable and is destroyed before it.
    engine::Subscription counting = Hunter::EventPunch.subscribe([&](Hunter*) { ++punches; });
    HunterInputAI& brain = Brain(hunter, false);
    StartSeeking();

    bool aimedAtSofa = false;
    // The loop ends with the first punch, so the place and the facing checked below are those of
    // the moment it was thrown. Without a punch it gives up after 600 frames, which is 10 s.
    for (int frame = 0; frame < 600 && punches == 0; ++frame) {
        Frames(1);
        aimedAtSofa = aimedAtSofa || brain.CurrentInterior() == &sofa;
    }
    ASSERT_EQ(punches, 1);
    EXPECT_TRUE(aimedAtSofa);
    // The walk is long, far more than the frames a stalled approach is allowed.
    const glm::vec3 at = hunter.transform().position();
    const glm::vec3 toSofa = glm::vec3(6, 0, 8) - glm::vec3(at.x, 0, at.z);
    EXPECT_LT(glm::length(toSofa), 1.5f + 0.3f) << "it stops within 1.5 m of the furniture";
    // A dot product above 0.95 allows the hunter to be off by up to about 18 degrees.
    EXPECT_GT(glm::dot(hunter.transform().forward(), glm::normalize(toSofa)), 0.95f);
    // The sofa's centre is half a metre above the floor, so a hunter that aimed at it directly
    // would tilt. The turn has to stay level.
    EXPECT_NEAR(hunter.transform().eulerAngles().x, 0.0f, 1e-3f);
}

struct FacingCase {
    const char* what;
    glm::vec3 facing;
    bool turns;
    // GoogleTest finds this by overload and prints the case's name in messages instead of the raw
    // bytes of the struct.
    friend void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.what; }
};

class HunterFacingTest : public HunterInputAITest, public ::testing::WithParamInterface<FacingCase> {};

// The agent's own steering is switched off, so any turn comes from the brain.
TEST_P(HunterFacingTest, PunchesAPropInTheBoxAsItStandsAndTurnsToOneOutsideIt) {
    const FacingCase& c = GetParam();
    MakeLevel(Balance({{"attackInteriorChance", 0}}), {{{-10, 0, -10}, 20, AreaType::Any}});
    MakePlayerProp({-4, 0, -4});  // near enough to search around, out of the punch's way
    Prop& crate = MakeProp("Crate", {-6, 0, -4});
    crate.SetIsStatic(false);
    Frames(40);  // the crate stands long enough to cut its hole into the mesh
    // The crate is about 1 m away and some 6 degrees to the right of straight ahead, while the
    // first case faces 14 degrees to the right. The hunter is thus about 8 degrees off, inside the
    // box but far enough out for a needless turn to show in the yaw.
    const glm::vec3 start{-6.1f, 0, -5};
    Hunter& hunter = MakeHunter(start, c.facing);
    hunter.getComponent<engine::NavMeshAgent>()->setUpdateRotation(false);
    // Taken before the brain exists, so that any turn it makes counts.
    const float yaw = hunter.transform().eulerAngles().y;
    Brain(hunter, true);
    StartSeeking();
    for (int frame = 0; frame < 240 && !crate.WasPunched(); ++frame) Frames(1);

    EXPECT_TRUE(crate.WasPunched());
    const glm::vec3 at = hunter.transform().position();
    const glm::vec3 toCrate = glm::normalize(glm::vec3(-6, 0, -4) - glm::vec3(at.x, 0, at.z));
    if (c.turns) {
        // Much tighter than the furniture test: 0.999 allows less than 3 degrees, so the hunter
        // must have finished turning before the punch.
        EXPECT_GT(glm::dot(hunter.transform().forward(), toCrate), 0.999f);
    } else {
        EXPECT_NEAR(hunter.transform().eulerAngles().y, yaw, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HunterFacingTest,
                         ::testing::Values(FacingCase{"InTheBox", glm::vec3(0.25f, 0, 1), false},
                                           FacingCase{"BehindTheHunter", glm::vec3(0, 0, -1), true}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores, so `what` must hold no spaces
                             // here, unlike in the tables printed as messages.
                             return std::string(info.param.what);
                         });

class HunterEmptySurroundingsTest : public HunterInputAITest {
protected:
    // A lone player's prop, ignored this round, and no furniture: nothing to choose from near it.
    void SeekAlone(float attackInteriorChance) {
        MakeLevel(Balance({{"attackInteriorChance", attackInteriorChance}}),
                  {{{-10, 0, -10}, 20, AreaType::Any}});
        MakePlayerProp({0, 0, 0});
        hunter = &MakeHunter({5, 0, 5});
        Brain(*hunter, true);
        StartSeeking();
        const int before = engine::Time::frameCount();
        Frames(20);
        framesRun = engine::Time::frameCount() - before;
    }
    // A member, so it is listening before SeekAlone starts the stage and also catches messages
    // logged while the event is raised.
    engine::LogCapture log;
    Hunter* hunter = nullptr;
    int framesRun = 0;
};

TEST_F(HunterEmptySurroundingsTest, NoPropInTheSphereSendsTheHunterToARandomPoint) {
    SeekAlone(0.0f);
    // The text, spelling included, has to match the message the brain logs.
    EXPECT_TRUE(log.contains("Going to absolutelty random target!"));
    EXPECT_TRUE(hunter->getComponent<engine::NavMeshAgent>()->hasPath());
}

TEST_F(HunterEmptySurroundingsTest, FurnitureWantedButNoneThereWaitsAFrameInsteadOfHanging) {
    SeekAlone(1.0f);
    // The message must appear once and not once a frame, although the stage runs for twenty frames
    // with no furniture to be found.
    EXPECT_EQ(log.countContaining("finds no interior"), 1);
    // A brain that searched again without giving up the frame would never let Frames return, so
    // reaching this line with the full count is the real check.
    EXPECT_EQ(framesRun, 20);
}

struct DefaultTargetCase {
    const char* what;
    bool ignorePlayer;
    float staticPropWeight;
    float playerWeightModifier;
    const char* target;
    friend void PrintTo(const DefaultTargetCase& c, std::ostream* os) { *os << c.what; }
};

class HunterDefaultTargetTest : public HunterInputAITest,
                                public ::testing::WithParamInterface<DefaultTargetCase> {};

TEST_P(HunterDefaultTargetTest, ADrawThatPicksNothingFallsToTheDefaultTarget) {
    const DefaultTargetCase& c = GetParam();
    // A multiplier of 1 keeps the radius at 8 from choice to choice, so the crate at 1.5 m stays
    // within reach for all four of them.
    MakeLevel(Balance({{"hunterSearchRadius", 8},
                       {"playerAttackMultiplier", 1},
                       {"attackInteriorChance", 0},
                       {"staticPropWeight", c.staticPropWeight},
                       {"playerWeightModifier", c.playerWeightModifier}}),
              {{{-10, 0, -10}, 20, AreaType::Any}});
    MakePlayerProp({0, 0, 0});
    MakeProp("Crate", {1.5f, 0, 0});
    Hunter& hunter = MakeHunter({0, 0, -6});
    hunter.CanPunch = false;
    HunterInputAI& brain = Brain(hunter, c.ignorePlayer);
    StartSeeking();
    const std::vector<Choice> choices = RunChoices(brain, 4);
    // Needed because the loop below would pass without checking a thing if the list were empty.
    ASSERT_EQ(choices.size(), 4u);
    for (const Choice& choice : choices) EXPECT_EQ(choice.target, c.target);
}

// With both weights at 0 the draw is 0 as well, and taking 0 off never brings it below zero, so
// PickByWeight gives -1 and the default target is used. Who that is depends on the flag: the
// player's prop normally, the first listed prop when the player is ignored. In the last case the
// player's weight of 1 is the only share, so the crate's 0 cannot win.
INSTANTIATE_TEST_SUITE_P(
    Cases, HunterDefaultTargetTest,
    ::testing::Values(
        DefaultTargetCase{"NoWeightAnywhereGivesThePlayersProp", false, 0, 0, "Player Prop"},
        DefaultTargetCase{"NoWeightAnywhereWithThePlayerIgnoredGivesTheFirstListedProp", true, 0, 0, "Crate"},
        DefaultTargetCase{"AnIgnoredPlayersWeightGoesToTheFirstListedProp", true, 0, 3, "Crate"},
        DefaultTargetCase{"AWeightlessCrateNeverBeatsAWeightedPlayer", false, 0, 1, "Player Prop"}),
    [](const ::testing::TestParamInfo<DefaultTargetCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace hideaway
