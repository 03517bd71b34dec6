#pragma once

namespace hideaway::Presentation {

// Whether anything draws the game (the default). A run that draws nothing (headless) turns it off, and the
// work whose only reader is the drawing (the characters' poses, the see-through wall spheres) is left out:
// the game plays exactly as it would drawn.
void SetDrawn(bool drawn);
bool Drawn();

}  // namespace hideaway::Presentation
