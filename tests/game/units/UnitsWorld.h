/*
 * Builds a headless scene for tests of the game's characters. The constructor prepares the shared
 * parts, namely the random seed, the prop counter, the floor and the layer collisions, and the
 * Make functions then add a level, props, hunters, dummies and walls on request. Characters are
 * instantiated from the prefabs that CharacterTemplates makes. Props, hunters and walls are placed
 * after creation, so a transform sync follows. Tests then move time on with frames or seconds,
 * both in steps of 0.02 s.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/levels/Level.h"
#include "game/levels/PropCatalogue.h"
#include "game/pools/PropsPool.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/CharacterTemplates.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"

namespace hideaway::testing {

// A small headless world for the characters: a floor with its top at y = 0, a level holding the balance
// values a test asks for, and characters made from the real templates. Frames are one physics step long.
class UnitsWorld : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    UnitsWorld() {
        // The fixed seed gives each test the same random sequence, so a result repeats from run to
        // run.
        engine::Random::initState(7);
        ActivePropsCounter::Init();
        auto& floor =
            engine.createObject("Floor").addComponent<engine::BoxCollider>(glm::vec3(60.0f, 1.0f, 60.0f));
        floor.gameObject().setLayer(engine::Layers::Floor);
        // The box is 1 m high and centred at y = -0.5, so it spans -1 to 0 while the object itself
        // stays at the origin.
        floor.setCenter({0.0f, -0.5f, 0.0f});
        CharacterTemplates::SetUpLayerCollisions();
    }

    Level& MakeLevel(std::initializer_list<std::pair<std::string_view, float>> fields = {}) {
        Level::Setup setup;
        // A field that SetField refuses fails the test and prints its name, but the level is still
        // made, as EXPECT is not fatal.
        for (const auto& [name, value] : fields) EXPECT_TRUE(setup.balance.SetField(name, value)) << name;
        return engine.createObject("Level").addComponent<Level>(std::move(setup));
    }

    static PropDefinition Crate(std::vector<AreaType> areas = {AreaType::Any}, bool throwable = true) {
        PropDefinition crate;
        crate.type = "crate";
        crate.name = "Crate";
        crate.size = glm::vec3(0.5f);
        crate.colors = {glm::vec3(0.6f, 0.4f, 0.2f)};
        crate.areaTypes = std::move(areas);
        crate.isThrowable = throwable;
        return crate;
    }

    // A participant prop, as the spawner leaves it: counted, not static.
    Prop& MakeParticipant(const glm::vec3& position, const PropDefinition& definition = Crate()) {
        Prop& prop = MakeProp(position, definition);
        prop.SetIsStatic(false);
        ActivePropsCounter::Instance()->AddProp();
        return prop;
    }

    Prop& MakeProp(const glm::vec3& position, const PropDefinition& definition = Crate()) {
        engine::GameObject& object = engine.instantiate(CharacterTemplates::MakePropPrefab(definition));
        object.transform().setPosition(position);
        // Without the sync, a physics query made before the next tick could still find the prop
        // where it was instantiated.
        engine::Physics::syncTransforms();
        return *object.getComponent<Prop>();
    }

    Hunter& MakeHunter(const glm::vec3& position, float yawDegrees = 0.0f,
                       const HunterPunchParameters& punch = {}) {
        engine::GameObject& object =
            engine.instantiate(CharacterTemplates::MakeHunterPrefab(CharacterSkin{"BOY", {}, "cap"}, punch));
        object.transform().setPositionAndRotation(position, engine::eulerToQuat({0.0f, yawDegrees, 0.0f}));
        engine::Physics::syncTransforms();
        return *object.getComponent<Hunter>();
    }

    Dummy& MakeDummy(const std::string& skin = "BOY") {
        return *engine.instantiate(CharacterTemplates::MakeDummyPrefab(CharacterSkin{skin, {}, "cap"}))
                    .getComponent<Dummy>();
    }

    engine::GameObject& MakeWall(const glm::vec3& center, const glm::vec3& size) {
        engine::GameObject& wall = engine.createObject("Wall");
        wall.setLayer(engine::Layers::Wall);
        wall.transform().setPosition(center);
        wall.addComponent<engine::BoxCollider>(size);
        engine::Physics::syncTransforms();
        return wall;
    }

    void frames(int count) { engine.tickFrames(count, Step); }
    // Whole frames until at least `s` seconds of game time have passed.
    void seconds(float s) {
        // The small slack absorbs rounding. For 0.1 s, five steps of 0.02 are enough, but their
        // sum may end a hair below 0.1, and without the slack a sixth frame would run.
        const double end = engine::Time::time() + s - 1e-4;
        while (engine::Time::time() < end) engine.tick(Step);
    }

    // As a member it exists before the constructor's body runs, which is why that body can already
    // create the floor.
    engine::Engine engine;
};

}  // namespace hideaway::testing
