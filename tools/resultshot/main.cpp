// Shows the win or the lose screen after a six-player round and saves the frame once every animation of the
// showing has settled (the continue label is up and the double-reward button pulses).
#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/pools/CharactersNamesList.h"
#include "game/screens/WinLoseScreen.h"
#include "game/stages/LoseStage.h"
#include "game/stages/WinStage.h"

namespace {

engine::RenderItem Box(glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    engine::RenderItem item;
    item.size = size;
    item.center = center;
    item.color = color;
    return item;
}

// A floor, two walls and a few props, so that the screen's backdrop is seen over something.
engine::RenderFrame Room() {
    engine::RenderFrame frame;
    frame.items.push_back(Box({0.0f, -0.1f, 0.0f}, {14.0f, 0.2f, 14.0f}, {0.93f, 0.83f, 0.66f, 1.0f}));
    frame.items.push_back(Box({0.0f, 1.5f, 7.0f}, {14.0f, 3.0f, 0.3f}, {0.62f, 0.80f, 0.93f, 1.0f}));
    frame.items.push_back(Box({-7.0f, 1.5f, 0.0f}, {0.3f, 3.0f, 14.0f}, {0.98f, 0.72f, 0.62f, 1.0f}));
    frame.items.push_back(Box({-2.0f, 0.5f, 3.0f}, {1.5f, 1.0f, 1.0f}, {0.30f, 0.55f, 0.85f, 1.0f}));
    frame.items.push_back(Box({2.5f, 0.75f, 1.0f}, {1.0f, 1.5f, 1.0f}, {0.95f, 0.45f, 0.35f, 1.0f}));
    frame.items.push_back(Box({0.5f, 0.3f, -1.5f}, {0.6f, 0.6f, 0.6f}, {0.98f, 0.80f, 0.25f, 1.0f}));
    // Nine up and nine back with a tilt of 45 degrees aims at the middle of the floor. The walls
    // stand only on the far and the left side, so none blocks the view.
    frame.camera.position = {0.0f, 9.0f, -9.0f};
    frame.camera.rotation = glm::quat(glm::radians(glm::vec3(45.0f, 0.0f, 0.0f)));
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong arguments exit with 2, failures to draw or save with 1.
    if (argc != 3 || (std::string(argv[1]) != "win" && std::string(argv[1]) != "lose")) {
        std::fprintf(stderr, "usage: resultshot win|lose FILE.png\n");
        return 2;
    }
    const bool won = std::string(argv[1]) == "win";
    engine::Engine engine;
    engine::Window window;
    engine::Renderer renderer;
    if (!window.open(engine::Window::Settings{}) || !renderer.init()) {
        std::fprintf(stderr, "resultshot: no window to draw in: %s\n", window.error().c_str());
        return 1;
    }
    // A fixed seed makes the random draws repeat from run to run. It is set before the game
    // objects are made, so their draws are covered too.
    engine::Random::initState(3);
    // Stored before Money::Init, so the balance is already in place when the money is set up.
    engine::PlayerPrefs::setFloat(hideaway::Money::PREF_MONEY, 1240.0f);
    hideaway::Money::Init();
    hideaway::CharactersNamesList::Init();
    auto& names = *hideaway::CharactersNamesList::Instance();
    // Milo and YOU swap flags with the outcome while the other four stay fixed, so three of the
    // six names carry true in either case.
    names.AddName("Milo", !won);
    names.AddName("YOU", won);
    names.AddName("Zoe", true);
    names.AddName("Captain", false);
    names.AddName("Pixel", true);
    names.AddName("Noodle", false);
    // Created before the stage event is raised on the next line; an event raised earlier could not
    // reach it.
    auto& rewards = engine.createObject("Reward System").addComponent<hideaway::RewardSystem>();
    (won ? hideaway::WinStage::EventStageStart : hideaway::LoseStage::EventStageStart).raise();

    hideaway::WinLoseScreen& screen =
        won ? hideaway::WinLoseScreen::CreateWin(nullptr) : hideaway::WinLoseScreen::CreateLose(nullptr);
    screen.EnableScreen();
    // This only starts the routine; the ticks below carry it forward.
    screen.startRoutine(screen.Show());
    // 260 frames of 1/60 second, about 4.3 seconds of game time, run without waiting for the
    // clock. If the showing gets longer, this count must grow, or the picture catches it halfway.
    engine.tickFrames(4 * 60 + 20, 1.0f / 60.0f);

    const glm::ivec2 size = window.pixelSize();
    // The room goes first and the screen is drawn over it; the pixels are read only after both.
    renderer.drawScene(Room(), size.x, size.y);
    renderer.drawUI(size.x, size.y);
    if (!engine::Renderer::writePng(argv[2], renderer.readPixels(size.x, size.y), size.x, size.y)) return 1;
    std::printf("resultshot: %s screen with a reward of %d saved to %s\n", argv[1], rewards.LastReward(), argv[2]);
    return 0;
}
