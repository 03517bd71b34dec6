/*
 * Opens an SDL window with its GL context and turns SDL's event queue into calls on UIInput and
 * Application. A frame calls pollEvents, draws, then calls present. Mouse and finger positions are
 * converted to drawable pixels with y upwards before they reach the UI, while key events only
 * update held state that steerWithKeys turns into one pretend finger after the queue is empty. UI
 * input is skipped while no Engine exists; focus, pause, back and quit are passed on regardless.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <string_view>

#include <glm/geometric.hpp>

#include <SDL2/SDL.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine {

// The SDL handles live here so that the header needs no SDL include.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Kept apart from the window pointer, because video can be running when creating the window
    // failed, and close() must still balance SDL_InitSubSystem.
    bool videoStarted = false;
    bool vsync = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    close();
}

bool Window::isOpen() const {
    // The context is the last thing open() makes and needs a window, so it alone proves that both
    // exist.
    return impl_->context != nullptr;
}

bool Window::open(const Settings& settings) {
    // Opening twice replaces the old window instead of leaking it.
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = str("no video: ", SDL_GetError());
        return false;
    }
    impl_->videoStarted = true;
    keyboardJoystick_ = settings.keyboardJoystick;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (!impl_->window) {
        error_ = str("no window: ", SDL_GetError());
        close();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error_ = str("no OpenGL ES 3 context: ", SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // The request can succeed while the driver still reports an interval of 0, so both answers are
    // needed before vsync() may say true.
    impl_->vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    // The first size is set here, so the UI has a screen before a resize event arrives.
    if (Engine::tryGet()) {
        const glm::ivec2 size = pixelSize();
        UIInput::current().setScreenSize(glm::vec2(size));
    }
    return true;
}

// Undoes open() in reverse: the context needs its window, and both need the video subsystem. Null
// checks let it serve a half-finished open(), a repeated call and the destructor.
void Window::close() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    impl_->context = nullptr;
    impl_->window = nullptr;
    impl_->videoStarted = false;
}

glm::ivec2 Window::pixelSize() const {
    if (!impl_->window) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

// Window points to UI pixels: the drawable may be denser, and the UI's y grows upwards.
glm::vec2 Window::toScreen(float x, float y) const {
    // Starting from 1 and clamping to 1 keeps the division below from meeting zero. A 540 x 960
    // window with a 1080 x 1920 drawable has scale 2, so the point (100, 200) becomes (200, 1920 -
    // 400) = (200, 1520).
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(impl_->window, &pointsW, &pointsH);
    const glm::vec2 pixels(pixelSize());
    const glm::vec2 scale(pixels.x / static_cast<float>(std::max(pointsW, 1)),
                          pixels.y / static_cast<float>(std::max(pointsH, 1)));
    return {x * scale.x, pixels.y - y * scale.y};
}

// SDL gives finger positions as fractions of the window, so they scale by the drawable size alone:
// (0.5, 0.25) on 1080 x 1920 becomes (540, 1440).
glm::vec2 Window::fingerToScreen(float x, float y) const {
    const glm::vec2 pixels(pixelSize());
    return {x * pixels.x, pixels.y - y * pixels.y};
}

bool Window::pollEvents() {
    if (!impl_->window) return false;
    const bool input = Engine::tryGet() != nullptr;
    bool open = true;
    // Function keys count for one poll only, so a press not read before the next call is gone.
    functionKeys_ = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::notifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::notifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Application::notifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Application::notifyPause(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The size is asked for again because the event carries window points, not
                        // drawable pixels.
                        if (input) UIInput::current().setScreenSize(glm::vec2(pixelSize()));
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches arrive as fingers too; their mouse copies would press twice.
                if (input && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    UIInput::current().pointerDown(
                        toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                // A move counts only while the left button is held, so hovering does not reach the
                // UI.
                if (input && e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
                    UIInput::current().pointerMove(
                        toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (input && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    UIInput::current().pointerUp(
                        toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, or a held Escape would send back again and again.
                if (!e.key.repeat) key(e.key.keysym.scancode, true);
                break;
            case SDL_KEYUP:
                key(e.key.keysym.scancode, false);
                break;
            // The remainder plus one maps finger ids to pointers 1 to 8, for example id 10 to
            // pointer 3. That stays clear of KeyboardPointer, 9; down, motion and up must use the
            // same formula to reach the same pointer.
            case SDL_FINGERDOWN:
                if (input)
                    UIInput::current().pointerDown(fingerToScreen(e.tfinger.x, e.tfinger.y),
                                                   1 + static_cast<int>(e.tfinger.fingerId % 8));
                break;
            case SDL_FINGERMOTION:
                if (input)
                    UIInput::current().pointerMove(fingerToScreen(e.tfinger.x, e.tfinger.y),
                                                   1 + static_cast<int>(e.tfinger.fingerId % 8));
                break;
            case SDL_FINGERUP:
                if (input)
                    UIInput::current().pointerUp(fingerToScreen(e.tfinger.x, e.tfinger.y),
                                                 1 + static_cast<int>(e.tfinger.fingerId % 8));
                break;
            default:
                break;
        }
    }
    // Steering waits until the queue is drained, so it sees the final state of the keys and moves
    // the pointer at most once per poll.
    if (input) steerWithKeys();
    // Sent after the loop, so a close event and a quit event in the same poll raise one
    // notification.
    if (!open) Application::notifyQuit();
    return open;
}

bool Window::functionKeyPressed(int number) const {
    // The range test comes first because shifting by a negative or too large amount is undefined.
    return number >= 1 && number <= 12 && (functionKeys_ & (1u << (number - 1))) != 0;
}

void Window::key(int scancode, bool down) {
    if (down && scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        functionKeys_ |= 1u << (scancode - SDL_SCANCODE_F1);
        return;
    }
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            held_[0] = down;
            break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            held_[1] = down;
            break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            held_[2] = down;
            break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            held_[3] = down;
            break;
        case SDL_SCANCODE_SPACE:
            // Latched, not held: a press and release within one poll would otherwise vanish before
            // steerWithKeys looks.
            tap_ = tap_ || down;
            break;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            if (down) Application::notifyBack();
            break;
        default:
            break;
    }
}

// The keys play a finger on the joystick, so the game sees one kind of input whatever the device.
void Window::steerWithKeys() {
    if (keyboardJoystick_.empty()) return;
    // Opposite keys cancel: left and right together give 0, and with nothing else held the finger
    // lifts.
    const glm::vec2 direction(static_cast<float>(held_[1] - held_[0]),
                              static_cast<float>(held_[3] - held_[2]));
    UIInput& ui = UIInput::current();
    if (direction != glm::vec2(0.0f)) {
        if (!keyPressing_) {
            const RectTransform* target = UIInput::find(keyboardJoystick_);
            if (!target) return;
            // The centre is fixed at the press, so a joystick that moves under the finger does not
            // shift the point the keys steer around.
            keyCentre_ = target->screenRect().center();
            ui.pointerDown(keyCentre_, KeyboardPointer);
            keyPressing_ = true;
        }
        const glm::vec2 pixels(pixelSize());
        // Normalising gives diagonals the same reach as straight directions; the zero vector was
        // excluded above. On 540 x 960 pixels the finger sits 0.12 * 540 = 64.8 pixels from the
        // centre.
        const glm::vec2 at = keyCentre_ + glm::normalize(direction) * (0.12f * std::min(pixels.x, pixels.y));
        if (at != keyAt_) ui.pointerMove(at, KeyboardPointer);
        keyAt_ = at;
    } else if (keyPressing_) {
        ui.pointerUp(keyAt_, KeyboardPointer);
        keyPressing_ = false;
        keyAt_ = glm::vec2(0.0f);
    }
    // A tap shares the steering pointer, so it is sent only when that pointer is up; a Space
    // pressed while steering is dropped.
    if (tap_ && !keyPressing_) {
        if (const RectTransform* target = UIInput::find(keyboardJoystick_)) {
            const glm::vec2 centre = target->screenRect().center();
            ui.pointerDown(centre, KeyboardPointer);
            ui.pointerUp(centre, KeyboardPointer);
        }
    }
    tap_ = false;
}

void Window::present() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

bool Window::vsync() const {
    return impl_->window && impl_->vsync;
}

bool Window::hasDisplay() const {
    if (!impl_->window) return false;
    // SDL returns null when no video driver is running, and a string_view must not be built from
    // null.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

}  // namespace engine
