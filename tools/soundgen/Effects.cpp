#include "Instruments.h"
#include "Sounds.h"

// The one-shot sounds: the punch, the firework of a won round and the interface's clicks and jingles.
namespace soundgen {

Samples Punch() {
    // A low body that drops in pitch under a short slap of filtered noise, pushed a little into saturation.
    Samples s(ToSamples(0.34));
    Rng rng(11);
    OnePole slapTone(2600.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double hz = 46.0 + 120.0 * Exp(-t / 0.025);
        phase += hz / SampleRate;
        const double attack = t < 0.0015 ? t / 0.0015 : 1.0;
        const double body = Sine(phase) * Exp(-t / 0.085);
        const double slap = slapTone.Low(rng.Uniform()) * Exp(-t / 0.014) * 1.6;
        s[i] = SoftClip(1.6 * (body + slap) * attack);
    }
    SoftEdges(s, 0.0, 0.04);
    Normalise(s, 0.9);
    return s;
}

Samples Firework() {
    // A rising whoosh, the bang, then crackles that thin out, all in a wide space.
    constexpr double BangAt = 0.75;
    Samples s(ToSamples(2.6));
    Rng rng(42);
    BandPass whoosh(2.5);
    OnePole bangTone(1800.0);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double v = 0.0;
        if (t < BangAt) {
            const double k = t / BangAt;
            const double centre = 500.0 * Exp(k * 1.8);  // about 500 Hz up to 3 kHz
            v += whoosh.Process(rng.Uniform(), centre) * k * k * 0.55;
        } else {
            const double u = t - BangAt;
            thumpPhase += (55.0 + 40.0 * Exp(-u / 0.04)) / SampleRate;
            v += bangTone.Low(rng.Uniform()) * Exp(-u / 0.1) * 2.2;
            v += Sine(thumpPhase) * Exp(-u / 0.16) * 0.8;
        }
        s[i] = v;
    }
    Room(s, 0.35, 1.6);
    // Crackles: tiny bursts of bright noise at random moments, rarer and quieter as the sparks fall. They
    // stay nearly dry, so each one is heard on its own.
    Samples sparks(s.size(), 0.0);
    OnePole crackleLow(5000.0);
    for (double t = BangAt + 0.06; t < 2.4;) {
        const double u = t - BangAt;
        const double level = Exp(-u / 0.6);
        const std::size_t at = ToSamples(t);
        const std::size_t length = ToSamples(rng.Range(0.002, 0.006));
        const double gain = rng.Range(0.6, 1.5) * level;
        for (std::size_t j = 0; j < length && at + j < sparks.size(); ++j) {
            const double shape = 1.0 - static_cast<double>(j) / static_cast<double>(length);
            sparks[at + j] += crackleLow.High(rng.Uniform()) * gain * shape;
        }
        t += rng.Range(0.008, 0.03) / (0.35 + level);
    }
    Room(sparks, 0.12);
    MixInto(s, sparks, 0);
    Echo(s, 0.23, 0.3, 0.35);
    SoftEdges(s, 0.0, 0.3);
    Normalise(s, 0.9);
    return s;
}

Samples Click() {
    // A soft wooden tick: two partials a touch apart, gone in a few hundredths of a second.
    Samples s(ToSamples(0.07));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double attack = t < 0.001 ? t / 0.001 : 1.0;
        s[i] = (Sine(1450.0 * t) + 0.35 * Sine(2900.0 * t)) * Exp(-t / 0.011) * attack;
    }
    SoftEdges(s, 0.0, 0.01);
    Normalise(s, 0.8);
    return s;
}

Samples Pop() {
    // A bubble: a sine that bends up quickly.
    Samples s(ToSamples(0.16));
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += (350.0 + 800.0 * (1.0 - Exp(-t / 0.03))) / SampleRate;
        const double attack = t < 0.002 ? t / 0.002 : 1.0;
        s[i] = Sine(phase) * Exp(-t / 0.04) * attack;
    }
    SoftEdges(s, 0.0, 0.02);
    Normalise(s, 0.85);
    return s;
}

namespace {

Samples Chime(int midi, double held, double tau) {
    const Envelope env{0.002, tau, 0.0, 0.05};
    const double hz = NoteHz(midi);
    const double step = hz / SampleRate;
    Samples s(ToSamples(env.Length(held)));
    OnePole tone(5000.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        s[i] = (0.45 * tone.Low(Pulse(phase, step, 0.5)) + 0.55 * Sine(phase)) * env.At(t, held);
    }
    return s;
}

}  // namespace

Samples Coin() {
    // The two rising notes every coin makes: B5 then E6.
    Samples s;
    MixInto(s, Chime(83, 0.07, 0.5), 0);
    MixInto(s, Chime(88, 0.38, 0.16), ToSamples(0.07));
    Room(s, 0.15);
    SoftEdges(s, 0.0, 0.03);
    Normalise(s, 0.8);
    return s;
}

Samples Win() {
    // C major climbing to the top C, then the whole chord held with the lead's vibrato and bells on top.
    Samples s;
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) MixInto(s, Lead(arpeggio[i], 0.1), ToSamples(0.11 * i), 0.5);
    const double chordAt = 0.46;
    for (int midi : {72, 76, 79, 84}) MixInto(s, Lead(midi, 0.75), ToSamples(chordAt), 0.3);
    for (int i = 0; i < 4; ++i) MixInto(s, Bell(arpeggio[i] + 12, 0.05), ToSamples(chordAt + 0.06 * i), 0.25);
    s.resize(s.size() + ToSamples(0.4), 0.0);
    Echo(s, 0.18, 0.3, 0.3);
    Room(s, 0.25);
    SoftEdges(s, 0.0, 0.2);
    Normalise(s, 0.85);
    return s;
}

Samples Lose() {
    // Three falling steps and a long low note that wobbles: the cartoon "oh no".
    Samples s;
    const int steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) MixInto(s, Lead(steps[i] - 12, 0.24), ToSamples(0.3 * i), 0.5);
    MixInto(s, Lead(64 - 12, 0.8), ToSamples(0.9), 0.55);
    MixInto(s, Bass(40, 0.8), ToSamples(0.9), 0.3);
    s.resize(s.size() + ToSamples(0.2), 0.0);
    Room(s, 0.2);
    SoftEdges(s, 0.0, 0.15);
    Normalise(s, 0.8);
    return s;
}

const std::vector<GeneratedSound>& AllSounds() {
    static const std::vector<GeneratedSound> sounds{
        {"BGMusic", BackgroundMusic},
        {"Firework", Firework},
        {"Punch", Punch},
        {"Click", Click},
        {"Pop", Pop},
        {"Coin", Coin},
        {"Win", Win},
        {"Lose", Lose},
    };
    return sounds;
}

}  // namespace soundgen
