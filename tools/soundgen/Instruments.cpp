#include "Instruments.h"

namespace soundgen {

Samples Lead(int midi, double held) {
    const Envelope env{0.008, 0.45, 0.55, 0.07};
    const double hz = NoteHz(midi);
    Samples s(ToSamples(env.Length(held)));
    OnePole tone(3200.0);
    double phase = 0.0;
    double vibratoPhase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double depth = t < 0.18 ? 0.0 : 0.004 * (t - 0.18 < 0.2 ? (t - 0.18) / 0.2 : 1.0);
        vibratoPhase += 5.5 / SampleRate;
        const double step = hz * (1.0 + depth * Sine(vibratoPhase)) / SampleRate;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        const double raw = 0.55 * Pulse(phase, step, 0.25) + 0.45 * Triangle(phase);
        s[i] = tone.Low(raw) * env.At(t, held);
    }
    return s;
}

Samples Bass(int midi, double held) {
    const Envelope env{0.004, 0.16, 0.35, 0.05};
    const double hz = NoteHz(midi);
    Samples s(ToSamples(env.Length(held)));
    OnePole tone(900.0);
    double phase = 0.0;
    const double step = hz / SampleRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        const double raw = 0.7 * Triangle(phase) + 0.3 * Saw(phase, step) + 0.3 * Sine(phase);
        s[i] = tone.Low(raw) * env.At(t, held);
    }
    return s;
}

Samples Stab(int midi, double held) {
    const Envelope env{0.003, 0.07, 0.25, 0.04};
    const double hz = NoteHz(midi);
    Samples s(ToSamples(env.Length(held)));
    OnePole tone(2200.0);
    double phase = 0.0;
    const double step = hz / SampleRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        s[i] = tone.Low(Pulse(phase, step, 0.5)) * env.At(t, held);
    }
    return s;
}

Samples Bell(int midi, double held) {
    const Envelope env{0.002, 0.35, 0.0, 0.15};
    const Envelope shimmer{0.001, 0.06, 0.0, 0.05};
    const double hz = NoteHz(midi);
    Samples s(ToSamples(env.Length(held)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double body = Sine(hz * t) + 0.35 * Sine(2.0 * hz * t);
        // An inharmonic partial that dies quickly gives the strike.
        const double strike = 0.5 * Sine(5.4 * hz * t) * shimmer.At(t, held);
        s[i] = (body * env.At(t, held) + strike) * 0.7;
    }
    return s;
}

Samples Kick() {
    Samples s(ToSamples(0.32));
    Rng rng(7);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double hz = 48.0 + 110.0 * Exp(-t / 0.03);
        phase += hz / SampleRate;
        const double attack = t < 0.002 ? t / 0.002 : 1.0;
        const double body = Sine(phase) * Exp(-t / 0.11) * attack;
        const double click = rng.Uniform() * Exp(-t / 0.003) * 0.25;
        s[i] = body + click;
    }
    SoftEdges(s, 0.0, 0.03);
    return s;
}

Samples Snare(Rng& rng) {
    Samples s(ToSamples(0.24));
    BandPass band(0.9);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        phase += 185.0 / SampleRate;
        const double attack = t < 0.0015 ? t / 0.0015 : 1.0;
        const double tone = Sine(phase) * Exp(-t / 0.04);
        const double noise = band.Process(rng.Uniform(), 2400.0) * Exp(-t / 0.06);
        s[i] = (0.45 * tone + 0.9 * noise) * attack;
    }
    SoftEdges(s, 0.0, 0.03);
    return s;
}

Samples Hat(Rng& rng, bool accent) {
    Samples s(ToSamples(accent ? 0.09 : 0.05));
    OnePole low(6500.0);
    const double tau = accent ? 0.03 : 0.014;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double attack = t < 0.001 ? t / 0.001 : 1.0;
        s[i] = low.High(rng.Uniform()) * Exp(-t / tau) * attack;
    }
    SoftEdges(s, 0.0, 0.01);
    return s;
}

}  // namespace soundgen
