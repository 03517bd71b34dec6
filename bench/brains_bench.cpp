// Frame cost of the bot brains in a small room: a bot hunter searching among props around the player's prop,
// and bot props hiding. Allocations per frame count every operator new of the frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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
#include "game/stages/HideStageBot.h"
#include "game/stages/SeekStageBot.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/CharacterCatalogue.h"
#include "game/units/CharacterTemplates.h"
#include "game/units/input/HunterInputAI.h"
#include "game/units/input/PropInputAI.h"

namespace {

using namespace hideaway;

// Times one frame of bot thinking, and counts its heap allocations, by ticking a whole engine at a
// fixed step of 1/60 s. Each benchmark creates the engine first, then the room with its shared
// managers and navigation mesh, then the characters and their AI input. A stage-start event sets
// the bots going, and 600 unmeasured frames follow before the allocation count is read, so setup
// costs stay out of the result. The timed loop then ticks the same scene, and its counters are
// divided by the frames it ran.
constexpr float Frame = 1.0f / 60.0f;
constexpr float RoomSize = 24.0f;

// A square room with its navigation mesh and four areas, one per quarter.
struct Room {
    // Brings up the static managers that the destructor takes down again, then the floor, the
    // level and last the navigation mesh. The fixed seed starts every run from the same random
    // sequence.
    explicit Room(engine::Engine& engine) {
        engine::Debug::setStderrEnabled(false);
        engine::Random::initState(7);
        TimeManager::Init();
        ActivePropsCounter::Init();
        CharacterTemplates::SetUpLayerCollisions();
        engine::GameObject& floor = engine.createObject("Floor");
        floor.setLayer(engine::Layers::Floor);
        // The centre lies half a unit below zero, so a floor one unit thick has its top at y = 0,
        // where the props are placed.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>(glm::vec3(RoomSize, 1, RoomSize));

        engine::GameObject& root = engine.createObject("Level");
        Level::Setup setup;
        const AreaType kinds[] = {AreaType::Kitchen, AreaType::Bedroom, AreaType::Hall, AreaType::Toilet};
        for (int i = 0; i < 4; ++i) {
            // Lowest corner of the quarter's 9 x 9 square: i = 0 gives (-10, -10), i = 1 gives (1,
            // -10), i = 2 gives (-10, 1) and i = 3 gives (1, 1). The areas therefore leave a strip
            // 2 wide between them and along the outer edges of the room.
            const glm::vec3 c{(i % 2 == 0 ? -10.0f : 1.0f), 0.0f, (i < 2 ? -10.0f : 1.0f)};
            engine::GameObject& area = engine.createObject("Area", &root.transform());
            setup.polyLocations.emplace_back(&area.addComponent<PolygonLocation>(
                std::vector<glm::vec3>{c, c + glm::vec3(9, 0, 0), c + glm::vec3(9, 0, 9),
                                       c + glm::vec3(0, 0, 9)},
                kinds[i]));
        }
        setup.balance.SetField("propSpeed", 4.0f);
        root.addComponent<Level>(std::move(setup));
        auto& surface = root.addComponent<engine::NavMeshSurface>();
        engine::NavMeshBuildSource source;
        // The slab is 0.1 thick and centred 0.05 below zero, so its top also comes to y = 0. It
        // has to be added before build().
        source.transform = glm::translate(glm::mat4(1.0f), {0, -0.05f, 0});
        source.size = {RoomSize, 0.1f, RoomSize};
        surface.addSource(source);
        surface.build();
    }
    // Runs before the engine is destroyed, because the benchmarks declare the room after the
    // engine. The static player prop is cleared here so that it doesn't point into an engine that
    // is gone.
    ~Room() {
        Prop::SetPlayerProp(nullptr);
        TimeManager::DestroyForTests();
        ActivePropsCounter::DestroyForTests();
    }

    // Returns a reference to a component of the new object, valid only as long as that object
    // lives. The prop starts as not static; the hunter benchmark switches that back on for its own
    // props.
    static Prop& MakeProp(engine::Engine& engine, const glm::vec3& position, AreaType kind) {
        PropDefinition definition;
        definition.type = definition.name = "Crate";
        definition.size = glm::vec3(0.5f);
        definition.areaTypes = {kind};
        engine::GameObject& go = engine.instantiate(CharacterTemplates::MakePropPrefab(definition));
        go.transform().setPosition(position);
        Prop& prop = *go.getComponent<Prop>();
        prop.SetIsStatic(false);
        return prop;
    }
};

// The bot hunter's seek with `props` level props on a ring around the player's prop. Level props survive
// their punches and the player's prop is made one too, so the round never ends: once every prop is marked
// the hunter keeps going for the player's prop, one decision per swing, as in a long seek.
void BM_HunterSeekFrame(benchmark::State& state) {
    engine::Engine engine;
    Room room(engine);
    Prop& player = Room::MakeProp(engine, {0, 0, 0}, AreaType::Any);
    player.SetIsStatic(true);
    Prop::SetPlayerProp(&player);
    const int props = static_cast<int>(state.range(0));
    for (int i = 0; i < props; ++i) {
        // Spreads the props evenly over a full turn at radius 3: with 5 props they stand 72
        // degrees apart.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(props);
        Room::MakeProp(engine, {3.0f * std::cos(angle), 0, 3.0f * std::sin(angle)}, AreaType::Kitchen)
            .SetIsStatic(true);
    }
    const CharacterSkin skin = CharacterCatalogue::Fallback().Skins().front();
    Hunter& hunter = *engine.instantiate(CharacterTemplates::MakeHunterPrefab(skin)).getComponent<Hunter>();
    hunter.transform().setPosition({-9, 0, -9});
    hunter.SetInputMethod(std::make_unique<HunterInputAI>(&hunter));
    SeekStageBot::EventStageStart.raise();
    // Ten simulated seconds pass before the count below is read, so allocations made while the
    // search gets going are left out.
    engine.tickFrames(600, Frame);

    const long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.tick(Frame);
        ++frames;
    }
    const HunterInputAI* brain = hunter.CurrentInputMethodAs<HunterInputAI>();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    // Reports 0 when the hunter's current input isn't a HunterInputAI and the lookup gives null.
    state.counters["targets_chosen"] = brain ? brain->PropsChosen() : 0;
    state.counters["props"] = props;
}
BENCHMARK(BM_HunterSeekFrame)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

// `props` bot props hiding through a bots' hide stage (5 s), started again as soon as every one has stopped.
void BM_PropsHideFrame(benchmark::State& state) {
    engine::Engine engine;
    Room room(engine);
    const int props = static_cast<int>(state.range(0));
    std::vector<PropInputAI*> brains;
    const AreaType kinds[] = {AreaType::Kitchen, AreaType::Bedroom, AreaType::Hall, AreaType::Toilet};
    for (int i = 0; i < props; ++i) {
        // Fills rows of five, one unit apart: x runs from -2 to 2, and 20 props take four rows
        // from z = -2 to z = 1. The area types repeat every four props, so the fifth is Kitchen
        // again.
        Prop& prop = Room::MakeProp(
            engine, {static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i / 5) - 2.0f}, kinds[i % 4]);
        prop.SetInputMethod(std::make_unique<PropInputAI>(&prop, prop.AreaTypes()));
        // Only a plain pointer is kept, as the prop was handed the brain itself. It holds only
        // while the prop keeps this input method.
        brains.push_back(prop.CurrentInputMethodAs<PropInputAI>());
    }
    // Raises the stage start only if no brain is still hiding, and tells the caller whether it
    // did.
    auto restartWhenAllStopped = [&] {
        for (const PropInputAI* brain : brains)
            if (brain->IsHiding()) return false;
        HideStageBot::EventStageStart.raise();
        return true;
    };
    // Starts the first stage. The result is dropped, so hide_stages counts only the restarts made
    // in the timed loop.
    restartWhenAllStopped();
    engine.tickFrames(600, Frame);

    const long long before = bench::allocationCount();
    long long frames = 0;
    int stages = 0;
    for (auto _ : state) {
        engine.tick(Frame);
        ++frames;
        // Looks every 30 frames, half a simulated second, so props that have all stopped may idle
        // up to 29 frames before the next stage. The check and the restart are part of the
        // measured time.
        if (frames % 30 == 0 && restartWhenAllStopped()) ++stages;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["hide_stages"] = stages;
    state.counters["props"] = props;
}
BENCHMARK(BM_PropsHideFrame)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
