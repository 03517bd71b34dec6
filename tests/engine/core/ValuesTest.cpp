/*
 * Checks small value helpers through their results: seeded random draws, curve evaluation, and the
 * lookup of layers by name and mask. The random tests draw from state shared behind static calls,
 * so they seed it first to make the draws repeatable. The curve and layer tests need no setup.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsIncludeBoth) {
    Random::initState(3);
    std::set<int> seen;
    // The set drops repeats, so after 2000 draws it holds just the values that came up: 0 to 3,
    // without the upper bound 4.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty integer range gives back its bound, and -2 to -1 leaves -2 as the sole choice.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(-2, -1), -2);
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, SameSeedRepeatsTheSameDraws) {
    Random::initState(42);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::range(0.0f, 10.0f) + static_cast<float>(Random::range(0, 9)));
    Random::initState(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(first[static_cast<size_t>(i)],
                  Random::range(0.0f, 10.0f) + static_cast<float>(Random::range(0, 9)));
    }
}

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsTheEnds) {
    const AnimationCurve line = AnimationCurve::linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.evaluate(9.0f), 4.0f);
    const AnimationCurve ease = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 0.5f);
    // Easing starts flat, so early on the curve lies below the straight line, although both pass
    // through 0.5 halfway.
    EXPECT_LT(ease.evaluate(0.1f), 0.1f);
    // Keys given out of order are sorted by time, so the one at 1 comes first.
    AnimationCurve unsorted({{2.0f, 20.0f}, {1.0f, 10.0f}});
    EXPECT_FLOAT_EQ(unsorted.keys().front().time, 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1.0f), 0.0f);
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::nameToLayer("Wall"), Layers::Wall);
    EXPECT_EQ(LayerMask::nameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::nameToLayer(""), -1);
    const LayerMask mask = LayerMask::getMask({"Wall", "Prop", "Nope"});
    EXPECT_TRUE(mask.contains(Layers::Wall));
    EXPECT_TRUE(mask.contains(Layers::Prop));
    EXPECT_FALSE(mask.contains(Layers::Default));
    // The unknown name adds no bit: the value is exactly the two known layers' bits.
    EXPECT_EQ(mask.value, (1u << Layers::Wall) | (1u << Layers::Prop));
    for (const char* name : {"Default", "Wall", "Prop", "Interior", "Character", "UI", "Preview"}) {
        EXPECT_GE(LayerMask::nameToLayer(name), 0) << name;
    }
}

}  // namespace
