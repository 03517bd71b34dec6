#include "Sounds.h"

#include <array>

#include "Instruments.h"

// The background tune: sixteen bars in C major at 150 beats a minute, a lead over a bouncing bass, off-beat
// chords and a light beat, with a bell counter-line in the second half. The echoes that run past the end are
// folded back onto the start, so the loop has no seam.
namespace soundgen {

namespace {

constexpr double Beat = 0.4;  // 150 beats a minute
constexpr double Eighth = Beat / 2.0;
constexpr int Bars = 16;
constexpr int EighthsPerBar = 8;

struct Note {
    int midi;     // 0 is a rest
    int eighths;  // length
};

enum Chord { C, G, Am, F, Em };

// Root of the bass (C3 = 48 and up) and the chord's three tones around middle C.
struct ChordShape {
    int root;
    std::array<int, 3> tones;
};

ChordShape Shape(Chord c) {
    switch (c) {
        case C:
            return {48, {60, 64, 67}};
        case G:
            return {55, {59, 62, 67}};
        case Am:
            return {57, {60, 64, 69}};
        case F:
            return {53, {60, 65, 69}};
        case Em:
            return {52, {59, 64, 67}};
    }
    return {48, {60, 64, 67}};
}

constexpr std::array<Chord, Bars> Progression{C, G, Am, F, C, G, F, G, Am, F, C, G, F, G, C, G};

// MIDI numbers: C5 72, D5 74, E5 76, F5 77, G5 79, A5 81, B5 83, C6 84, D6 86; A4 69, B4 71.
const std::vector<std::vector<Note>>& Melody() {
    static const std::vector<std::vector<Note>> bars{
        {{76, 1}, {76, 1}, {79, 2}, {81, 1}, {79, 1}, {76, 2}},
        {{74, 1}, {74, 1}, {79, 2}, {83, 1}, {81, 1}, {79, 2}},
        {{72, 1}, {76, 1}, {81, 2}, {79, 2}, {76, 2}},
        {{77, 1}, {76, 1}, {74, 1}, {72, 1}, {69, 2}, {72, 2}},
        {{76, 1}, {76, 1}, {79, 2}, {81, 1}, {79, 1}, {76, 2}},
        {{74, 1}, {74, 1}, {79, 2}, {83, 1}, {84, 1}, {86, 2}},
        {{84, 2}, {81, 2}, {77, 1}, {79, 1}, {81, 2}},
        {{79, 3}, {77, 1}, {76, 2}, {74, 2}},
        {{81, 1}, {83, 1}, {84, 2}, {83, 1}, {81, 1}, {76, 2}},
        {{77, 1}, {79, 1}, {81, 2}, {79, 1}, {77, 1}, {72, 2}},
        {{76, 1}, {77, 1}, {79, 2}, {84, 2}, {79, 2}},
        {{83, 2}, {81, 1}, {79, 1}, {74, 4}},
        {{81, 1}, {81, 1}, {84, 2}, {81, 2}, {77, 2}},
        {{83, 1}, {83, 1}, {86, 2}, {83, 2}, {79, 2}},
        {{84, 3}, {79, 1}, {76, 2}, {79, 2}},
        {{74, 1}, {76, 1}, {77, 1}, {79, 1}, {71, 2}, {74, 2}},
    };
    return bars;
}

std::size_t At(int bar, double eighth) {
    return ToSamples((bar * EighthsPerBar + eighth) * Eighth);
}

void AddLead(Samples& lead) {
    const auto& bars = Melody();
    for (int bar = 0; bar < Bars; ++bar) {
        int pos = 0;
        for (const Note& n : bars[static_cast<std::size_t>(bar)]) {
            // Slightly detached, the way a hummed tune is.
            if (n.midi) MixInto(lead, Lead(n.midi, n.eighths * Eighth * 0.86), At(bar, pos), 0.30);
            pos += n.eighths;
        }
    }
}

void AddBass(Samples& bass) {
    // Root, octave and fifth: the bounce of a cartoon march.
    static constexpr std::array<int, EighthsPerBar> Pattern{0, -1, 12, 0, 7, -1, 12, 7};
    for (int bar = 0; bar < Bars; ++bar) {
        const int root = Shape(Progression[static_cast<std::size_t>(bar)]).root;
        for (int e = 0; e < EighthsPerBar; ++e) {
            if (Pattern[static_cast<std::size_t>(e)] < 0) continue;
            const bool long_ = e + 1 < EighthsPerBar && Pattern[static_cast<std::size_t>(e + 1)] < 0;
            MixInto(bass,
                    Bass(root + Pattern[static_cast<std::size_t>(e)], (long_ ? 2.0 : 1.0) * Eighth * 0.8),
                    At(bar, e), 0.34);
        }
    }
}

void AddChords(Samples& chords) {
    for (int bar = 0; bar < Bars; ++bar) {
        const ChordShape shape = Shape(Progression[static_cast<std::size_t>(bar)]);
        for (int e = 1; e < EighthsPerBar; e += 2) {
            for (int tone : shape.tones) MixInto(chords, Stab(tone, Eighth * 0.45), At(bar, e), 0.075);
        }
    }
}

void AddBells(Samples& bells) {
    // Sixteenth-note arpeggios of the chord two octaves up, only in the second half, and softly.
    static constexpr std::array<int, 8> Order{0, 1, 2, 1, 0, 1, 2, 3};
    for (int bar = Bars / 2; bar < Bars; ++bar) {
        const ChordShape shape = Shape(Progression[static_cast<std::size_t>(bar)]);
        for (int i = 0; i < 8; ++i) {
            const int which = Order[static_cast<std::size_t>(i)];
            const int midi =
                which < 3 ? shape.tones[static_cast<std::size_t>(which)] + 12 : shape.tones[0] + 24;
            MixInto(bells, Bell(midi, 0.05), At(bar, i), i % 2 == 0 ? 0.06 : 0.04);
        }
    }
}

void AddBeat(Samples& drums) {
    Rng rng(2024);
    const Samples kick = Kick();
    for (int bar = 0; bar < Bars; ++bar) {
        const bool fill = bar % 8 == 7;
        for (int e = 0; e < EighthsPerBar; ++e) {
            if (e == 0 || e == 4 || (e == 5 && bar % 2 == 1)) MixInto(drums, kick, At(bar, e), 0.55);
            if (e == 2 || e == 6 || (fill && e == 7))
                MixInto(drums, Snare(rng), At(bar, e), fill && e == 7 ? 0.2 : 0.26);
            MixInto(drums, Hat(rng, e % 2 == 1), At(bar, e), e % 2 == 1 ? 0.07 : 0.045);
        }
    }
}

}  // namespace

Samples BackgroundMusic() {
    const std::size_t loop = At(Bars, 0);
    Samples lead, bass, chords, bells, drums;
    AddLead(lead);
    AddBass(bass);
    AddChords(chords);
    AddBells(bells);
    AddBeat(drums);
    // The lead answers itself a dotted eighth later; lead, chords and bells sit in one small room.
    Echo(lead, Eighth * 1.5, 0.32, 0.45);
    Samples tune;
    MixInto(tune, lead, 0);
    MixInto(tune, chords, 0);
    MixInto(tune, bells, 0);
    tune.resize(loop + ToSamples(2.0), 0.0);
    Room(tune, 0.22);
    Samples mix(loop + ToSamples(2.0), 0.0);
    MixInto(mix, tune, 0);
    MixInto(mix, bass, 0);
    MixInto(mix, drums, 0);
    mix.resize(loop + ToSamples(2.0), 0.0);
    // What rings past the last bar sounds over the first one when the tune comes round again.
    for (std::size_t i = loop; i < mix.size(); ++i) mix[i - loop] += mix[i];
    mix.resize(loop);
    for (double& v : mix) v = SoftClip(v);
    Normalise(mix, 0.85);
    return mix;
}

}  // namespace soundgen
