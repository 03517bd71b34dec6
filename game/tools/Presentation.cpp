/*
 * Sets the drawing switch and registers a reset that puts it back to drawn.
 */
#include "game/tools/Presentation.h"

#include "engine/core/StaticState.h"

namespace hideaway::Presentation {

namespace {

engine::StaticReset resetDrawn{[] { detail::drawn = true; }};

}  // namespace

void SetDrawn(bool value) {
    detail::drawn = value;
}

}  // namespace hideaway::Presentation
