#include "Synth.h"

#include <algorithm>

namespace soundgen {

std::size_t ToSamples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * SampleRate + 0.5);
}

double Sine(double cycles) {
    // Reduce to a quarter wave, then a Taylor series good to about 1e-12 there.
    double x = cycles - static_cast<double>(static_cast<long long>(cycles));
    if (x < 0.0) x += 1.0;
    double sign = 1.0;
    if (x >= 0.5) {
        x -= 0.5;
        sign = -1.0;
    }
    if (x > 0.25) x = 0.5 - x;
    const double r = 2.0 * Pi * x;
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 1; n <= 8; ++n) {
        term = -term * r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sign * sum;
}

double Exp(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    // e^x = 2^k e^r with |r| <= ln2 / 2.
    constexpr double Ln2 = 0.69314718055994530942;
    const double kf = x / Ln2;
    const long long k = static_cast<long long>(kf < 0.0 ? kf - 0.5 : kf + 0.5);
    const double r = x - static_cast<double>(k) * Ln2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 16; ++n) {
        term = term * r / static_cast<double>(n);
        sum += term;
    }
    double scale = 1.0;
    if (k > 0) {
        for (long long i = 0; i < k; ++i) scale *= 2.0;
    } else {
        for (long long i = 0; i < -k; ++i) scale *= 0.5;
    }
    return sum * scale;
}

double NoteHz(int midi) {
    // 2^(n/12) for the twelve semitones above A, so that no library power is needed.
    static constexpr double Semitone[12] = {1.0,
                                            1.0594630943592953,
                                            1.1224620483093730,
                                            1.1892071150027210,
                                            1.2599210498948732,
                                            1.3348398541700344,
                                            1.4142135623730951,
                                            1.4983070768766815,
                                            1.5874010519681994,
                                            1.6817928305074290,
                                            1.7817974362806785,
                                            1.8877486253633868};
    int fromA = midi - 69;
    double octave = 1.0;
    while (fromA < 0) {
        fromA += 12;
        octave *= 0.5;
    }
    while (fromA >= 12) {
        fromA -= 12;
        octave *= 2.0;
    }
    return 440.0 * octave * Semitone[fromA];
}

uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Rng::Unit() {
    return static_cast<double>(Next()) / 4294967295.0;
}
double Rng::Uniform() {
    return Unit() * 2.0 - 1.0;
}
double Rng::Range(double a, double b) {
    return a + (b - a) * Unit();
}

double Envelope::At(double t, double held) const {
    if (t < 0.0) return 0.0;
    auto level = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1.0 - sustain) * Exp(-(at - attack) / decay);
    };
    if (t < held) return level(t);
    if (release <= 0.0 || t >= held + release) return 0.0;
    return level(held) * (1.0 - (t - held) / release);
}

namespace {

double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - static_cast<double>(static_cast<long long>(phase));
}

}  // namespace

double Saw(double phase, double step) {
    return 2.0 * phase - 1.0 - Blep(phase, step);
}

double Pulse(double phase, double step, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += Blep(phase, step);
    v -= Blep(Wrap(phase + 1.0 - duty), step);
    // A narrow pulse sits mostly low; taking its mean out keeps the mix centred.
    return v - (2.0 * duty - 1.0);
}

double Triangle(double phase) {
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

OnePole::OnePole(double cutoffHz) : a_(1.0 - Exp(-2.0 * Pi * cutoffHz / SampleRate)) {}

double OnePole::Low(double x) {
    y_ += a_ * (x - y_);
    return y_;
}

double BandPass::Process(double x, double centreHz) {
    const double f = 2.0 * Sine(centreHz / (2.0 * SampleRate));
    low_ += f * band_;
    const double high = x - low_ - damping_ * band_;
    band_ += f * high;
    return band_;
}

void MixInto(Samples& into, const Samples& source, std::size_t at, double gain) {
    if (into.size() < at + source.size()) into.resize(at + source.size(), 0.0);
    for (std::size_t i = 0; i < source.size(); ++i) into[at + i] += gain * source[i];
}

void Echo(Samples& s, double delaySeconds, double feedback, double mix) {
    const std::size_t d = ToSamples(delaySeconds);
    if (d == 0) return;
    Samples wet(s.size(), 0.0);
    for (std::size_t i = d; i < s.size(); ++i) wet[i] = feedback * (s[i - d] + wet[i - d]);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += mix * wet[i];
}

void Room(Samples& s, double wet, double size) {
    // Mutually prime delays, so the echoes do not pile up into one ringing note.
    static constexpr double CombMs[4] = {29.7, 37.1, 41.1, 43.7};
    static constexpr double AllPassMs = 5.0;
    Samples sum(s.size(), 0.0);
    for (double ms : CombMs) {
        const std::size_t d = std::max<std::size_t>(1, ToSamples(ms * size / 1000.0));
        Samples comb(s.size(), 0.0);
        OnePole damp(4500.0);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double back = i >= d ? comb[i - d] : 0.0;
            comb[i] = s[i] + 0.72 * damp.Low(back);
            sum[i] += comb[i] * 0.25;
        }
    }
    const std::size_t a = ToSamples(AllPassMs / 1000.0);
    constexpr double g = 0.5;
    Samples out(s.size(), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double xd = i >= a ? sum[i - a] : 0.0;
        const double yd = i >= a ? out[i - a] : 0.0;
        out[i] = -g * sum[i] + xd + g * yd;
    }
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (1.0 - wet) * s[i] + wet * out[i];
}

void Normalise(Samples& s, double peak) {
    double top = 0.0;
    for (double v : s) top = std::max(top, v < 0.0 ? -v : v);
    if (top <= 0.0) return;
    const double gain = peak / top;
    for (double& v : s) v *= gain;
}

void SoftEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t in = std::min(s.size(), ToSamples(fadeInSeconds));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<double>(i) / static_cast<double>(in);
    const std::size_t out = std::min(s.size(), ToSamples(fadeOutSeconds));
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

double SoftClip(double x) {
    return x / (1.0 + (x < 0.0 ? -x : x) * 0.5);
}

}  // namespace soundgen
