/*
 * Follows a prop's AI from the start of a hide stage to its hiding spot and through the ways a
 * seek stage can cut that short. A test builds the level first, then the prop, then its
 * PropInputAI, and then raises a stage event, which sets the brain going. On the way the brain
 * draws detour points and takes one only if path and time allow; after five refusals for lack of
 * time it heads for the final spot. While it travels the prop is a navigation agent; at rest the
 * agent is off and the obstacle on.
 */
#include "game/units/input/PropInputAI.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "BrainWorld.h"
#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/TimeManager.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/units/AnimatorParameters.h"

namespace hideaway {
namespace {

// The floor spans x and z in [-15, 15]; this square lies far beyond the reach of any path.
const testing::BrainWorld::Area OffTheMesh{{40, 0, 40}, 2, AreaType::Bedroom};
// Spots drawn from this square are expected between 5 and 10 in both x and z, see the hide time
// test. From (-12, -12) its nearest corner is 17 m away along each axis, about 24 m in a straight
// line.
const testing::BrainWorld::Area FarCorner{{5, 0, 5}, 5, AreaType::Kitchen};

// Leaves the height out, so a difference between the prop's or agent's y and that of the spot does
// not count as distance.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class PropInputAITest : public testing::BrainWorld {
protected:
    // Without areas the prop has no kinds of its own, and its brain falls back to AreaType::Any.
    Prop& BotProp(const glm::vec3& position, std::vector<AreaType> areas = {}) {
        Prop& prop = MakeProp("Bot Prop", position, std::move(areas));
        prop.SetIsStatic(false);
        ActivePropsCounter::Instance()->AddProp();
        return prop;
    }

    // The prop owns the brain and the reference is borrowed. The area kinds are handed over at
    // construction, so they have to be set on the prop before this call.
    PropInputAI& Brain(Prop& prop) {
        prop.SetInputMethod(std::make_unique<PropInputAI>(&prop, prop.AreaTypes()));
        return *prop.CurrentInputMethodAs<PropInputAI>();
    }

    // The time scale comes first: the agent's speed is propSpeed times this scale, and the brain
    // starts planning as soon as the stage event is raised.
    void StartHiding(bool playerHides) {
        TimeManager::Instance()->SetPropTimeScale(1.0f);
        if (playerHides) {
            HideStagePlayer::EventStageStart.raise();
        } else {
            HideStageBot::EventStageStart.raise();
        }
    }

    static bool Jumping(const Prop& prop) { return prop.Animator()->getBool(AnimatorParameters::Jumping); }
    static engine::NavMeshAgent& Agent(const Prop& prop) {
        return *prop.getComponent<engine::NavMeshAgent>();
    }
};

TEST_F(PropInputAITest, TakesOverThePropsAgentAtItsTimeScale) {
    MakeLevel(Balance({{"propSpeed", 4}}), {FarCorner});
    Prop& prop = BotProp({0, 0, 0});
    // Set on purpose, so that the check below shows the brain clearing it.
    prop.Animator()->setBool(AnimatorParameters::Jumping, true);
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    PropInputAI& brain = Brain(prop);

    EXPECT_TRUE(Agent(prop).enabled());
    EXPECT_FLOAT_EQ(Agent(prop).speed(), 0.0f);
    EXPECT_FALSE(prop.getComponent<engine::NavMeshObstacle>()->enabled());
    EXPECT_TRUE(prop.Animator()->enabled());
    EXPECT_FALSE(Jumping(prop));
    TimeManager::Instance()->SetPropTimeScale(0.5f);
    // The brain follows later changes of the scale as well: 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(Agent(prop).speed(), 2.0f);
    EXPECT_EQ(brain.Areas(), std::vector<AreaType>{AreaType::Any});
    EXPECT_FALSE(brain.IsHiding());

    const AreaType kinds[] = {AreaType::Toilet, AreaType::Kitchen};
    // Built beside the brain in use just to read back the list: given kinds keep their order, and
    // an empty list becomes Any.
    PropInputAI named(&prop, kinds);
    EXPECT_EQ(named.Areas(), (std::vector<AreaType>{AreaType::Toilet, AreaType::Kitchen}));
    PropInputAI none(&prop, {});
    EXPECT_EQ(none.Areas(), std::vector<AreaType>{AreaType::Any});
}

TEST_F(PropInputAITest, WithoutTimeForAnyDetourFiveAreTurnedDownOnFiveFramesThenItHeadsForTheSpot) {
    // Walking at 1 m/s from the far corner, no detour fits into the bots' hide time of 5 s.
    MakeLevel(Balance({{"propSpeed", 1}}), {FarCorner});
    Prop& prop = BotProp({-12, 0, -12});
    PropInputAI& brain = Brain(prop);
    StartHiding(false);
    for (int frame = 0; frame < 5; ++frame) {
        // Raising the stage event already turns down the first point, so 4 are left before any
        // frame has run and 0 on the fifth pass. The frame after that sends the prop to its spot.
        EXPECT_EQ(brain.DestinationRecalculationsLeft(), 5 - 1 - frame);
        EXPECT_FALSE(brain.GoingToSpot()) << "frame " << frame;
        EXPECT_FALSE(Agent(prop).hasPath()) << "frame " << frame;
        Frames(1);
    }
    EXPECT_EQ(brain.DestinationRecalculationsLeft(), 0);
    EXPECT_TRUE(brain.GoingToSpot());
    EXPECT_TRUE(Jumping(prop));
    ASSERT_TRUE(Agent(prop).hasPath());
    EXPECT_LT(Horizontal(Agent(prop).destination(), brain.FinalDestination()), 0.05f);
}

// One level and prop setup with the outcome expected from it. The last three flags are
// independent: a point can be refused with or without the final spot being drawn anew.
struct CandidateCase {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* what;
    std::vector<testing::BrainWorld::Area> areas;
    std::vector<AreaType> propAreas;
    // At 1 the final spot comes from an area of the prop's own kind.
    float myAreaPropChance;
    float propSpeed;
    bool playerHides;
    // After 40 frames:
    bool detouring;
    bool timeBooked;
    bool spotRedrawn;
    // Found by GoogleTest through argument-dependent lookup; failures then show the case's name
    // instead of its raw bytes.
    friend void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.what; }
};

class PropCandidateTest : public PropInputAITest, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(PropCandidateTest, ACandidatePointIsTakenOrTurnedDownForItsReason) {
    const CandidateCase& c = GetParam();
    MakeLevel(Balance({{"propSpeed", c.propSpeed}, {"myAreaPropChance", c.myAreaPropChance}}), c.areas);
    Prop& prop = BotProp({-12, 0, -12}, c.propAreas);
    PropInputAI& brain = Brain(prop);
    StartHiding(c.playerHides);
    // The budget shrinks when time is booked for a detour, not as frames pass: the refused cases
    // must still have all of it after 40 frames.
    const float budget = brain.TimeAvailable();
    const glm::vec3 firstSpot = brain.FinalDestination();
    bool spotRedrawn = false;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        // Remembered across frames, so a redraw counts whenever it happens within the 40.
        spotRedrawn = spotRedrawn || brain.FinalDestination() != firstSpot;
    }
    // A path alone is not enough, since the walk to the final spot has one too.
    EXPECT_EQ(Agent(prop).hasPath() && !brain.GoingToSpot(), c.detouring);
    EXPECT_EQ(Jumping(prop), c.detouring);
    EXPECT_EQ(brain.TimeAvailable() < budget, c.timeBooked);
    EXPECT_EQ(spotRedrawn, c.spotRedrawn);
    // Only a lack of time uses up the rejections.
    EXPECT_EQ(brain.DestinationRecalculationsLeft(), 5);
    EXPECT_TRUE(brain.IsHiding());
}

// In the first case the square is about 24 m off, some 2.4 s at 10 m/s, and the detour fits. In
// the second the only area lies off the floor, so no point has a path and nothing is booked. In
// the third a chance of 1 puts the spot in the Bedroom square off the floor: it cannot be reached
// from a drawn point, so another spot is drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropCandidateTest,
    ::testing::Values(
        CandidateCase{"TimeEnoughTheDetourIsTaken", {FarCorner}, {}, 0.7f, 10, true, true, true, false},
        CandidateCase{
            "AnUnreachablePointIsDrawnAgainNextFrame", {OffTheMesh}, {}, 0.7f, 10, true, false, false, false},
        CandidateCase{"ASpotUnreachableFromThePointIsChosenAnew",
                      {FarCorner, OffTheMesh},
                      {AreaType::Bedroom},
                      1.0f,
                      10,
                      true,
                      false,
                      false,
                      true}),
    [](const ::testing::TestParamInfo<CandidateCase>& info) { return std::string(info.param.what); });

TEST_F(PropInputAITest, HidesWithinTheHideTimeStopsAtItsSpotAndSettles) {
    MakeLevel(Balance({{"propSpeed", 6}, {"myAreaPropChance", 1}}),
              {FarCorner, {{-10, 0, 5}, 4, AreaType::Any}, {{5, 0, -10}, 4, AreaType::Any}});
    Prop& prop = BotProp({0, 0, 0}, {AreaType::Kitchen});
    PropInputAI& brain = Brain(prop);
    // Starts capturing before the stage does, so that no message of the run is missed.
    engine::LogCapture log;
    StartHiding(false);

    // A spot of its own kind: inside the kitchen square.
    const glm::vec3 spot = brain.FinalDestination();
    EXPECT_GE(spot.x, 5.0f);
    EXPECT_LE(spot.x, 10.0f);
    EXPECT_GE(spot.z, 5.0f);
    EXPECT_LE(spot.z, 10.0f);

    // The rejections are shared by the whole stage: the count only ever goes down.
    int left = brain.DestinationRecalculationsLeft();
    int frames = 0;
    // 300 frames at 60 per second are the bots' 5 s; the loop ends early once the brain reports
    // that it has hidden.
    for (; frames < 5 * 60 && brain.IsHiding(); ++frames) {
        Frames(1);
        EXPECT_LE(brain.DestinationRecalculationsLeft(), left);
        left = brain.DestinationRecalculationsLeft();
    }
    EXPECT_FALSE(brain.IsHiding()) << "still on its way when the bots' 5 s hide time ran out";
    EXPECT_TRUE(log.contains("Me stop "));
    // The agent may stop a little short of the exact point, hence the 0.3 m.
    EXPECT_LT(Horizontal(prop.transform().position(), spot), 0.3f);
    EXPECT_FALSE(Agent(prop).enabled());
    EXPECT_TRUE(prop.getComponent<engine::NavMeshObstacle>()->enabled());
    EXPECT_FALSE(Jumping(prop));
    EXPECT_FALSE(prop.Rigidbody()->useGravity());  // settling: held in place for five frames
    Frames(5);
    EXPECT_TRUE(prop.Rigidbody()->useGravity());
}

TEST_F(PropInputAITest, TheBotHuntersSeekFreezesThePropWhereverItIs) {
    MakeLevel(Balance({{"propSpeed", 3}}), {FarCorner});
    Prop& prop = BotProp({-12, 0, -12});
    PropInputAI& brain = Brain(prop);
    StartHiding(true);
    // Half a second at 3 m/s is 1.5 m at most, out of 24 m or more to the spot, so the prop is
    // caught on its way.
    Frames(30);
    ASSERT_TRUE(brain.IsHiding());
    engine::LogCapture log;
    SeekStageBot::EventStageStart.raise();
    const glm::vec3 caught = prop.transform().position();

    EXPECT_FALSE(brain.IsHiding());
    EXPECT_TRUE(log.contains("Hide Bot Prop"));
    EXPECT_FALSE(Agent(prop).enabled());
    EXPECT_FALSE(Jumping(prop));
    EXPECT_FALSE(prop.Rigidbody()->useGravity());
    // Ten frames outlast the five-frame hold: gravity is back by then, and the prop must still be
    // where it was caught.
    Frames(10);
    EXPECT_LT(glm::distance(prop.transform().position(), caught), 1e-3f);
    EXPECT_GT(Horizontal(caught, brain.FinalDestination()), 1.0f) << "it had not arrived";
    EXPECT_TRUE(prop.Rigidbody()->useGravity());
}

TEST_F(PropInputAITest, ThePlayersSeekPutsThePropAtItsSpotAtOnce) {
    MakeLevel(Balance({{"propSpeed", 3}}), {FarCorner});
    Prop& prop = BotProp({-12, 0, -12});
    PropInputAI& brain = Brain(prop);
    StartHiding(false);
    Frames(30);
    const glm::vec3 spot = brain.FinalDestination();
    engine::LogCapture log;
    // The prop's own seek handler comes first and takes the agent off the mesh: the prop is carried there.
    SeekStagePlayer::EventStageStart.raise();

    EXPECT_TRUE(log.contains("Insta hide Bot Prop"));
    EXPECT_TRUE(log.contains("Bot Prop teleported! ("));
    // The prop is placed 0.1 m above the spot, and three frames later it must still be at that
    // height.
    EXPECT_LT(glm::distance(prop.transform().position(), spot + glm::vec3(0, 0.1f, 0)), 1e-4f);
    EXPECT_FALSE(brain.IsHiding());
    Frames(3);
    EXPECT_LT(glm::distance(prop.transform().position(), spot + glm::vec3(0, 0.1f, 0)), 1e-4f);
}

TEST_F(PropInputAITest, APropStillOnTheMeshIsWarpedToItsSpot) {
    MakeLevel(Balance({{"propSpeed", 3}}), {FarCorner});
    Prop& prop = BotProp({-12, 0, -12});
    PropInputAI& brain = Brain(prop);
    StartHiding(false);
    Frames(30);
    // With the agent left on the mesh, the brain moves the prop by warping the agent instead of
    // setting its position.
    prop.setEnabled(false);  // its own seek handler stays out of it this time
    engine::LogCapture log;
    SeekStagePlayer::EventStageStart.raise();
    EXPECT_TRUE(log.contains("Bot Prop warped! True"));
    EXPECT_LT(Horizontal(prop.transform().position(), brain.FinalDestination()), 0.05f);
    EXPECT_FALSE(Jumping(prop));
}

TEST_F(PropInputAITest, CleanupHandsThePropBackStillAndDeaf) {
    MakeLevel(Balance({{"propSpeed", 3}}), {FarCorner});
    Prop& prop = BotProp({0, 0, 0});
    PropInputAI& brain = Brain(prop);
    // Called by hand while the brain is still the prop's input, so the silence that follows comes
    // from Cleanup and not from a swap.
    brain.Cleanup();
    EXPECT_FALSE(Agent(prop).enabled());
    EXPECT_TRUE(prop.getComponent<engine::NavMeshObstacle>()->enabled());
    StartHiding(false);
    EXPECT_FALSE(brain.IsHiding());
    TimeManager::Instance()->SetPropTimeScale(0.25f);
    // A brain still listening would have set 3 * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Agent(prop).speed(), 3.0f);
}

}  // namespace
}  // namespace hideaway
