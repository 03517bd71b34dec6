#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The building blocks of every generated sound. All arithmetic is plain IEEE double with our own sine and
// exponential, so that the output is the same bytes on every machine (the committed files are checked
// against it).
namespace soundgen {

inline constexpr int SampleRate = 22050;
inline constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<double>;

std::size_t ToSamples(double seconds);
double Sine(double cycles);  // sin(2 pi cycles)
double Exp(double x);
double NoteHz(int midi);  // equal temperament, A4 (69) = 440 Hz

// Noise that repeats run after run.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
    uint32_t Next();
    double Uniform();  // -1..1
    double Unit();     // 0..1
    double Range(double a, double b);

private:
    uint32_t state_;
};

// A linear attack, an exponential fall towards `sustain`, and a linear release once the note is let go; the
// note ends silent, so nothing clicks.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;  // time constant of the fall, seconds
    double sustain = 0.0;
    double release = 0.05;
    double At(double t, double held) const;
    double Length(double held) const { return held + release; }
};

// Band-limited oscillators (PolyBLEP), phase in cycles 0..1.
double Saw(double phase, double step);
double Pulse(double phase, double step, double duty);
double Triangle(double phase);

class OnePole {
public:
    explicit OnePole(double cutoffHz);
    double Low(double x);
    double High(double x) { return x - Low(x); }

private:
    double a_;
    double y_ = 0.0;
};

// A state-variable filter whose centre may move from sample to sample.
class BandPass {
public:
    explicit BandPass(double q) : damping_(1.0 / q) {}
    double Process(double x, double centreHz);

private:
    double damping_;
    double low_ = 0.0;
    double band_ = 0.0;
};

// Adds `source` into `into` from sample `at`, growing `into` when needed.
void MixInto(Samples& into, const Samples& source, std::size_t at, double gain = 1.0);
// A feedback echo: every `delay` seconds a copy `feedback` times quieter.
void Echo(Samples& s, double delaySeconds, double feedback, double mix);
// A small room: a few comb filters and an all-pass, mixed in at `wet`.
void Room(Samples& s, double wet, double size = 1.0);
// Scales the loudest sample to `peak`.
void Normalise(Samples& s, double peak);
// Fades the first and last milliseconds so the file starts and ends at rest.
void SoftEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds);
// Gentle saturation that keeps small values as they are.
double SoftClip(double x);

}  // namespace soundgen
