#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace engine {

enum class ProfileCategory : uint8_t { Game, Physics, Navigation, Render };
inline constexpr int ProfileCategoryCount = 4;

// Where the CPU time of one frame goes. Modules time themselves with a Scope; the frame's owner (the app's
// loop, a benchmark) brackets the frame with beginFrame/endFrame, and Game is whatever the frame spent
// outside the other categories. Main thread only; nothing allocates.
class Profiler {
public:
    using Clock = std::chrono::steady_clock;

    struct FrameTimes {
        std::array<double, ProfileCategoryCount> seconds{};
        double total = 0.0;
        uint64_t frames = 0;  // frames finished so far

        double ms(ProfileCategory c) const { return seconds[static_cast<size_t>(c)] * 1000.0; }
        double totalMs() const { return total * 1000.0; }
    };

    // Adds time to a category of the running frame for as long as it lives. Scopes of one category may
    // nest: only the outermost counts, so nothing is counted twice.
    class Scope {
    public:
        explicit Scope(ProfileCategory category);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ProfileCategory category_;
        bool outer_;
        Clock::time_point start_;
    };

    static void beginFrame();
    // Closes the running frame; Game gets the total minus the other categories (never below zero).
    static void endFrame();
    // The last finished frame. Time added while no frame runs is dropped by the next beginFrame.
    static const FrameTimes& lastFrame();
    static void add(ProfileCategory category, double seconds);
    // Forgets everything, for tests and benchmarks that measure from a clean start.
    static void reset();
};

}  // namespace engine
