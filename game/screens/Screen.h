#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "game/screens/ScreenType.h"

namespace hideaway {

// A full-screen layer. It is visible exactly while its canvas is enabled; its object stays active while
// hidden so that its components and routines keep running. Only the screen manager's change sequences call
// Show, Hide, EnableScreen and DisableScreen.
class Screen : public engine::Component {
public:
    // Inside screen classes this name is the property; spell the enumeration hideaway::ScreenType there.
    virtual hideaway::ScreenType ScreenType() const = 0;

    // Looks up the canvas; overrides call this first.
    void awake() override;

    // The screen's appearance; the default finishes at once.
    virtual engine::Routine Show();
    // The screen's disappearance; it always finishes in the step in which it starts.
    virtual engine::Routine Hide();

    void EnableScreen();
    void DisableScreen();

    engine::Canvas* GetCanvas() const { return canvas.get(); }
    bool IsShown() const { return canvas && canvas->enabled(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

    engine::Ref<engine::Canvas> canvas;
};

// A screen with no show or hide behaviour of its own; its type is set where the scene is built.
class BasicScreen : public Screen {
public:
    BasicScreen() = default;
    explicit BasicScreen(hideaway::ScreenType type) : screenType(type) {}

    hideaway::ScreenType ScreenType() const override { return screenType; }

    hideaway::ScreenType screenType = hideaway::ScreenType::Start;
};

}  // namespace hideaway
