/*
 * Draws every number from one shared Mersenne Twister, so a fixed seed repeats the whole sequence
 * as long as the calls come in the same order. The shapes are built from value() and the float
 * range.
 */
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

std::mt19937& shared() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

// Tests start each case from the same sequence, the first one too: registered before anything draws.
const StaticReset resetShared{[] { shared().seed(std::mt19937::default_seed); }};

}  // namespace

void Random::initState(uint32_t seed) {
    shared().seed(seed);
}
void Random::randomize() {
    shared().seed(std::random_device{}());
}
std::mt19937& Random::generator() {
    return shared();
}

// An empty or reversed range returns minInclusive without drawing. The span is taken in 64 bits
// because INT_MIN to INT_MAX overflows an int; range(3, 6) has span 3, draws 0 to 2 and returns 3
// to 5.
int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> dist(0, span - 1);
    return static_cast<int>(minInclusive + static_cast<int64_t>(dist(shared())));
}

float Random::value() {
    // Both ends included: 2^32 - 1 steps from 0 to 1.
    const uint32_t bits = shared()();
    return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

float Random::range(float minInclusive, float maxInclusive) {
    const float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

glm::vec2 Random::insideUnitCircle() {
    const float angle = range(0.0f, 6.2831853f);
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, and that inner disc holds a quarter of the area.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Bands of equal height on a sphere have equal area, so a uniform z does not crowd the poles.
glm::vec3 Random::onUnitSphere() {
    const float z = range(-1.0f, 1.0f);
    const float angle = range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5.
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace engine
