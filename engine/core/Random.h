#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// One shared generator. Integer draws exclude the upper bound; float draws include both bounds.
class Random {
public:
    static void initState(uint32_t seed);
    static void randomize();  // a fresh seed from the system

    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();

    static std::mt19937& generator();
};

}  // namespace engine
