/*
 * Checks how a Level groups its polygon areas by kind, draws random points from them, settles its
 * stage durations and puts its props back. MakeLevel builds a level of four one-metre squares
 * standing ten metres apart, so the x of a drawn point tells which polygon it came from. Durations
 * and prop poses are taken when the component is created, so the tests put remote values and props
 * in place before calling MakeLevel. Tests that count draws seed the shared random generator
 * first, which makes their results repeatable.
 */
#include "game/levels/Level.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/services/CloudServicesManager.h"

namespace hideaway {
namespace {

// Corners run from (x0, z0) along x first, then along z, at height 0.
std::vector<glm::vec3> Square(float x0, float z0, float size) {
    return {{x0, 0, z0}, {x0 + size, 0, z0}, {x0 + size, 0, z0 + size}, {x0, 0, z0 + size}};
}

class LevelTest : public ::testing::Test {
protected:
    // Kitchen squares at x 0..1 and 20..21, a bedroom at x 10..11, and a polygon tagged Any at x 30..31.
    Level& MakeLevel(hideaway::LevelBalance balance = {},
                     std::vector<engine::Ref<engine::Transform>> props = {}) {
        engine::GameObject& root = engine.createObject("Level");
        Level::Setup setup;
        // The order here fixes the polygon indices the tests use: 0 and 2 are kitchens, 1 the
        // bedroom, 3 the one tagged Any.
        const std::pair<float, AreaType> areas[] = {{0.0f, AreaType::Kitchen},
                                                    {10.0f, AreaType::Bedroom},
                                                    {20.0f, AreaType::Kitchen},
                                                    {30.0f, AreaType::Any}};
        for (const auto& [x, type] : areas) {
            // The areas are children of the level's object, so moving the level moves them as
            // well.
            engine::GameObject& child = engine.createObject("Area", &root.transform());
            setup.polyLocations.emplace_back(&child.addComponent<PolygonLocation>(Square(x, 0, 1), type));
        }
        setup.balance = balance;
        setup.levelPropTransforms = std::move(props);
        // The setup has to be complete by now, since the component receives it whole on creation.
        return root.addComponent<Level>(std::move(setup));
    }

    // Which of the four squares a point fell in.
    static int SquareOf(const glm::vec3& p) { return static_cast<int>(p.x / 10.0f); }

    engine::Engine engine;
};

TEST_F(LevelTest, AreaListsHoldThePolygonIndicesOfEachKindInOrder) {
    const Level& level = MakeLevel();
    const auto& lists = level.AreaLists();
    // Kinds without a polygon, such as Toilet, get no entry at all rather than an empty list.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists.at(AreaType::Kitchen), (std::vector<int>{0, 2}));
    EXPECT_EQ(lists.at(AreaType::Bedroom), (std::vector<int>{1}));
    EXPECT_EQ(lists.at(AreaType::Any), (std::vector<int>{3}));
    EXPECT_EQ(Level::Current(), &level);
}

TEST_F(LevelTest, AKindThatIsThereOnlyGivesPointsOfItsPolygons) {
    Level& level = MakeLevel();
    engine::Random::initState(11);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i)
        ++seen[static_cast<size_t>(SquareOf(level.PickRandomPoint(AreaType::Kitchen)))];
    // About 200 of the 400 draws should land in each kitchen, with a standard deviation of 10, so
    // 150 leaves ample room.
    EXPECT_GT(seen[0], 150);
    EXPECT_GT(seen[2], 150);
    EXPECT_EQ(seen[1] + seen[3], 0);
}

TEST_F(LevelTest, AMissingKindAndAnyDrawExactlyLikeAPointOfAnyPolygon) {
    Level& level = MakeLevel();
    for (AreaType request : {AreaType::Toilet, AreaType::Any}) {
        engine::Random::initState(21);
        std::vector<glm::vec3> expected;
        for (int i = 0; i < 100; ++i) expected.push_back(level.PickRandomPoint());
        // After seeding again with the same value, the points can be expected to match only if the
        // request uses the random numbers in the same order as the plain draw.
        engine::Random::initState(21);
        std::vector<int> seen(4, 0);
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 p = level.PickRandomPoint(request);
            EXPECT_EQ(p, expected[static_cast<size_t>(i)]) << AreaTypeName(request) << " draw " << i;
            ++seen[static_cast<size_t>(SquareOf(p))];
        }
        // Any is not the list of polygons tagged Any: every polygon takes part.
        for (int count : seen) EXPECT_GT(count, 5) << AreaTypeName(request);
    }
}

TEST_F(LevelTest, OneOfSeveralKindsIsPickedWithEqualChances) {
    Level& level = MakeLevel();
    engine::Random::initState(4);
    const AreaType kinds[] = {AreaType::Bedroom, AreaType::Kitchen};
    std::vector<int> seen(4, 0);
    // The kind is drawn first, then a polygon of it, so the bedroom should get about 300 points.
    // Choosing evenly among the three polygons would give it about 200 and fail the check below.
    for (int i = 0; i < 600; ++i) ++seen[static_cast<size_t>(SquareOf(level.PickRandomPoint(kinds)))];
    EXPECT_GT(seen[1], 240);  // half the draws go to the only bedroom
    EXPECT_GT(seen[0] + seen[2], 240);
    EXPECT_EQ(seen[3], 0);
}

TEST_F(LevelTest, CreationWritesTheBuiltInStageDurationsAndKeepsTheTailsTime) {
    hideaway::LevelBalance asset;
    // The values differ from the built-in ones, so a field that was not overwritten shows: 99 must
    // become 30, while the tails time of 45 must survive.
    asset.SetField("hideStagePlayerTime", 99);
    asset.SetField("hideStageBotTime", 98);
    asset.SetField("seekStagePlayerTime", 97);
    asset.SetField("seekStageBotTime", 96);
    asset.SetField("tailsStageTime", 45);
    const Level& level = MakeLevel(asset);
    EXPECT_FLOAT_EQ(level.LevelBalance().HideStagePlayerTime(), 30.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().HideStageBotTime(), 5.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().SeekStagePlayerTime(), 50.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().SeekStageBotTime(), 20.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().TailsStageTime(), 45.0f);
}

TEST_F(LevelTest, RemoteStageDurationsGoToTheirOwnFields) {
    engine::GameObject& services = engine.createObject("Cloud Services");
    CloudServicesManager& manager = services.addComponent<CloudServicesManager>();
    // The manager is ready, loaded and filled before the level is made, because the level reads
    // the values during creation.
    manager.SetReadyToUse(true);
    manager.SetRemoteLoaded(true);
    // Four different numbers, so two swapped fields can't go unnoticed.
    manager.RemoteConfig().SetActivated("time_for_hide", 11.0);
    manager.RemoteConfig().SetActivated("time_for_hide_bot", 12.0);
    manager.RemoteConfig().SetActivated("time_for_seek", 13.0);
    manager.RemoteConfig().SetActivated("time_for_seek_bot", 14.0);
    const Level& level = MakeLevel();
    EXPECT_FLOAT_EQ(level.LevelBalance().HideStagePlayerTime(), 11.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().HideStageBotTime(), 12.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().SeekStagePlayerTime(), 13.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().SeekStageBotTime(), 14.0f);
}

TEST_F(LevelTest, ResetPropPositionsRestoresThePosesRecordedAtCreation) {
    engine::GameObject& shelf = engine.createObject("Shelf");
    shelf.transform().setPosition({2, 0, 2});
    shelf.transform().setEulerAngles({0, 90, 0});
    // As a child of a turned and shifted shelf, the cup has a world pose unlike its local one;
    // mixing up the two on restore would show.
    engine::GameObject& cup = engine.createObject("Cup", &shelf.transform());
    cup.transform().setLocalPosition({0, 1, 0.5f});
    engine::GameObject& chair = engine.createObject("Chair");
    chair.transform().setPosition({-3, 0, 1});
    chair.transform().setEulerAngles({0, 30, 0});
    const glm::vec3 cupPosition = cup.transform().position();
    const glm::quat cupRotation = cup.transform().rotation();
    const glm::vec3 chairPosition = chair.transform().position();
    const glm::quat chairRotation = chair.transform().rotation();

    // The poses are recorded here, so the props may be moved only after this line.
    Level& level = MakeLevel({}, {&cup.transform(), &chair.transform()});
    cup.transform().setPosition({9, 9, 9});
    cup.transform().setEulerAngles({45, 10, 80});
    chair.transform().setPosition({0, -2, 0});
    chair.transform().setEulerAngles({90, 0, 0});
    level.ResetPropPositions();

    const float e = 1e-5f;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(cup.transform().position()[axis], cupPosition[axis], e);
        EXPECT_NEAR(chair.transform().position()[axis], chairPosition[axis], e);
    }
    // q and -q describe the same rotation, so the absolute dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(cup.transform().rotation(), cupRotation)), 1.0f, e);
    EXPECT_NEAR(std::abs(glm::dot(chair.transform().rotation(), chairRotation)), 1.0f, e);
}

TEST_F(LevelTest, AnEmptyOrDestroyedAreaDoesNotBreakARequest) {
    engine::GameObject& root = engine.createObject("Bare Level");
    root.transform().setPosition({1, 2, 3});
    // With no areas to draw from, a request falls back to the level object's own position.
    Level& bare = root.addComponent<Level>();
    EXPECT_EQ(bare.PickRandomPoint(AreaType::Kitchen), glm::vec3(1, 2, 3));
    EXPECT_EQ(bare.PickRandomPoint(std::span<const AreaType>{}), glm::vec3(1, 2, 3));

    Level& level = MakeLevel();
    level.transform().setPosition({0, 0, -50});
    // Destroying the area leaves a dead reference at index 1. A Bedroom request then lands on that
    // slot and gives the level's position, not a point from another kind.
    engine.destroyImmediate(level.PolyLocations()[1]->gameObject());
    // Opened before the request, since the message has to be caught as it is logged.
    engine::LogCapture log;
    EXPECT_EQ(level.PickRandomPoint(AreaType::Bedroom), glm::vec3(0, 0, -50));
    EXPECT_TRUE(log.contains("area 1 is gone"));
    // The level made last is the current one, though the bare level still exists.
    EXPECT_EQ(Level::Current(), &level);
}

}  // namespace
}  // namespace hideaway
