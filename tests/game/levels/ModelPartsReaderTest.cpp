/*
 * Checks how the parts and surface patterns of a model are read from JSON. The part tests go
 * through PropCatalogue::Parse with a one-lamp catalogue, so they see what a finished prop ends up
 * with; the pattern test calls ModelPartsReader directly. Bad input in these cases adds text to
 * the problems vector, and the value falls back to something plain.
 */
#include "game/levels/ModelPartsReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "game/levels/PropCatalogue.h"

namespace hideaway {
namespace {

// Pastes the given text in as the value of "parts", so it must be valid JSON but need not be a
// list.
std::string Prop(const std::string& parts) {
    return R"({"props": [{"type": "lamp", "shape": "cylinder", "size": [0.4, 1.2, 0.4], "colors": ["#FFE066"],
               "parts": )" +
           parts + "}]}";
}

TEST(ModelPartsReaderTest, APropsPartsAreReadWithEveryField) {
    std::vector<std::string> problems;
    const PropCatalogue catalogue =
        PropCatalogue::Parse(Prop(R"([{"shape": "cylinder", "size": [0.3, 0.05, 0.3], "color": "#404040"},
                 {"shape": "torus", "size": [0.4, 0.1, 0.4], "offset": [0, 1.0, 0.1], "rotation": [90, 0, 0],
                  "color": "#FF0000", "pattern": "planks"}])"),
                             "test", problems);
    EXPECT_TRUE(problems.empty());
    const PropDefinition* lamp = catalogue.Find("lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->parts.size(), 2u);
    const GeometryPart& ring = lamp->parts[1];
    EXPECT_EQ(ring.shape, GeometryShape::Torus);
    EXPECT_EQ(ring.size, glm::vec3(0.4f, 0.1f, 0.4f));
    EXPECT_EQ(ring.offset, glm::vec3(0.0f, 1.0f, 0.1f));
    EXPECT_EQ(ring.rotation, glm::vec3(90.0f, 0.0f, 0.0f));
    EXPECT_EQ(ring.color, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(ring.pattern, SurfacePattern::Planks);
    // The first part names no offset, which leaves it at zero.
    EXPECT_EQ(lamp->parts[0].offset, glm::vec3(0.0f));
    // The part turned a quarter about x stands on its edge at its offset.
    const glm::vec4 rim = ring.Placement() * glm::vec4(0.0f, 0.0f, 0.2f, 1.0f);
    EXPECT_NEAR(std::abs(rim.y - 1.0f), 0.2f, 1e-4f);
    EXPECT_NEAR(rim.z, 0.1f, 1e-4f);
}

// A bad part costs the model its parts (it falls back to its plain shape) with one problem line; the prop
// itself stays in the catalogue.
TEST(ModelPartsReaderTest, ABadPartLeavesThePlainShapeAndKeepsTheProp) {
    struct Case {
        const char* name;
        std::string parts;
    };
    std::string tooMany = "[";
    // The <= makes one part more than the limit. Each is valid alone, so only their number can be
    // the problem.
    for (size_t i = 0; i <= ModelPartsReader::MaxModelParts; ++i)
        tooMany += std::string(i ? "," : "") + R"({"shape": "box", "size": [0.1, 0.1, 0.1]})";
    tooMany += "]";
    // The first case puts a good box before the bad part, so parts already read have to be dropped
    // too.
    const Case cases[] = {
        {"unknown shape", R"([{"shape": "box", "size": [1, 1, 1]}, {"shape": "teapot", "size": [1, 1, 1]}])"},
        {"no size", R"([{"shape": "box"}])"},
        {"negative size", R"([{"shape": "box", "size": [1, -1, 1]}])"},
        {"not an object", R"([3])"},
        {"bad colour", R"([{"shape": "box", "size": [1, 1, 1], "color": "red"}])"},
        {"unknown pattern", R"([{"shape": "box", "size": [1, 1, 1], "pattern": "polka"}])"},
        {"parts not a list", R"({"shape": "box"})"},
        {"too many parts", tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        const PropCatalogue catalogue = PropCatalogue::Parse(Prop(c.parts), "test", problems);
        const PropDefinition* lamp = catalogue.Find("lamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(lamp->parts.empty());
        // Cylinder is the lamp's own shape from Prop, untouched by the bad parts.
        EXPECT_EQ(lamp->shape, GeometryShape::Cylinder);
        EXPECT_FALSE(problems.empty());
    }
}

// A missing pattern is fine and reports nothing, while an unknown name or a value that isn't text
// is a problem; all three leave None.
TEST(ModelPartsReaderTest, PatternsAreReadAndAnUnknownOneLeavesTheSurfacePlain) {
    const struct {
        const char* json;
        SurfacePattern expected;
        bool problem;
    } cases[] = {
        {R"({"pattern": "tiles"})", SurfacePattern::Tiles, false},
        {R"({"pattern": "grass"})", SurfacePattern::Grass, false},
        {R"({})", SurfacePattern::None, false},
        {R"({"pattern": "marble"})", SurfacePattern::None, true},
        {R"({"pattern": 7})", SurfacePattern::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // New for each case, so a problem from one can't be counted in the next.
        std::vector<std::string> problems;
        JsonFieldReader reader("test", problems);
        SurfacePattern pattern = SurfacePattern::None;
        ModelPartsReader::ReadPattern(reader, nlohmann::json::parse(c.json), "floor 0", pattern);
        EXPECT_EQ(pattern, c.expected);
        EXPECT_EQ(!problems.empty(), c.problem);
    }
}

}  // namespace
}  // namespace hideaway
