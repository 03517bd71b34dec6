#include "game/tools/Presentation.h"

#include "engine/core/StaticState.h"

namespace hideaway::Presentation {

namespace {

bool drawn = true;
engine::StaticReset resetDrawn{[] { drawn = true; }};

}  // namespace

void SetDrawn(bool value) {
    drawn = value;
}

bool Drawn() {
    return drawn;
}

}  // namespace hideaway::Presentation
