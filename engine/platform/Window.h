#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// The desktop window: an SDL window with an OpenGL ES 3 context. It feeds mouse and touch into UIInput and
// the window's focus, minimising and closing into Application. Nothing starts SDL video until open() is
// called.
class Window {
public:
    struct Settings {
        std::string title = "Hideaway";
        int width = 540;
        int height = 960;
        bool resizable = true;
        // A UI element that the arrow keys and WASD drag from its centre like a finger, and Space taps;
        // empty: the keyboard does nothing.
        std::string keyboardJoystick;
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with the reason in error(), when there is no video or no GL ES 3 context.
    bool open(const Settings& settings);
    void close();
    bool isOpen() const;
    const std::string& error() const { return error_; }

    // Hands the pending events on; false once the window is asked to close.
    bool pollEvents();
    void present();
    // False where no display paces the swaps (the offscreen and dummy drivers): the caller then finishes
    // each frame itself, or a software driver queues frame after frame.
    bool hasDisplay() const;
    // Whether the driver took the request to wait for the display's refresh at each swap.
    bool vsync() const;
    // The drawable size in pixels (the UI's screen).
    glm::ivec2 pixelSize() const;
    // Whether function key F<number> (1..12) went down during the last pollEvents.
    bool functionKeyPressed(int number) const;

private:
    glm::vec2 toScreen(float x, float y) const;
    glm::vec2 fingerToScreen(float x, float y) const;
    void key(int scancode, bool down);
    void steerWithKeys();

    static constexpr int KeyboardPointer = 9;
    std::string keyboardJoystick_;
    int held_[4] = {};  // left, right, down, up
    bool keyPressing_ = false;
    bool tap_ = false;
    unsigned functionKeys_ = 0;  // bit n: F(n+1) went down
    glm::vec2 keyCentre_{0.0f};
    glm::vec2 keyAt_{0.0f};

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace engine
