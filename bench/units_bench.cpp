// Costs of the characters during a round: the punch's hit-box query, a whole punch, the bot hunter's weighing
// of props, and animator parameters, with the heap traffic of each.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/levels/LevelPropInfo.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/CharacterTemplates.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"

namespace {

using namespace hideaway;

PropDefinition Crate() {
    PropDefinition crate;
    crate.type = "crate";
    crate.name = "Crate";
    crate.size = glm::vec3(0.5f);
    crate.colors = {glm::vec3(0.6f, 0.4f, 0.2f)};
    crate.areaTypes = {AreaType::Kitchen};
    return crate;
}

// A floor, a hunter at the origin facing +Z and `props` props scattered over 10 x 10 m, a few in reach.
struct World {
    // Runs after the `engine` member has been constructed, which the objects made here depend on.
    explicit World(int props) {
        engine::Debug::setStderrEnabled(false);
        // A fixed seed scatters the props the same way in each run, so timings of two builds
        // compare the same layout.
        engine::Random::initState(3);
        ActivePropsCounter::Init();
        // The top of the floor is at y = 0 and its edges are 20 from the origin, so the farthest
        // props, at z = 12, still stand on it.
        engine.createObject("Floor")
            .addComponent<engine::BoxCollider>(glm::vec3(40, 1, 40))
            .setCenter({0, -0.5f, 0});
        hunter = engine.instantiate(CharacterTemplates::MakeHunterPrefab(CharacterSkin{"BOY", {}, "cap"}))
                     .getComponent<Hunter>();
        const engine::Prefab prefab = CharacterTemplates::MakePropPrefab(Crate());
        for (int i = 0; i < props; ++i) {
            engine::GameObject& object = engine.instantiate(prefab);
            // The first three props stand in a row at x = -0.4, 0 and 0.4, one unit in front of
            // the hunter. The others land between x = -5 and 5 and z = 2 and 12, so a larger count
            // adds mostly distant props.
            const glm::vec3 position = i < 3 ? glm::vec3(-0.4f + 0.4f * static_cast<float>(i), 0.0f, 1.0f)
                                             : glm::vec3(engine::Random::range(-5.0f, 5.0f), 0.0f,
                                                         engine::Random::range(2.0f, 12.0f));
            object.transform().setPosition(position);
            Prop* prop = object.getComponent<Prop>();
            // Every other prop is static, starting with the first, so both kinds take part.
            prop->SetIsStatic(i % 2 == 0);
            all.push_back(prop);
        }
        // The props were moved after they were instantiated, so physics is brought up to date
        // before the first ticks and queries.
        engine::Physics::syncTransforms();
        engine.tickFrames(2, 0.02f);
    }
    // The body of a destructor runs before the members are destroyed, so the counter goes while
    // the engine and its props still exist. It pairs with the Init in the constructor, as each
    // benchmark run builds its own world.
    ~World() { ActivePropsCounter::DestroyForTests(); }

    engine::Engine engine;
    // This pointer and those in `all` refer to components of objects in `engine`; they own nothing
    // and must not be used after it is gone.
    Hunter* hunter = nullptr;
    std::vector<Prop*> all;
};

void BM_HitZoneQuery(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    const long long before = bench::allocationCount();
    // The world is not ticked between queries, so each one sees the same layout. Passing the size
    // on keeps the call from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(world.hunter->GetCollidersInHitZone().size());
    state.counters["allocs_per_query"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitZoneQuery)->Arg(6)->Arg(24)->Arg(96);

// A hunter punching a level prop that never dies, swing and cooldown, frame by frame.
void BM_PunchCycle(benchmark::State& state) {
    // With no props in the world, the chair is the one target put in front of the hunter.
    World world(0);
    engine::GameObject& chair = world.engine.createObject("Chair");
    chair.setLayer(engine::Layers::Prop);
    chair.transform().setPosition({0, 0, 1});
    // The cube is 0.5 high and centred at 0.25, so it stands on the floor, from y = 0 to 0.5.
    chair.addComponent<engine::BoxCollider>(glm::vec3(0.5f)).setCenter({0, 0.25f, 0});
    chair.addComponent<LevelPropInfo>().isThrowable = false;
    CharacterTemplates::MakeLevelPropUnit(chair);
    // A swing of 0.2 s and a delay of 0.1 s make about fifteen ticks of 0.02 s per iteration. The
    // time reported is therefore that of the whole engine over a punch, not of the Punch call
    // alone.
    world.hunter->punchParameters.punchDuration = 0.2f;
    world.hunter->punchParameters.punchDelay = 0.1f;
    engine::Physics::syncTransforms();

    const long long before = bench::allocationCount();
    for (auto _ : state) {
        // The loop below waits for both swing and delay to end, so the next Punch finds the hunter
        // idle.
        world.hunter->Punch();
        while (world.hunter->IsPunching() || world.hunter->IsDelaying()) world.engine.tick(0.02f);
    }
    state.counters["allocs_per_punch"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PunchCycle);

// What the bot hunter does per decision: weigh every prop in its search sphere.
void BM_PropWeights(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        float total = 0.0f;
        for (const Prop* prop : world.all) total += prop->GetMyWeight();
        benchmark::DoNotOptimize(total);
    }
    // Counts single props, so the report gives props weighed per second: 1000 iterations over 96
    // props are 96000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PropWeights)->Arg(6)->Arg(96);

void BM_AnimatorParameters(benchmark::State& state) {
    engine::Engine engine;
    engine::Animator& animator = engine.createObject("Model").addComponent<engine::Animator>();
    // Each parameter used below is written once here, so the animator has already added it and its
    // storage does not grow during the count.
    animator.setFloat(AnimatorParameters::VelocityX, 0.0f);
    animator.setFloat(AnimatorParameters::VelocityY, 0.0f);
    animator.setBool(AnimatorParameters::Jumping, false);
    animator.setTrigger(AnimatorParameters::Punch);
    const long long before = bench::allocationCount();
    float v = 0.0f;
    for (auto _ : state) {
        animator.setFloat(AnimatorParameters::VelocityY, v += 0.01f);
        animator.setBool(AnimatorParameters::Jumping, v > 1.0f);
        benchmark::DoNotOptimize(animator.getFloat(AnimatorParameters::VelocityX));
        // The trigger was set once, before the loop: the first iteration consumes it, and the
        // later ones time the path where it is found but not set.
        benchmark::DoNotOptimize(animator.consumeTrigger(AnimatorParameters::Punch));
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimatorParameters);

}  // namespace

BENCHMARK_MAIN();
