// Whole rounds played headless by the autoplay: how much game time a wall second buys, how a frame's cost
// grows with the number of characters, and the heap traffic of steady hide and seek frames.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/InstructionCount.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/loading/GameScene.h"
#include "game/loading/RoundReporter.h"
#include "game/progression/TailsGameplayController.h"
#include "game/screens/StartScreen.h"
#include "game/stages/GameStagesController.h"
#include "game/units/Prop.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

fs::path SourceAssets() {
    return fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
}

// A folder of its own for each use in each process (parallel runs and consecutive cases share none), removed
// with everything in it when the case ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& what) {
        static int made = 0;
        path = fs::temp_directory_path() /
               ("hideaway-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + "-" + what);
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    fs::path path;
};

// An open hall with a circle big enough for `characters` and hiding areas round it, in a folder that lives
// as long as the case.
struct BenchHall {
    explicit BenchHall(int characters);
    TempFolder folder{"hall"};
};

BenchHall::BenchHall(int characters) {
    const fs::path& dir = folder.path;
    fs::create_directories(dir / "levels");
    for (const char* file : {"props.json", "characters.json", "names.txt"}) {
        fs::copy_file(SourceAssets() / file, dir / file, fs::copy_options::overwrite_existing);
    }
    const float radius = std::max(2.5f, static_cast<float>(characters) * 0.9f / 6.2831853f);
    const float half = radius + 12.0f;
    nlohmann::json level = {
        {"id", "bench"},
        {"name", "Bench Hall"},
        {"mode", "hideAndSeek"},
        {"bounds", {{"min", {-half, -half}}, {"max", {half, half}}}},
        {"floors", {{{"center", {0, 0}}, {"size", {2 * half, 2 * half}}, {"color", "#DDDDDD"}}}},
        {"walls", nlohmann::json::array()},
        {"interiors", nlohmann::json::array()},
        {"props", nlohmann::json::array()},
        {"areas", nlohmann::json::array()},
        {"spawner",
         {{"center", {0, 0}}, {"radius", radius}, {"amountOfCharacters", characters}, {"roulette", {0, 0}}}},
        {"chestPlaces", nlohmann::json::array()},
        {"balance", {{"hunterSpeed", 5.0}, {"propSpeed", 4.5}, {"hunterAngleSpeed", 400.0}}},
    };
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i) {
        level["walls"].push_back({{"from", {corners[i][0], corners[i][1]}},
                                  {"to", {corners[(i + 1) % 4][0], corners[(i + 1) % 4][1]}},
                                  {"height", 2.6},
                                  {"thickness", 0.2}});
    }
    const char* kinds[4] = {"Zone_A", "Zone_B", "Zone_C", "Hall"};
    const float inner = radius + 2.0f;
    const float outer = half - 1.0f;
    const float quads[4][4] = {{-outer, -outer, outer, -inner},
                               {-outer, inner, outer, outer},
                               {-outer, -inner + 0.1f, -inner, inner - 0.1f},
                               {inner, -inner + 0.1f, outer, inner - 0.1f}};
    for (int i = 0; i < 4; ++i) {
        const auto& q = quads[i];
        level["areas"].push_back(
            {{"type", kinds[i]}, {"points", {{q[0], q[1]}, {q[2], q[1]}, {q[2], q[3]}, {q[0], q[3]}}}});
    }
    const char* props[4] = {"chair", "pot_plant", "bin", "cardboard_box"};
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / 24.0f;
        const float r = (inner + outer) * 0.5f;
        level["props"].push_back({{"type", props[i % 4]},
                                  {"position", {r * std::cos(angle), r * std::sin(angle)}},
                                  {"rotation", 0}});
    }
    std::ofstream(dir / "levels" / "bench.json") << level.dump(2);
    std::ofstream(dir / "levels" / "index.json") << R"({"levels": ["bench"]})";
}

struct Game {
    explicit Game(const fs::path& assets, hideaway::PlayMode mode = hideaway::PlayMode::HideAndSeek) {
        engine::Debug::setStderrEnabled(false);
        engine::PlayerPrefs::open(data.path);
        engine::Random::initState(7);
        hideaway::GameSceneSettings settings;
        settings.assetsDir = assets;
        settings.autoplay = true;
        settings.playMode = mode;
        engine.loadScene("Game", [&](engine::Scene& scene) { hideaway::BuildGameScene(scene, settings); });
        reporter = engine.findObjectOfType<hideaway::RoundReporter>();
    }
    ~Game() { engine::PlayerPrefs::close(); }
    hideaway::Stages Stage() const { return hideaway::GameStagesController::Instance()->CurrentStage(); }

    TempFolder data{"data"};
    engine::Engine engine;
    hideaway::RoundReporter* reporter = nullptr;
};

// Rounds of the default levels back to back: the rounds' own game seconds (from the roll to the result, as
// the round lines give them) per wall second, and beside it every frame's game time, menus and roulette
// included. The whole process (start-up and loading too) is timed outside, see bench/README.md.
void BM_DefaultRound(benchmark::State& state) {
    Game game(SourceAssets());
    long long frames = 0;
    double roundSeconds = 0.0;
    for (auto _ : state) {
        const int before = game.reporter->FinishedRounds();
        while (game.reporter->FinishedRounds() == before && frames < 10'000'000) {
            game.engine.tick(kFrame);
            ++frames;
        }
        roundSeconds += static_cast<double>(game.reporter->Last().seconds);
    }
    state.counters["round_seconds"] = benchmark::Counter(roundSeconds, benchmark::Counter::kIsRate);
    state.counters["game_seconds"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
    state.counters["frames_per_round"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DefaultRound)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

// Where a default round's frames go: for each stage, its share of the frames, the microseconds a frame of it
// spends in physics, navigation and the rest of the game, and how many bodies are awake.
void BM_StageCost(benchmark::State& state) {
    Game game(SourceAssets());
    struct Totals {
        double seconds[engine::ProfileCategoryCount] = {};
        double total = 0.0;
        double awake = 0.0;
        long long frames = 0;
    };
    Totals totals[16];
    long long frames = 0;
    for (auto _ : state) {
        const int before = game.reporter->FinishedRounds();
        while (game.reporter->FinishedRounds() == before && frames < 10'000'000) {
            const auto stage = static_cast<size_t>(game.Stage()) & 15u;
            engine::Profiler::beginFrame();
            game.engine.tick(kFrame);
            engine::Profiler::endFrame();
            const engine::Profiler::FrameTimes& times = engine::Profiler::lastFrame();
            for (int c = 0; c < engine::ProfileCategoryCount; ++c)
                totals[stage].seconds[c] += times.seconds[static_cast<size_t>(c)];
            totals[stage].total += times.total;
            totals[stage].awake +=
                engine::Engine::get().activeScene().module<engine::PhysicsWorld>().awakeBodyCount();
            ++totals[stage].frames;
            ++frames;
        }
    }
    const struct {
        hideaway::Stages stage;
        const char* name;
    } shown[] = {{hideaway::Stages::Menu, "menu"},
                 {hideaway::Stages::LocationsRoulette, "roulette"},
                 {hideaway::Stages::Roll, "roll"},
                 {hideaway::Stages::HidePlayer, "hidePlayer"},
                 {hideaway::Stages::HideBot, "hideBot"},
                 {hideaway::Stages::SeekBot, "seekBot"},
                 {hideaway::Stages::SeekPlayer, "seekPlayer"},
                 {hideaway::Stages::Win, "win"},
                 {hideaway::Stages::Lose, "lose"}};
    for (const auto& s : shown) {
        const Totals& t = totals[static_cast<size_t>(s.stage)];
        if (t.frames == 0) continue;
        const double perFrame = 1e6 / static_cast<double>(t.frames);
        const std::string name = s.name;
        state.counters[name + "_share"] = static_cast<double>(t.frames) / static_cast<double>(frames);
        state.counters[name + "_us"] = t.total * perFrame;
        state.counters[name + "_physics_us"] =
            t.seconds[static_cast<size_t>(engine::ProfileCategory::Physics)] * perFrame;
        state.counters[name + "_nav_us"] =
            t.seconds[static_cast<size_t>(engine::ProfileCategory::Navigation)] * perFrame;
        state.counters[name + "_awake_bodies"] = t.awake / static_cast<double>(t.frames);
    }
}
BENCHMARK(BM_StageCost)->Unit(benchmark::kMillisecond)->Iterations(20);

bool IsHide(hideaway::Stages s) {
    return s == hideaway::Stages::HidePlayer || s == hideaway::Stages::HideBot;
}
bool IsSeek(hideaway::Stages s) {
    return s == hideaway::Stages::SeekBot || s == hideaway::Stages::SeekPlayer;
}

// One frame of one stage kind (hide or seek) with `characters` characters, a second or more into the stage:
// only those frames are timed, the ones between them (other stages, the first second of each) are played
// untimed. Each case builds its own engine on the same seed, with a fresh hall and data folder, once the
// process's static state is put back as at start-up: run together or each in a process of its own
// (bench/frame_cost.sh), the cases play the same frames.
//
// The hall has no tails level, so its start screen offers no tails round: the result screen's continue
// button sits where the tails button shows next, and a second press of it as the menu comes back would start
// a tails round that cannot load, leaving the game in the menu for good.
template <bool (*InStage)(hideaway::Stages)>
void FrameCostOf(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr long long MaxUntimed = 200'000;
    const int characters = static_cast<int>(state.range(0));
    // What an earlier case left in the process (singletons, static events, caches) goes first, so that cases
    // run together play the frames each plays in a process of its own.
    engine::resetStaticStateForTests();
    const BenchHall hall(characters);
    Game game(hall.folder.path);
    if (const auto* start = game.engine.findObjectOfType<hideaway::StartScreen>(true);
        start && start->tailsButton) {
        start->tailsButton->gameObject().setActive(false);
    }
    hideaway::Stages last = game.Stage();
    double stageStart = engine::Time::time();
    long long untimed = 0;
    int stints = 0;
    bool timedThisStint = false;
    const auto tick = [&] {
        game.engine.tick(kFrame);
        if (game.Stage() != last) {
            last = game.Stage();
            stageStart = engine::Time::time();
            timedThisStint = false;
        }
    };
    for (auto _ : state) {
        while (!(InStage(game.Stage()) && engine::Time::time() - stageStart > 1.0f) && untimed < MaxUntimed) {
            tick();
            ++untimed;
        }
        // (No ->Complexity() on these cases: the packaged library crashes fitting a curve to a failed case.)
        if (untimed >= MaxUntimed) {
            state.SkipWithError("the stage was not reached within the untimed frames allowed");
            break;
        }
        if (!timedThisStint) {
            timedThisStint = true;
            ++stints;
        }
        const auto t0 = Clock::now();
        {
            bench::CountedStretch counted;
            tick();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["characters"] = characters;
    state.counters["untimed_frames"] = static_cast<double>(untimed);
    state.counters["timed_stages"] = stints;
    state.counters["rounds"] = game.reporter->FinishedRounds();
}
void BM_HideFrameCost(benchmark::State& state) {
    FrameCostOf<IsHide>(state);
}
void BM_SeekFrameCost(benchmark::State& state) {
    FrameCostOf<IsSeek>(state);
}
BENCHMARK(BM_HideFrameCost)
    ->Arg(6)
    ->Arg(24)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3000);
BENCHMARK(BM_SeekFrameCost)
    ->Arg(6)
    ->Arg(24)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3000);

// Heap allocations per frame (counted at the C allocator, so Bullet's and Detour's count too) while the hide
// and seek stages run: frames a second or more into the stage that neither change the stage nor see a prop
// die (a death turns a dummy into a ragdoll: bodies go into the world), after two warm-up rounds have filled
// the pools and caches that a session fills once.
void BM_SteadyHideAndSeekAllocations(benchmark::State& state) {
    Game game(SourceAssets());
    for (long long frame = 0; game.reporter->FinishedRounds() < 2 && frame < 100'000; ++frame)
        game.engine.tick(kFrame);
    long long counted = 0;
    long long allocations = 0;
    long long allocating = 0;
    long long deaths = 0;
    engine::Subscription died =
        hideaway::Prop::EventPropDied.subscribe([&deaths](hideaway::Prop*) { ++deaths; });
    hideaway::Stages last = game.Stage();
    double stageStart = engine::Time::time();
    for (auto _ : state) {
        const hideaway::Stages stage = game.Stage();
        if (stage != last) {
            last = stage;
            stageStart = engine::Time::time();
        }
        const bool inPlay = stage == hideaway::Stages::HidePlayer || stage == hideaway::Stages::HideBot ||
                            stage == hideaway::Stages::SeekBot || stage == hideaway::Stages::SeekPlayer;
        const long long deathsBefore = deaths;
        const long long before = bench::allocationCount();
        bench::watchAllocations(inPlay && engine::Time::time() - stageStart > 1.0f);
        game.engine.tick(kFrame);
        const bool steady = inPlay && engine::Time::time() - stageStart > 1.0f && game.Stage() == stage &&
                            deaths == deathsBefore;
        bench::endWatch(steady);
        if (steady) {
            const long long made = bench::allocationCount() - before;
            allocations += made;
            if (made > 0) ++allocating;
            ++counted;
        }
    }
    state.counters["steady_frames"] = static_cast<double>(counted);
    state.counters["allocating_frames"] = static_cast<double>(allocating);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocs_per_steady_frame"] =
        counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0.0;
}
BENCHMARK(BM_SteadyHideAndSeekAllocations)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Tails rounds in the shipped arena: game time per wall second, and the heap traffic of steady chase frames
// (a second or more into the stage, in frames where no tail changed hands: a theft starts a stun and tweens).
void BM_TailsRound(benchmark::State& state) {
    Game game(SourceAssets(), hideaway::PlayMode::Tails);
    long long frames = 0;
    for (auto _ : state) {
        const int before = game.reporter->FinishedRounds();
        while (game.reporter->FinishedRounds() == before && frames < 10'000'000) {
            game.engine.tick(kFrame);
            ++frames;
        }
    }
    state.counters["game_seconds"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TailsRound)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SteadyTailsAllocations(benchmark::State& state) {
    Game game(SourceAssets(), hideaway::PlayMode::Tails);
    for (long long frame = 0; game.reporter->FinishedRounds() < 2 && frame < 100'000; ++frame)
        game.engine.tick(kFrame);
    long long counted = 0;
    long long allocations = 0;
    hideaway::Stages last = game.Stage();
    double stageStart = engine::Time::time();
    for (auto _ : state) {
        const hideaway::Stages stage = game.Stage();
        if (stage != last) {
            last = stage;
            stageStart = engine::Time::time();
        }
        const hideaway::TailsGameplayController* rule = hideaway::TailsGameplayController::Current();
        const int theftsBefore = rule ? rule->Thefts() : 0;
        const long long before = bench::allocationCount();
        game.engine.tick(kFrame);
        // The countdown's three seconds are part of the stage: the chase itself starts after them.
        const bool steady = stage == hideaway::Stages::Tails && engine::Time::time() - stageStart > 4.0f &&
                            game.Stage() == stage && rule && rule->Thefts() == theftsBefore;
        if (steady) {
            allocations += bench::allocationCount() - before;
            ++counted;
        }
    }
    state.counters["steady_frames"] = static_cast<double>(counted);
    state.counters["allocs_per_steady_frame"] =
        counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0.0;
}
BENCHMARK(BM_SteadyTailsAllocations)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
