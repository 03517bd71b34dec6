/*
 * Builds the scene shared by the bot brain tests: a floor with a navigation mesh, a level of
 * square areas, props and a hunter. The constructor starts the time manager and the prop counter
 * and sets the layer collisions before any character is made. MakeLevel then creates the areas,
 * the level and the mesh in one go, so tests call it before they add characters and let Frames run
 * the game in steps of 1/60 s.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/common/TimeManager.h"
#include "game/levels/Level.h"
#include "game/levels/PolygonLocation.h"
#include "game/levels/PropCatalogue.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/CharacterCatalogue.h"
#include "game/units/CharacterTemplates.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"

namespace hideaway::testing {

// A small world for the bot brains: a 30 x 30 m floor (top at y = 0) with its navigation mesh, a level whose
// areas are squares, props from the prop template and a hunter from the hunter template.
class BrainWorld : public ::testing::Test {
public:
    // The square runs from the corner towards larger x and z. A corner of (-10, 0, -10) with size
    // 20 covers -10 to 10 on both axes, centred on the origin.
    struct Area {
        glm::vec3 corner;  // the square's smallest x and z
        float size;
        AreaType type;
    };

protected:
    BrainWorld() {
        // A setting of the whole process and not of this world, so the destructor has to turn it
        // back on for the tests that follow.
        engine::Debug::setStderrEnabled(false);
        engine::Random::initState(1234);
        TimeManager::Init();
        ActivePropsCounter::Init();
        CharacterTemplates::SetUpLayerCollisions();
        engine::GameObject& floor = engine.createObject("Floor");
        floor.setLayer(engine::Layers::Floor);
        // The box is 1 m high, so half of that below zero brings its top to y = 0.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>(glm::vec3(FloorSize, 1, FloorSize));
    }
    ~BrainWorld() override { engine::Debug::setStderrEnabled(true); }

    // Balance fields by name on top of the defaults.
    static LevelBalance Balance(std::initializer_list<std::pair<const char*, float>> fields) {
        LevelBalance balance;
        // A refused name fails the test and is printed, but the remaining fields are still set.
        for (const auto& [name, value] : fields) EXPECT_TRUE(balance.SetField(name, value)) << name;
        return balance;
    }

    Level& MakeLevel(const LevelBalance& balance, const std::vector<Area>& areas) {
        engine::GameObject& root = engine.createObject("Level");
        Level::Setup setup;
        for (const Area& a : areas) {
            engine::GameObject& child = engine.createObject("Area", &root.transform());
            const glm::vec3 c = a.corner;
            // The corners go round the square in order. Swapping two neighbours would make the
            // outline cross itself.
            std::vector<glm::vec3> square{c, c + glm::vec3(a.size, 0, 0), c + glm::vec3(a.size, 0, a.size),
                                          c + glm::vec3(0, 0, a.size)};
            // The setup keeps references to the area components, so the areas are created, as
            // children of the root, before the level that receives them.
            setup.polyLocations.emplace_back(&child.addComponent<PolygonLocation>(std::move(square), a.type));
        }
        setup.balance = balance;
        Level& level = root.addComponent<Level>(std::move(setup));
        auto& surface = root.addComponent<engine::NavMeshSurface>();
        engine::NavMeshBuildSource floorSource;
        // A slab 0.1 thick centred at y = -0.05 has its top at y = 0, level with the floor's
        // collider, so agents on the mesh stand on the floor.
        floorSource.transform = glm::translate(glm::mat4(1.0f), {0, -0.05f, 0});
        floorSource.size = {FloorSize, 0.1f, FloorSize};
        surface.addSource(floorSource);
        // The mesh is built once, here, from the floor slab added above, before the test has
        // placed any prop or hunter.
        EXPECT_TRUE(surface.build());
        return level;
    }

    Prop& MakeProp(const std::string& name, const glm::vec3& position, std::vector<AreaType> areaTypes = {}) {
        PropDefinition definition;
        definition.type = name;
        definition.name = name;
        definition.size = glm::vec3(0.5f);
        definition.areaTypes = std::move(areaTypes);
        engine::GameObject& go = engine.instantiate(CharacterTemplates::MakePropPrefab(definition));
        go.transform().setPosition(position);
        return *go.getComponent<Prop>();
    }

    // A participant prop of the player, as the spawner makes it.
    Prop& MakePlayerProp(const glm::vec3& position) {
        Prop& prop = MakeProp("Player Prop", position);
        prop.SetIsStatic(false);
        prop.SetIsPlayer(true);
        // Held in a static, so it is shared by the whole program and not owned by this world.
        Prop::SetPlayerProp(&prop);
        // Only props made here are counted. MakeProp alone leaves the counter as it is, so plain
        // props do not add to the number of participants.
        ActivePropsCounter::Instance()->AddProp();
        return prop;
    }

    Hunter& MakeHunter(const glm::vec3& position, const glm::vec3& facing = {0, 0, 1}) {
        // Takes the first skin of the fallback catalogue, which must therefore hold at least one.
        const CharacterSkin skin = CharacterCatalogue::Fallback().Skins().front();
        engine::GameObject& go = engine.instantiate(CharacterTemplates::MakeHunterPrefab(skin));
        go.transform().setPosition(position);
        // Here facing is a direction and not a point, so it is added to the position to get the
        // point to look at. It must not be zero, or there is nothing to turn towards.
        go.transform().lookAt(position + facing);
        return *go.getComponent<Hunter>();
    }

    void Frames(int count) { engine.tickFrames(count, Frame); }

    static constexpr float FloorSize = 30.0f;
    static constexpr float Frame = 1.0f / 60.0f;

    engine::Engine engine;
};

}  // namespace hideaway::testing
