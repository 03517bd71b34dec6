#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
}

namespace hideaway {

// Plays a named sound for a UI control; with `soundName` set it answers its button's clicks by itself.
class SoundPlayer : public engine::Component {
public:
    static constexpr const char* ClickSound = "Click";

    std::string soundName;

    explicit SoundPlayer(std::string name = {}) : soundName(std::move(name)) {}

    // Gives the button a SoundPlayer that plays `name` on every click.
    static SoundPlayer& PlayOnClick(engine::Button& button, std::string name = ClickSound);

    void Play(std::string_view name);

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Subscription click;
};

}  // namespace hideaway
