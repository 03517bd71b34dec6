#pragma once

#include "engine/core/Component.h"

namespace hideaway {

// Starts the background music at the first frame of the game scene, once, and then removes itself.
class StartupMusicPlayer : public engine::Component {
public:
    static constexpr const char* Music = "BGMusic";
    void start() override;
};

}  // namespace hideaway
