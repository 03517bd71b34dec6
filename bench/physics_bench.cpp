// Cost of one physics step in a furnished room with 60 dynamic props, half of them steered like hiding props
// and the rest resting and now and then punched; plus the queries the bots make. Allocations per step are
// counted at the C allocator, with Bullet on its default pool, as the game runs it.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

// Fifty steps make one simulated second, so counts of steps elsewhere convert to time: 25 steps
// are half a second.
constexpr float kStep = 0.02f;
// The grid in buildProps is laid out for exactly this many, ten columns by six rows. With 70, the
// seventh row would land at z = -4.2 + 8.4 * 6 / 5 = 5.88, outside the north wall.
constexpr int kProps = 60;

// Steering record of one prop. The body belongs to its object in the engine, and of the centre
// only x and z are used.
struct Mover {
    Rigidbody* body;
    glm::vec3 centre;
    float radius;
    float phase;
};

// A 12 x 10 m room with walls, furniture and area volumes, and the props inside it.
class Room {
public:
    // The props must be in place before the first step, because step() takes a remainder by the
    // number of resting ones.
    Room() {
        Debug::setStderrEnabled(false);
        buildShell();
        buildFurniture();
        buildAreas();
        buildProps();
        // Two simulated seconds, with the usual steering and four punches (steps 25, 50, 75 and
        // 100). It runs before the benchmarks read their allocation baseline.
        for (int i = 0; i < 100; ++i) step();  // let everything settle
    }

    void step() {
        ++steps_;
        const float t = static_cast<float>(steps_) * kStep;
        for (const Mover& m : movers_) {
            // Dividing by the radius keeps the speed along the arc the same for each prop: at
            // radius 0.5 the angle grows by 4 rad/s, which is 0.04 m a step.
            const float a = m.phase + t * 2.0f / m.radius;  // 2 m/s around a circle
            // The present height goes back into the target, so steering sets only x and z.
            const glm::vec3 at = m.body->position();
            m.body->movePosition(
                {m.centre.x + m.radius * std::cos(a), at.y, m.centre.z + m.radius * std::sin(a)});
        }
        if (steps_ % 25 == 0) {
            // Step 25 picks index 1, step 50 index 2, and so on. With 30 resting props the cycle
            // wraps to index 0 at step 750, so a given prop is punched once in 15 simulated
            // seconds.
            Rigidbody* target = resting_[static_cast<size_t>(steps_ / 25) % resting_.size()];
            target->addForce({2.0f, 1.0f, 0.5f}, ForceMode::Impulse);
        }
        // Last, so that this step already acts on the targets and the punch set above.
        world().fixedStep(kStep);
    }

    PhysicsWorld& world() { return engine_.activeScene().module<PhysicsWorld>(); }

private:
    // Adds a collider and no Rigidbody. The size is the full extent and the yaw is in degrees; the
    // collider is returned so that a caller can make it a trigger.
    BoxCollider& box(const char* name, glm::vec3 centre, glm::vec3 size, int layer, float yaw = 0.0f) {
        GameObject& go = engine_.createObject(name);
        go.setLayer(layer);
        go.transform().setPosition(centre);
        go.transform().setRotation(eulerToQuat({0.0f, yaw, 0.0f}));
        return go.addComponent<BoxCollider>(size);
    }

    void buildShell() {
        // The top face is at y = 0, the level that furniture heights are measured from.
        box("Floor", {0.0f, -0.1f, 0.0f}, {12.4f, 0.2f, 10.4f}, Layers::Floor);
        box("Wall N", {0.0f, 1.3f, 5.1f}, {12.4f, 2.6f, 0.2f}, Layers::Wall);
        box("Wall S", {0.0f, 1.3f, -5.1f}, {12.4f, 2.6f, 0.2f}, Layers::Wall);
        box("Wall E", {6.1f, 1.3f, 0.0f}, {0.2f, 2.6f, 10.4f}, Layers::Wall);
        box("Wall W", {-6.1f, 1.3f, 0.0f}, {0.2f, 2.6f, 10.4f}, Layers::Wall);
        // Spans z from -1 to 5, so it meets the north wall and leaves the southern 4 m open
        // between the two halves.
        box("Partition", {0.0f, 1.3f, 2.0f}, {0.2f, 2.6f, 6.0f}, Layers::Wall);
    }

    void buildFurniture() {
        // Tables with legs, sofas, shelves, beds, a kitchen counter: about the clutter of a level room.
        const glm::vec3 tables[] = {{-3.5f, 0.0f, 3.0f}, {3.0f, 0.0f, -3.0f}, {3.5f, 0.0f, 3.2f}};
        for (const glm::vec3& t : tables) {
            box("Table top", t + glm::vec3(0.0f, 0.75f, 0.0f), {1.6f, 0.08f, 0.9f}, Layers::Interior);
            for (float x : {-0.7f, 0.7f}) {
                for (float z : {-0.35f, 0.35f}) {
                    // Legs reach from 0 to 0.72 m and the top starts at 0.71, so the two overlap
                    // slightly and leave no gap.
                    box("Table leg", t + glm::vec3(x, 0.36f, z), {0.08f, 0.72f, 0.08f}, Layers::Interior);
                }
            }
        }
        box("Sofa", {-4.5f, 0.4f, -3.8f}, {2.2f, 0.8f, 0.9f}, Layers::Interior);
        box("Sofa back", {-4.5f, 0.9f, -4.3f}, {2.2f, 0.6f, 0.2f}, Layers::Interior);
        box("Bed", {4.3f, 0.3f, 0.5f}, {2.0f, 0.6f, 1.6f}, Layers::Interior, 90.0f);
        box("Shelf", {-5.7f, 1.0f, 0.0f}, {0.4f, 2.0f, 1.8f}, Layers::Interior);
        box("Counter", {-2.0f, 0.45f, 4.6f}, {3.0f, 0.9f, 0.6f}, Layers::Interior);
        box("Wardrobe", {5.6f, 1.1f, -3.5f}, {0.7f, 2.2f, 1.4f}, Layers::Interior);
        box("Armchair", {-1.5f, 0.35f, -3.5f}, {0.9f, 0.7f, 0.9f}, Layers::Interior, 30.0f);
        box("Cabinet", {1.2f, 0.4f, 4.6f}, {1.0f, 0.8f, 0.5f}, Layers::Interior);
    }

    void buildAreas() {
        for (const glm::vec3& centre : {glm::vec3(-3.0f, 1.0f, 2.5f), glm::vec3(3.0f, 1.0f, 2.5f),
                                        glm::vec3(-3.0f, 1.0f, -2.5f), glm::vec3(3.0f, 1.0f, -2.5f)}) {
            // Each volume covers 0.1 to 5.9 m in x and 0.1 to 4.9 m in z of its quarter, so
            // neighbours stay 0.2 m apart.
            box("Area", centre, {5.8f, 2.0f, 4.8f}, Layers::Trigger).setIsTrigger(true);
        }
    }

    void buildProps() {
        // A fixed seed gives each Room of a build the same props. One more draw anywhere in the
        // loop shifts all the later ones, and timings stop being comparable.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kProps; ++i) {
            // For example, i = 37 is column 7, row 3: x = 2.78, z = 0.84.
            const float x = -5.0f + 10.0f * static_cast<float>(i % 10) / 9.0f;
            const float z = -4.2f + 8.4f * static_cast<float>(i / 10) / 5.0f;
            GameObject& go = engine_.createObject("Prop");
            go.setLayer(Layers::Prop);
            go.transform().setPosition({x, 1.5f + unit(random), z});
            // Shape goes by thirds and steering by parity, so the steered and the resting halves
            // each get ten of each shape.
            switch (i % 3) {
                case 0:
                    go.addComponent<BoxCollider>(glm::vec3(
                        0.3f + 0.4f * unit(random), 0.3f + 0.4f * unit(random), 0.3f + 0.4f * unit(random)));
                    break;
                case 1:  // a bottle, bin or lamp: tall and round-ish
                    go.addComponent<BoxCollider>(glm::vec3(0.3f, 0.8f + 0.3f * unit(random), 0.3f));
                    break;
                default:
                    go.addComponent<SphereCollider>(0.2f + 0.15f * unit(random));
                    break;
            }
            Rigidbody& body = go.addComponent<Rigidbody>();
            if (i % 2 == 0) {
                body.setConstraints(FreezeRotation);
                // The grid point is the circle's centre, so a steered prop starts one radius away
                // from its path.
                movers_.push_back({&body, {x, 0.0f, z}, 0.4f + 0.4f * unit(random), 6.28f * unit(random)});
                if (i % 10 == 0) {
                    // A child of the prop's transform, with a collider but no Rigidbody of its
                    // own.
                    GameObject& alarm = engine_.createObject("Jump alarm", &go.transform());
                    alarm.setLayer(Layers::Trigger);
                    alarm.addComponent<SphereCollider>(1.5f).setIsTrigger(true);
                }
            } else {
                resting_.push_back(&body);
            }
        }
    }

    // Declared before the vectors, so it is destroyed after them; their raw pointers refer to
    // bodies it holds.
    Engine engine_;
    std::vector<Mover> movers_;
    std::vector<Rigidbody*> resting_;
    int steps_ = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    Room room;
    // Read after the Room is built and settled, so only the timed steps count.
    const long long before = bench::allocationCount();
    for (auto _ : state) room.step();
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["bodies"] = room.world().bodyCount();
    state.SetLabel("60 props, 30 steered, 4 areas, 3 alarms");
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Room room;
    RaycastHit hit;
    int i = 0;
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        // 64 directions about 5.6 degrees apart make nearly a full turn, then repeat. The room is
        // not stepped meanwhile, so each round meets the same scene.
        const float a = static_cast<float>(i++ % 64) * 0.098f;
        benchmark::DoNotOptimize(room.world().raycast({0.0f, 1.0f, -1.0f}, {std::cos(a), -0.05f, std::sin(a)},
                                                      hit, Physics::kInfinity,
                                                      LayerMask::getMask({"Wall", "Prop"})));
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast);

void BM_OverlapSphere(benchmark::State& state) {
    Room room;
    std::vector<Collider*> found;
    // Reserved before the baseline and reused, so the vector's first growth is not charged to the
    // queries.
    found.reserve(64);
    const LayerMask mask = LayerMask::getMask({"Prop", "Interior"});
    int i = 0;
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        // The centre moves through nine positions, x = -4 to 4 in 1 m steps, so that queries meet
        // both crowded and emptier spots.
        const float x = -4.0f + static_cast<float>(i++ % 9);
        benchmark::DoNotOptimize(room.world().overlapSphere({x, 0.5f, 0.0f}, 2.0f, found, mask));
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere);

}  // namespace

BENCHMARK_MAIN();
