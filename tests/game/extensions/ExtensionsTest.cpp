/*
 * Pins down the edge behaviour of small helpers for ranges, lists, vectors and animation curves.
 * Most checks are tables of input and expected output, with inputs outside the valid range placed
 * beside ordinary ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/extensions/AnimationCurveExtensions.h"
#include "game/extensions/ListExtensions.h"
#include "game/extensions/MathExt.h"
#include "game/extensions/VectorExtensions.h"

namespace hideaway {
namespace {

// Inputs outside the source range are clamped: -1 gives 0 and 11 gives 100. The target range may
// run downwards, so 15 in 10 to 20 maps to the middle of 1 to 0.
TEST(MathExtTest, Map) {
    const struct {
        float value, expected;
    } cases[] = {{5, 50}, {10, 100}, {-1, 0}, {0, 0}, {2.5f, 25}, {11, 100}};
    for (const auto& c : cases)
        EXPECT_NEAR(MathExt::Map(c.value, 0, 10, 0, 100), c.expected, 1e-4f) << c.value;
    EXPECT_NEAR(MathExt::Map(15, 10, 20, 1, 0), 0.5f, 1e-5f);
}

// Moving 0 to 2 puts A before C, giving BACD; once A is removed, C sits at index 1. An index equal
// to the size is a valid target and means the end, but not a valid source. Other indices out of
// range leave the list unchanged.
TEST(ListExtensionsTest, MoveLandsInFrontOfTheElementThatStoodAtNewIndex) {
    const struct {
        int from, to;
        std::string expected;
    } cases[] = {{0, 2, "BACD"}, {3, 0, "DABC"},  {0, 4, "BCDA"}, {2, 2, "ABCD"},
                 {1, 0, "BACD"}, {-1, 2, "ABCD"}, {4, 0, "ABCD"}, {0, 5, "ABCD"}};
    for (const auto& c : cases) {
        std::vector<char> list{'A', 'B', 'C', 'D'};
        ListExtensions::Move(list, c.from, c.to);
        EXPECT_EQ(std::string(list.begin(), list.end()), c.expected) << c.from << "->" << c.to;
    }
}

TEST(ListExtensionsTest, MoveByItem) {
    std::string a = "A", b = "B", c = "C", d = "D", stranger = "X";
    std::vector<std::string*> list{&a, &b, &c, &d};
    ListExtensions::Move(list, &a, 2);
    EXPECT_EQ(list, (std::vector<std::string*>{&b, &a, &c, &d}));
    // A null item and one not in the list are both ignored.
    ListExtensions::Move(list, static_cast<std::string*>(nullptr), 0);
    ListExtensions::Move(list, &stranger, 0);
    EXPECT_EQ(list, (std::vector<std::string*>{&b, &a, &c, &d}));
}

// A nullopt keeps the component, while an explicit 0 replaces it. The plane helpers drop y on the
// way out and take it back as a separate argument.
TEST(VectorExtensionsTest, WithAndThePlane) {
    EXPECT_EQ(VectorExtensions::With(glm::vec3(1, 2, 3), std::nullopt, 9.0f), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::With(glm::vec3(1, 2, 3), 0.0f, std::nullopt, 0.0f), glm::vec3(0, 2, 0));
    EXPECT_EQ(VectorExtensions::With(glm::vec2(1, 2), std::nullopt, 5.0f), glm::vec2(1, 5));
    EXPECT_EQ(VectorExtensions::ToXZ(glm::vec3(1, 2, 3)), glm::vec2(1, 3));
    EXPECT_EQ(VectorExtensions::FromXZ(glm::vec2(1, 3), 7.0f), glm::vec3(1, 7, 3));
}

TEST(AnimationCurveExtensionsTest, KeyTimes) {
    const engine::AnimationCurve curve({{0.5f, 1.0f}, {2.0f, 3.0f}});
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::FirstKeyframeTime(curve), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::LastKeyframeTime(curve), 2.0f);
    // Full time is the span between the first and last keys, 2.0 - 0.5, not the time of the last
    // key. A curve without keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::FullTime(curve), 1.5f);
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::FullTime(engine::AnimationCurve()), 0.0f);
}

}  // namespace
}  // namespace hideaway
