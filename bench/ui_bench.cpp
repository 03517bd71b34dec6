// What the player's side of a frame costs: pointer raycasts over a busy UI, and a steady frame of a hiding
// player (stick held, prop running, round timer ticking, camera following), with its heap traffic.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/camera/CameraBrain.h"
#include "game/camera/CameraSystem.h"
#include "game/camera/CirclePlayerFollower.h"
#include "game/common/TimeManager.h"
#include "game/common/Timer.h"
#include "game/levels/CameraPlacement.h"
#include "game/levels/Level.h"
#include "game/stages/HideStagePlayer.h"
#include "game/ui/RoundTimerText.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/CharacterTemplates.h"
#include "game/units/Prop.h"
#include "game/units/input/PropInputPlayer.h"
#include "game/widgets/FixedJoystick.h"
#include "game/widgets/HideButton.h"

namespace {

// A screen full of panels in a grid, each with a label, on a few canvases; the click lands on the last one.
void BM_UIClick(benchmark::State& state) {
    // Logging to stderr is switched off before the engine is built, so that writing log lines does
    // not add to the measured time.
    engine::Debug::setStderrEnabled(false);
    engine::Engine engine;
    engine::UIInput& input = engine::UIInput::current();
    const int elements = static_cast<int>(state.range(0));
    int clicks = 0;
    // Declared after `clicks`, so it is destroyed before the counter its callback refers to, and
    // outside the loops, so it lasts through the measured clicks.
    engine::Subscription subscription;
    for (int c = 0; c < 4; ++c) {
        engine::GameObject& canvas = engine::createUIObject("Canvas");
        canvas.addComponent<engine::CanvasScaler>();
        canvas.addComponent<engine::Canvas>().setSortingOrder(c);
        // The panels are shared out over four canvases: 40 elements make 10 panels on each, 400
        // make 100. A remainder would be dropped, so the arguments should be multiples of four.
        for (int i = 0; i < elements / 4; ++i) {
            engine::GameObject& panel = engine::createUIObject("Panel", &canvas.transform());
            auto* rect = panel.getComponent<engine::RectTransform>();
            // With anchors and pivot at (0, 0), the anchored position below is the offset of the
            // panel's own corner from the canvas's corner.
            rect->setAnchors({0, 0}, {0, 0});
            rect->setPivot({0, 0});
            // Ten columns, 100 units apart: i = 23 goes to column 3, row 2, at (300, 200). The
            // panels are 90 wide, which leaves a gap of 10 between neighbours.
            rect->setAnchoredPosition(
                {static_cast<float>((i % 10) * 100), static_cast<float>((i / 10) * 100)});
            rect->setSizeDelta({90, 90});
            panel.addComponent<engine::Image>();
            auto& button = panel.addComponent<engine::Button>();
            engine::createStretchedUIObject("Label", &panel.transform())
                .addComponent<engine::Text>()
                .setText("OK");
            // The four canvases hold the same grid, so their first panels cover one another. Only
            // the one on the canvas with the highest sorting order counts clicks; a raycast that
            // stopped at a lower canvas would leave `clicks` short.
            if (c == 3 && i == 0) subscription = button.onClick.subscribe([&clicks] { ++clicks; });
        }
    }
    // (45, 45) is the middle of the first panel. This click runs before the allocation count is
    // read, which keeps first-use allocations out of the result; it is also the extra 1 in the
    // check at the end.
    input.clickAt({45, 45});
    input.processInput();
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        input.clickAt({45, 45});
        input.processInput();
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["allocs_per_click"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    // After 1000 iterations the counter must stand at 1001, the warm-up click included. Otherwise
    // the timing is of clicks that missed the button, and the run is reported as an error.
    if (clicks != static_cast<int>(state.iterations()) + 1) state.SkipWithError("clicks went astray");
}
BENCHMARK(BM_UIClick)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

// Builds a level with its cameras, HUD and one prop under player control, starts the stage, lets
// it settle, and then times single engine ticks. The set-up is outside both the timed loop and the
// allocation count.
void BM_HidingPlayerFrame(benchmark::State& state) {
    engine::Debug::setStderrEnabled(false);
    engine::Engine engine;
    hideaway::TimeManager::Init();
    hideaway::ActivePropsCounter::Init();
    hideaway::CharacterTemplates::SetUpLayerCollisions();
    // The box is 1 high and centred at -0.5, so its top lies at y = 0; its sides are 250 from the
    // origin.
    engine.createObject("Floor")
        .addComponent<engine::BoxCollider>(glm::vec3(500, 1, 500))
        .setCenter({0, -0.5f, 0});
    engine::GameObject& level = engine.createObject("Level");
    hideaway::Level::Setup setup;
    setup.balance.SetField("propSpeed", 0.5f);  // slow enough to stay on the floor for the whole run
    level.addComponent<hideaway::Level>(std::move(setup));
    engine::GameObject& cameras = engine.createObject("Cameras", &level.transform());
    for (const char* type : {"Default", "ThirdPerson"}) {
        auto& placement =
            engine.createObject(type, &cameras.transform()).addComponent<hideaway::CameraPlacement>();
        placement.type = type;
        placement.usesOffset = true;
        placement.offset = {0, 7, -6};
    }
    hideaway::CameraSystem* system = hideaway::CameraSystem::AttachToLevel(level);
    engine::GameObject& brain = engine.createObject("Main Camera");
    brain.addComponent<hideaway::CameraBrain>();

    engine::GameObject& hud = engine::createUIObject("Hud");
    hud.addComponent<engine::CanvasScaler>();
    hud.addComponent<engine::Canvas>();
    auto& timer = engine.createObject("Timer").addComponent<hideaway::Timer>();
    hideaway::RoundTimerText& timerText = hideaway::RoundTimerText::Create(hud.transform());
    hideaway::HideButton::Create(hud.transform());
    hideaway::FixedJoystick& joystick = hideaway::FixedJoystick::Create();
    engine.createObject("Ring").addComponent<hideaway::CirclePlayerFollower>();

    hideaway::PropDefinition crate;
    crate.type = "crate";
    crate.size = glm::vec3(0.5f);
    auto* prop = engine.instantiate(hideaway::CharacterTemplates::MakePropPrefab(crate))
                     .getComponent<hideaway::Prop>();
    prop->SetIsStatic(false);
    // The input method keeps a pointer to the prop, and the prop is handed ownership of the input
    // method.
    prop->SetInputMethod(std::make_unique<hideaway::PropInputPlayer>(prop));
    system->ActivateCamera(hideaway::VirtualCameraType::ThirdPerson, &prop->transform());
    hideaway::HideStagePlayer::EventStageStart.raise();
    // Ten million seconds are 600 million frames of 1/60 s, so the round does not run out while
    // frames are being measured.
    timerText.StartWatching(timer.StartTimer(1e7f));
    // The pointer goes down and is dragged by (60, -100). No release follows, so the stick stays
    // held in every measured frame.
    joystick.OnPointerDown({540, 400});
    joystick.OnDrag({600, 300});

    // These frames let the start of the stage and first-use allocations pass before the count is
    // read.
    engine.tickFrames(120);
    const long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        // The step is fixed rather than taken from the clock, so each iteration simulates the same
        // span of time on a slow or a fast machine.
        engine.tick(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_HidingPlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
