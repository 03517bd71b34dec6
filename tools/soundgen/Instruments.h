#pragma once

#include "Synth.h"

// One note of each voice the music and the effects are made of, rendered dry and at about full scale.
namespace soundgen {

// A bright, round lead: a narrow pulse over a triangle, softened, with a vibrato that comes in late.
Samples Lead(int midi, double held);
// A plucked bass with a little bite.
Samples Bass(int midi, double held);
// A short off-beat chord tone.
Samples Stab(int midi, double held);
// A glassy bell for sparkles and fanfares.
Samples Bell(int midi, double held);
Samples Kick();
Samples Snare(Rng& rng);
Samples Hat(Rng& rng, bool accent);

}  // namespace soundgen
