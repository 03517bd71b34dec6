#pragma once

namespace hideaway::Presentation {

namespace detail {
inline bool drawn = true;
}  // namespace detail

// Whether anything draws the game (the default). A run that draws nothing (headless) turns it off, and the
// work whose only reader is the drawing (the characters' poses, the see-through wall spheres) is left out:
// the game plays exactly as it would drawn. Asked by every pose every frame, so read inline.
void SetDrawn(bool drawn);
inline bool Drawn() {
    return detail::drawn;
}

}  // namespace hideaway::Presentation
