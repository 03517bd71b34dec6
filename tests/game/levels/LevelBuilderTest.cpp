/*
 * Builds levels from the fixture assets in a real engine and checks the resulting object tree,
 * components, navigation mesh and log lines. The fixture loads the prop catalogue and the small
 * flat; a test hands both to LevelBuilder::Build, then reaches the pieces by their names through
 * Find or through the Level component on the root. Navigation is asked through the static NavMesh
 * calls, which answer for whatever level is live at the time. Level::Current and the navigation
 * build cache outlive a single call, so the tests about reuse empty the cache before they measure.
 */
#include "game/levels/LevelBuilder.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildControl.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "game/levels/CameraPlacement.h"
#include "game/levels/ChestPlaces.h"
#include "game/levels/Level.h"
#include "game/levels/LevelGeometry.h"
#include "game/levels/LevelPropInfo.h"
#include "game/levels/SpawnerLayout.h"

namespace hideaway {
namespace {

const std::filesystem::path Assets =
    std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "tests/game/levels/fixtures/assets";

class LevelBuilderTest : public ::testing::Test {
protected:
    LevelBuilderTest() {
        std::vector<std::string> problems;
        catalogue = PropCatalogue::Load(Assets / "props.json", problems);
        auto loaded = LevelData::Load(Assets / "levels/small_flat.json", catalogue, problems);
        // The message is put together only when the check fails, so front() is not called on an
        // empty list. A level that did not load leaves flat at its defaults, and this line then
        // tells why the later checks fail.
        EXPECT_TRUE(problems.empty()) << problems.front();
        if (loaded) flat = std::move(*loaded);
    }

    // Goes down one child name at a time from the given object. A missing name is recorded as a
    // failure and root is returned, because a reference has to come back and the ASSERT macros
    // cannot be used in a function that returns a value; the checks that follow then look at root.
    static engine::GameObject& Find(engine::GameObject& root, std::initializer_list<std::string_view> path) {
        engine::Transform* at = &root.transform();
        for (std::string_view name : path) {
            engine::Transform* next = at->find(name);
            if (!next) ADD_FAILURE() << "no child " << name;
            if (!next) return root;
            at = next;
        }
        return at->gameObject();
    }

    static void ExpectNear(const glm::vec3& a, const glm::vec3& b, float e = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, e);
        EXPECT_NEAR(a.y, b.y, e);
        EXPECT_NEAR(a.z, b.z, e);
    }

    // GoogleTest makes a new fixture object for each test, so objects built in one test are not
    // found in the engine of the next.
    engine::Engine engine;
    PropCatalogue catalogue;
    LevelData flat;
};

TEST_F(LevelBuilderTest, SolidPiecesGetTheirLayerColliderAndDrawing) {
    engine::GameObject& root = LevelBuilder::Build(flat, catalogue);
    EXPECT_EQ(root.name(), "Small Flat");

    // What one built piece should look like. The path is a list of names below the root; the array
    // of pieces keeps the names' storage alive for as long as it exists itself.
    struct Piece {
        std::initializer_list<std::string_view> path;
        int layer;
        GeometryShape shape;
        glm::vec3 colliderSize;
        glm::vec3 position;
    };
    // A wall's size is in its own space: thickness, height, then length along its local z. Wall 4
    // is 3 m long and 0.15 m thick, so its box is 3 + 2 * 0.075 = 3.15 m. With its middle at z
    // -2.5 it runs from z -4 to -1, where the doorway begins.
    const Piece pieces[] = {
        {{"Floors", "Floor 0"}, engine::Layers::Floor, GeometryShape::Box, {10, 0.2f, 8}, {0, 0, 0}},
        // A wall runs half a thickness past each end.
        {{"Walls", "Wall 0"}, engine::Layers::Wall, GeometryShape::Box, {0.2f, 2.6f, 10.2f}, {0, 0, -4}},
        {{"Walls", "Wall 4"}, engine::Layers::Wall, GeometryShape::Box, {0.15f, 2.4f, 3.15f}, {1, 0, -2.5f}},
        {{"Interiors", "Sofa"}, engine::Layers::Interior, GeometryShape::Box, {2, 0.9f, 0.9f}, {-3, 0, 2.5f}},
        // A cylinder stands in its box of bounds.
        {{"Interiors", "Table"},
         engine::Layers::Interior,
         GeometryShape::Cylinder,
         {1.2f, 0.75f, 1.2f},
         {3, 0, -1.5f}},
        {{"Props", "Floor Lamp"},
         engine::Layers::Prop,
         GeometryShape::Cylinder,
         {0.4f, 1.6f, 0.4f},
         {-4.3f, 0, -3.3f}},
    };
    for (const Piece& piece : pieces) {
        engine::GameObject& object = Find(root, piece.path);
        SCOPED_TRACE(object.name());
        EXPECT_EQ(object.layer(), piece.layer);
        const auto* collider = object.getComponent<engine::BoxCollider>();
        const auto* geometry = object.getComponent<LevelGeometry>();
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(geometry, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        ExpectNear(collider->size(), piece.colliderSize);
        EXPECT_EQ(geometry->shape, piece.shape);
        ExpectNear(object.transform().position(), piece.position);
    }
    // Walls stand on the floor: from y 0 up to their height.
    glm::vec3 lo, hi;
    // Wall 1 stands along x = 5 and is 0.2 m thick, giving x 4.9 to 5.1. Its 8 m run gains 0.1 m
    // at both ends, giving z -4.1 to 4.1.
    Find(root, {"Walls", "Wall 1"}).getComponent<engine::BoxCollider>()->worldBounds(lo, hi);
    ExpectNear(lo, {4.9f, 0.0f, -4.1f});
    ExpectNear(hi, {5.1f, 2.6f, 4.1f});
    // The floor's top is at y 0 and its 0.2 m of thickness lies below, so pieces placed at y 0
    // stand on the floor and not in it.
    Find(root, {"Floors", "Floor 0"}).getComponent<engine::BoxCollider>()->worldBounds(lo, hi);
    EXPECT_NEAR(hi.y, 0.0f, 1e-4f);
}

TEST_F(LevelBuilderTest, PropsCarryTheirCatalogueEntryAndAreTheLevelsPropTransforms) {
    engine::GameObject& root = LevelBuilder::Build(flat, catalogue);
    const Level* level = root.getComponent<Level>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->LevelPropTransforms().size(), 3u);

    engine::GameObject& chair = level->LevelPropTransforms()[0]->gameObject();
    EXPECT_EQ(chair.name(), "Chair");
    const auto* info = chair.getComponent<LevelPropInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, "chair");
    EXPECT_TRUE(info->isThrowable);
    EXPECT_EQ(info->areaTypes, (std::vector<AreaType>{AreaType::Kitchen, AreaType::Dinner}));
    EXPECT_EQ(info->colors.size(), 2u);
    EXPECT_NEAR(chair.transform().eulerAngles().y, 45.0f, 1e-3f);
    // The two lists share their index: default position 0 belongs to prop transform 0, and right
    // after the build the prop still stands there.
    EXPECT_EQ(level->DefaultPropPositions()[0], chair.transform().position());
}

TEST_F(LevelBuilderTest, AreasAreTriggerVolumesWithTheirPolygon) {
    engine::GameObject& root = LevelBuilder::Build(flat, catalogue);
    const Level* level = root.getComponent<Level>();
    ASSERT_EQ(level->PolyLocations().size(), 2u);
    // AreaLists maps a type to indices of areas. The kitchen is the second of the two areas, hence
    // index 1, the same number that ends its object's name.
    EXPECT_EQ(level->AreaLists().at(AreaType::Kitchen), std::vector<int>{1});

    engine::GameObject& kitchen = Find(root, {"Areas", "Area Kitchen 1"});
    EXPECT_EQ(kitchen.layer(), engine::Layers::Trigger);
    const auto* polygon = kitchen.getComponent<PolygonLocation>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points().size(), 6u);
    const auto* trigger = kitchen.getComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    glm::vec3 lo, hi;
    // The trigger is a plain box around the outline, from the floor up to AreaTriggerHeight; the
    // six points themselves are kept by PolygonLocation.
    trigger->worldBounds(lo, hi);
    ExpectNear(lo, {1.3f, 0.0f, -3.7f});
    ExpectNear(hi, {4.7f, LevelBuilder::AreaTriggerHeight, 3.7f});
}

TEST_F(LevelBuilderTest, TheCircleChestPlacesAndCamerasAreLaidOut) {
    engine::GameObject& root = LevelBuilder::Build(flat, catalogue);
    engine::GameObject& spawner = Find(root, {"Characters Spawner"});
    const auto* layout = spawner.getComponent<SpawnerLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->amountOfCharacters, 6);
    EXPECT_FLOAT_EQ(layout->radius, 1.5f);
    const glm::vec3 centre(-2, 0, -1);
    for (int i = 0; i < 6; ++i) {
        // Six characters put the points 60 degrees apart. Each must be one radius from the centre
        // and look at it: the dot product of two unit vectors is 1 only when they point the same
        // way.
        engine::GameObject& point = Find(spawner, {engine::str("Spawn Point ", i)});
        EXPECT_NEAR(glm::distance(point.transform().position(), centre), 1.5f, 1e-4f) << i;
        const glm::vec3 towardsCentre = glm::normalize(centre - point.transform().position());
        EXPECT_NEAR(glm::dot(point.transform().forward(), towardsCentre), 1.0f, 1e-4f) << i;
    }
    // The first point lies straight towards +Z from the centre: z = -1 + 1.5 = 0.5.
    ExpectNear(Find(spawner, {"Spawn Point 0"}).transform().position(), {-2, 0, 0.5f});
    // Clockwise seen from above: the second point is 60 degrees towards +X.
    ExpectNear(Find(spawner, {"Spawn Point 1"}).transform().position(),
               {-2 + 1.5f * 0.8660254f, 0, -1 + 0.75f});
    ExpectNear(Find(spawner, {"Roulette"}).transform().position(), centre);

    const auto* chests = Find(root, {"Chest Places"}).getComponent<ChestPlaces>();
    ASSERT_NE(chests, nullptr);
    ASSERT_EQ(chests->places.size(), 2u);
    EXPECT_EQ(chests->places[0].position, glm::vec3(4, 0, 3));
    EXPECT_EQ(chests->places[0].eulerAngles, glm::vec3(0, 90, 0));

    engine::GameObject& cameras = Find(root, {"Cameras"});
    EXPECT_EQ(cameras.transform().childCount(), 5);
    engine::GameObject& main = Find(cameras, {"Default"});
    ExpectNear(main.transform().position(), {0, 12, -10});
    // From (0, 12, -10) the direction (0, -12, 10) leads to the origin, so this camera must look
    // at the middle of the level.
    EXPECT_NEAR(glm::dot(main.transform().forward(), glm::normalize(glm::vec3(0, -12, 10))), 1.0f, 1e-4f);
    const auto* third = Find(cameras, {"ThirdPerson"}).getComponent<CameraPlacement>();
    ASSERT_NE(third, nullptr);
    // This view is stored as an offset, unlike the Default camera above, which is checked by its
    // place in the world.
    EXPECT_TRUE(third->usesOffset);
    EXPECT_EQ(third->offset, glm::vec3(0, 6, -5));
}

TEST_F(LevelBuilderTest, TheLevelTakesTheFilesBalanceWithTheStageDurationsOverwritten) {
    const Level& level = *LevelBuilder::Build(flat, catalogue).getComponent<Level>();
    EXPECT_EQ(Level::Current(), &level);
    EXPECT_FLOAT_EQ(level.LevelBalance().HunterSearchRadius(), 8.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().PropSpeed(), 4.5f);
    // LevelDataTest shows 60 as the value a level without this field gets, so 45 proves that
    // another duration was written over it.
    EXPECT_FLOAT_EQ(level.LevelBalance().TailsStageTime(), 45.0f);
    EXPECT_FLOAT_EQ(level.LevelBalance().HideStagePlayerTime(), 30.0f);
}

TEST_F(LevelBuilderTest, TheNavigationMeshIsBuiltAndReachesThroughTheDoor) {
    engine::GameObject& root = LevelBuilder::Build(flat, catalogue);
    const auto* surface = root.getComponent<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->hasMesh());
    EXPECT_GT(surface->polygonCount(), 0);
    EXPECT_GT(surface->lastBuildMilliseconds(), 0.0f);
    // Floor, six walls, two pieces of furniture and three props.
    EXPECT_EQ(surface->sources().size(), 12u);

    engine::NavMeshPath path;
    // The path goes from the centre of the spawn circle to the first chest place, with the wall at
    // x = 1 between them. The straight line would meet that wall at z = -1 + 4 * 3 / 6 = 1, right
    // at the edge of the doorway, so the path has to bend there and leave a corner for the loop
    // below to find.
    ASSERT_TRUE(engine::NavMesh::calculatePath({-2, 0, -1}, {4, 0, 3}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    // Through the doorway at x = 1, z -1..1.
    bool throughDoor = false;
    for (const glm::vec3& corner : path.corners)
        throughDoor |= std::abs(corner.x - 1.0f) < 0.6f && std::abs(corner.z) < 1.0f;
    EXPECT_TRUE(throughDoor);
    // Nothing walks through the sofa.
    engine::NavMeshHit hit;
    // Asks for the mesh point nearest to the middle of the sofa. The sofa is 0.9 m deep, so the
    // nearest free floor is at least 0.45 m away; a mesh running through or over the sofa would
    // answer with a distance near 0.
    ASSERT_TRUE(engine::NavMesh::samplePosition({-3, 0, 2.5f}, hit, 5.0f, engine::NavMesh::AllAreas));
    EXPECT_GT(std::abs(hit.position.z - 2.5f) + std::abs(hit.position.x + 3.0f), 0.4f);
}

TEST_F(LevelBuilderTest, ALevelUnderAMovedParentKeepsEverythingInPlaceAroundIt) {
    engine::GameObject& holder = engine.createObject("Holder");
    holder.transform().setPosition({100, 0, 50});
    engine::GameObject& root = LevelBuilder::Build(flat, catalogue, &holder.transform());
    Level& level = *root.getComponent<Level>();
    // The kitchen spans x 1.3 to 4.7 and z -3.7 to 3.7 in the level, so with the holder at (100,
    // 0, 50) it becomes x 101.3 to 104.7 and z 46.3 to 53.7. The picks are random, so many are
    // drawn: a single one could land inside by luck.
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 p = level.PickRandomPoint(AreaType::Kitchen);
        EXPECT_GE(p.x, 101.3f - 1e-3f);
        EXPECT_LE(p.x, 104.7f + 1e-3f);
        EXPECT_GE(p.z, 46.3f - 1e-3f);
        EXPECT_LE(p.z, 53.7f + 1e-3f);
    }
    engine::NavMeshPath path;
    // The same walk as in the door test, moved by (100, 0, 50). It succeeds only if the mesh was
    // built where the parent puts the level.
    EXPECT_TRUE(engine::NavMesh::calculatePath({98, 0, 49}, {104, 0, 53}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
}

TEST_F(LevelBuilderTest, APrefabBuildsAFreshLevelEachTimeAndTheLatestIsCurrent) {
    // The prefab gets its own shared copies of the level and the catalogue, so what it builds does
    // not depend on the fixture's members.
    const engine::Prefab prefab = LevelBuilder::MakePrefab(std::make_shared<LevelData>(flat),
                                                           std::make_shared<PropCatalogue>(catalogue));
    ASSERT_TRUE(prefab.valid());
    engine::GameObject& first = engine.instantiate(prefab);
    engine::GameObject& second = engine.instantiate(prefab);
    EXPECT_EQ(first.name(), "Small Flat");
    EXPECT_NE(first.getComponent<Level>(), second.getComponent<Level>());
    EXPECT_EQ(Level::Current(), second.getComponent<Level>());
    EXPECT_EQ(second.getComponent<Level>()->PolyLocations().size(), 2u);
    // The mesh built while the prefab was being put together serves once the level is live.
    engine.destroyImmediate(first);
    engine::NavMeshPath path;
    // Both levels were built at the same place, so the first had to go: now the answer can come
    // only from the second one's mesh.
    EXPECT_TRUE(engine::NavMesh::calculatePath({-2, 0, -1}, {4, 0, 3}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(LevelBuilder::MakePrefab(nullptr, nullptr).valid());
}

TEST_F(LevelBuilderTest, PreparedNavigationLeavesNothingBehindAndTheSpawnReusesIt) {
    // A mesh kept from an earlier build would hide whether PrepareNavigation made one itself. The
    // counts are taken before the call, so any object or live mesh left over shows as a
    // difference.
    engine::nav::clearBuildCache();
    const int objects = engine.objectCount();
    const int meshes = engine::NavMeshWorld::liveMeshCount();
    LevelBuilder::PrepareNavigation(flat, catalogue);
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), meshes);
    EXPECT_EQ(Level::Current(), nullptr);

    engine::GameObject& level = LevelBuilder::Build(flat, catalogue);
    const auto* surface = level.getComponent<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    // The flat was not built between clearing the cache and preparing, so a reused mesh here must
    // be the prepared one.
    EXPECT_TRUE(surface->lastBuildReused());
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::calculatePath({-2, 0, -1}, {4, 0, 3}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
}

// The bake the build puts beside the game: every level of the assets, the tails arena too, is copied from it
// by the next process instead of rasterised.
TEST_F(LevelBuilderTest, ABakeOfTheAssetsServesEveryLevelItListsInTheNextProcess) {
    // The process id in the name keeps test processes that run side by side from writing to the
    // same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hideaway-levels-" + std::to_string(::getpid()) + ".bake");
    ASSERT_TRUE(LevelBuilder::BakeNavigation(Assets, file));
    // Stands in for a new process: with the cache empty, a reused mesh can come only from the bake
    // file.
    engine::nav::clearBuildCache();

    // The index of these assets also lists a broken and a missing level. They do not make the bake
    // fail and are not counted here.
    EXPECT_EQ(LevelBuilder::LoadNavigationBake(file), 3);  // small_flat, small_shop and tails_yard
    LevelLibrary library = LevelLibrary::Load(Assets, catalogue);
    ASSERT_EQ(library.levels.size(), 2u);
    ASSERT_TRUE(library.tails.has_value());
    // The library keeps the tails arena apart from its list of levels, so it is added to go
    // through the same loop.
    library.levels.push_back(*library.tails);
    for (const LevelData& level : library.levels) {
        engine::GameObject& root = LevelBuilder::Build(level, catalogue);
        const auto* surface = root.getComponent<engine::NavMeshSurface>();
        ASSERT_NE(surface, nullptr) << level.id;
        EXPECT_TRUE(surface->hasMesh()) << level.id;
        EXPECT_TRUE(surface->lastBuildReused()) << level.id;
        engine.destroyImmediate(root);
    }
    // With both the cache and the file gone, loading has nothing to offer. It reports 0 levels and
    // logs that they will build their own instead of failing.
    engine::nav::clearBuildCache();
    std::filesystem::remove(file);

    engine::LogCapture log;
    EXPECT_EQ(LevelBuilder::LoadNavigationBake(file), 0);
    EXPECT_TRUE(log.contains("every level builds its own"));
    // This folder is one step too deep to be the root of the assets. The bake returns false and
    // must not leave a file behind that a later load would pick up.
    EXPECT_FALSE(LevelBuilder::BakeNavigation(Assets / "levels", file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(LevelBuilderTest, APropTheCatalogueLacksIsLeftOutWithAnError) {
    // The prop is added to the data directly because LevelData::Parse already drops unknown types.
    // This way the builder's own check is reached; the three good props are still built.
    LevelData handMade = flat;
    handMade.props.push_back({"piano", {0, 0}, 0});
    engine::LogCapture log;
    const Level& level = *LevelBuilder::Build(handMade, catalogue).getComponent<Level>();
    EXPECT_EQ(level.LevelPropTransforms().size(), 3u);
    EXPECT_TRUE(log.contains("prop type \"piano\" is not in the prop catalogue"));
}

}  // namespace
}  // namespace hideaway
