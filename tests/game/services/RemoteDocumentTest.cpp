/*
 * Checks the conversion between JSON text and the flat list of keys and typed values used for
 * remote configuration: which kinds survive, what is skipped, and which texts are refused as a
 * whole. Read reports a refusal through an empty result together with a filled problem text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/services/RemoteDocument.h"

namespace hideaway {
namespace {

using Value = RemoteConfigValues::Value;

// Returns the first match as a pointer into values, so it is good only while that list lives; a
// missing key gives null.
const Value* Find(const RemoteDocument::Values& values, const std::string& key) {
    for (const auto& [k, v] : values) {
        if (k == key) return &v;
    }
    return nullptr;
}

TEST(RemoteDocumentTest, EveryKindKeepsItsKindAndStructuredValuesTheirText) {
    std::string problem;
    std::vector<std::string> skipped;
    const auto values = RemoteDocument::Read(
        R"({"a":true,"b":-7,"c":2.5,"d":"text","e":{"Rewards":[1, 2]},"f":null,"g":18446744073709551615})",
        problem, &skipped);
    ASSERT_TRUE(values) << problem;
    EXPECT_EQ(*Find(*values, "a"), Value(true));
    EXPECT_EQ(*Find(*values, "b"), Value(int64_t{-7}));
    EXPECT_EQ(*Find(*values, "c"), Value(2.5));
    EXPECT_EQ(*Find(*values, "d"), Value(std::string("text")));
    // Structured values are kept as rewritten compact text: the space in [1, 2] is gone.
    EXPECT_EQ(*Find(*values, "e"), Value(std::string(R"({"Rewards":[1,2]})")));
    EXPECT_EQ(Find(*values, "f"), nullptr);
    // A null value does not fail the document; its key is left out and reported here.
    EXPECT_EQ(skipped, std::vector<std::string>{"f"});
    // The number is 2^64 - 1, above the int64_t limit of 9223372036854775807, so it is kept as a
    // double and loses exactness.
    ASSERT_NE(Find(*values, "g"), nullptr);
    EXPECT_TRUE(std::holds_alternative<double>(*Find(*values, "g"))) << "too large for a signed integer";
}

TEST(RemoteDocumentTest, WhatIsWrittenReadsBackTheSame) {
    const RemoteDocument::Values original = {{"level_wheel", false},
                                             {"time_for_hide", 12.5},
                                             {"games_without_internet", int64_t{4}},
                                             {"skin_prices", std::string(R"({"values":[]})")}};
    std::string problem;
    const auto read = RemoteDocument::Read(RemoteDocument::Write(original), problem);
    ASSERT_TRUE(read) << problem;
    for (const auto& [key, value] : original) {
        SCOPED_TRACE(key);
        ASSERT_NE(Find(*read, key), nullptr);
        EXPECT_EQ(*Find(*read, key), value);
    }
}

TEST(RemoteDocumentTest, RejectsWhatIsNotABoundedObject) {
    // The outer object counts as one level, so depth - 1 arrays go inside: nested(3) gives
    // {"k":[[]]}.
    const auto nested = [](int depth) {
        return "{\"k\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The oversized text is MaxBytes + 8 bytes long, eight being the characters wrapped around the
    // run of x.
    const Case cases[] = {
        {"empty", "", false},
        {"truncated", R"({"a":)", false},
        {"an array", "[1]", false},
        {"a number", "3", false},
        {"deepest allowed", nested(RemoteDocument::MaxDepth), true},
        {"one level too deep", nested(RemoteDocument::MaxDepth + 1), false},
        {"brackets inside a string do not count", "{\"k\":\"" + std::string(100, '[') + "\"}", true},
        {"an escaped quote keeps the string open", R"({"k":"\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         true},
        {"just over the size bound", "{\"k\":\"" + std::string(RemoteDocument::MaxBytes, 'x') + "\"}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto values = RemoteDocument::Read(c.text, problem);
        EXPECT_EQ(values.has_value(), c.accepted);
        EXPECT_EQ(problem.empty(), c.accepted);
    }
}

}  // namespace
}  // namespace hideaway
