/*
 * Drives an SDL window without a display and checks what it passes on to the rest of the engine.
 * Each test after the first pushes hand-made SDL events, lets window.pollEvents() translate them,
 * and then looks at UIInput, the static Application state or the window's function keys. Pointer
 * events reach a Recorder component once UIInput::processInput() has run, so the pointer tests
 * call it after the poll.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine {
namespace {

constexpr int W = 96;
constexpr int H = 160;

class Recorder : public Component, public PointerHandler {
public:
    std::vector<glm::vec2> downs, drags, ups;
    void onPointerDown(const PointerEventData& e) override { downs.push_back(e.position); }
    void onDrag(const PointerEventData& e) override { drags.push_back(e.position); }
    void onPointerUp(const PointerEventData& e) override { ups.push_back(e.position); }

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts up, so the variable has to be set before
        // open().
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!window.open({"test", W, H, false, ""}))
            GTEST_SKIP() << "no offscreen GL ES 3 context: " << window.error();
        // Opening a window can queue events of its own; dropping them leaves the poll with just
        // what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Focus and pause are static on Application and outlive the fixture, so a change made by one
    // test would otherwise leak into the next.
    void TearDown() override {
        Application::notifyFocus(true);
        Application::notifyPause(false);
    }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error. A failed ASSERT leaves push() but not the calling test.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        return e;
    }

    static SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }

    Recorder& fullScreenPanel() {
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        GameObject& panel = engine.createObject("Panel", &canvas.transform());
        panel.addComponent<RectTransform>().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        panel.addComponent<Image>();
        return panel.addComponent<Recorder>();
    }

    Engine engine;
    Window window;
};

TEST_F(WindowTest, OpeningSetsTheUiScreenToThePixelSize) {
    EXPECT_EQ(UIInput::current().screenSize(), glm::vec2(W, H));
}

TEST_F(WindowTest, MouseReachesTheUiWithYGrowingUpwards) {
    Recorder& recorder = fullScreenPanel();

    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // SDL counts y from the top edge, the UI from the bottom: 20 turns into 160 - 20 = 140 and 150
    // into 10.
    push(mouse(SDL_MOUSEBUTTONUP, 30, 150));
    ASSERT_TRUE(window.pollEvents());
    UIInput::current().processInput();

    ASSERT_EQ(recorder.downs.size(), 1u);
    EXPECT_EQ(recorder.downs[0], glm::vec2(10.0f, H - 20.0f));
    ASSERT_EQ(recorder.ups.size(), 1u);
    EXPECT_EQ(recorder.ups[0], glm::vec2(30.0f, H - 150.0f));
    EXPECT_FALSE(UIInput::current().isPressed());
}

TEST_F(WindowTest, KeysPlayAFingerOnTheKeyboardJoystick) {
    // Reopened with the panel's name as the last setting. The keyboard finger then presses at the
    // panel's centre, (48, 80), and drags away from there.
    window.close();
    Window::Settings settings{"test", W, H, false, "Panel"};
    ASSERT_TRUE(window.open(settings));
    Recorder& recorder = fullScreenPanel();
    const glm::vec2 centre(W / 2.0f, H / 2.0f);
    auto poll = [&] {
        ASSERT_TRUE(window.pollEvents());
        UIInput::current().processInput();
    };

    push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    poll();
    ASSERT_EQ(recorder.downs, std::vector<glm::vec2>{centre});
    ASSERT_FALSE(recorder.drags.empty());
    EXPECT_GT(recorder.drags.back().x, centre.x);
    EXPECT_FLOAT_EQ(recorder.drags.back().y, centre.y);
    EXPECT_TRUE(UIInput::current().isPressed(9));

    // Up and right together steer along the diagonal; the finger stays down.
    push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
    poll();
    EXPECT_GT(recorder.drags.back().y, centre.y);
    EXPECT_EQ(recorder.downs.size(), 1u);

    push(keyEvent(SDL_KEYUP, SDL_SCANCODE_D));
    push(keyEvent(SDL_KEYUP, SDL_SCANCODE_UP));
    poll();
    EXPECT_EQ(recorder.ups.size(), 1u);
    EXPECT_FALSE(UIInput::current().isPressed(9));

    // A single key-down of space makes a whole tap within one poll: the down and up counts both go
    // from 1 to 2 without a key-up event.
    push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    poll();
    EXPECT_EQ(recorder.downs.size(), 2u);
    EXPECT_EQ(recorder.ups.size(), 2u);
    EXPECT_EQ(recorder.ups.back(), centre);
}

TEST_F(WindowTest, FunctionKeysAreReportedForOnePollOnly) {
    // Press and release both arrive before the poll, yet F1 is still reported: the window notes
    // that a press came, not whether the key is held. The next poll clears it.
    push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1));
    push(keyEvent(SDL_KEYUP, SDL_SCANCODE_F1));
    ASSERT_TRUE(window.pollEvents());
    EXPECT_TRUE(window.functionKeyPressed(1));
    EXPECT_FALSE(window.functionKeyPressed(2));
    for (int outside : {0, -1, 13, 40}) EXPECT_FALSE(window.functionKeyPressed(outside)) << outside;
    ASSERT_TRUE(window.pollEvents());
    EXPECT_FALSE(window.functionKeyPressed(1));
    push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12));
    ASSERT_TRUE(window.pollEvents());
    EXPECT_TRUE(window.functionKeyPressed(12));
}

TEST_F(WindowTest, WindowEventsReachTheApplication) {
    struct Case {
        SDL_WindowEventID event;
        bool focused;
        bool paused;
    };
    // The order matters, since each row starts from the state the one before left: minimizing sets
    // the pause while focus is already lost, and restoring ends the pause but does not bring focus
    // back.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false, false},
        {SDL_WINDOWEVENT_MINIMIZED, false, true},
        {SDL_WINDOWEVENT_RESTORED, false, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, false},
    };
    for (const Case& c : cases) {
        push(windowEvent(c.event));
        EXPECT_TRUE(window.pollEvents());
        EXPECT_EQ(Application::isFocused(), c.focused) << "event " << c.event;
        EXPECT_EQ(Application::isPaused(), c.paused) << "event " << c.event;
    }
}

TEST_F(WindowTest, ClosingEndsTheLoopAndTellsTheApplication) {
    int quits = 0;
    Subscription s = Application::quitting.subscribe([&] { ++quits; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window.pollEvents());
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace engine
