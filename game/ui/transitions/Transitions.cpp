#include "game/ui/transitions/Transitions.h"

#include "game/ui/transitions/FadeImage.h"
#include "game/ui/transitions/Vignette.h"

namespace hideaway {

void BuildTransitions(engine::Transform& overlayCanvas) {
    // The bars first, so that the fade covers them too.
    Vignette::Create(overlayCanvas);
    FadeImage::Create(overlayCanvas);
}

}  // namespace hideaway
