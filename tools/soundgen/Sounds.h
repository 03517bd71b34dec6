#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

Samples BackgroundMusic();
Samples Firework();
Samples Punch();
Samples Click();
Samples Pop();
Samples Coin();
Samples Win();
Samples Lose();

struct GeneratedSound {
    std::string name;  // the file is <name>.wav
    Samples (*make)();
};

// Every sound of the game, in the order they are written.
const std::vector<GeneratedSound>& AllSounds();

}  // namespace soundgen
