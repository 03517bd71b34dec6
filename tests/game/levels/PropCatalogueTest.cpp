/*
 * Checks how a JSON list of props becomes a catalogue, and what is left of it when some of the
 * input is bad. Load starts from a path and Parse from text, and both report through a list of
 * problems that the caller owns. The tests read that list side by side with the catalogue: a bad
 * entry costs one problem and that entry alone, while a document that cannot be used as a whole
 * costs one problem and leaves the catalogue empty. The problem counts are exact, so each case
 * starts with a fresh list.
 */
#include "game/levels/PropCatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"

namespace hideaway {
namespace {

// Rooted at the HIDEAWAY_SOURCE_DIR macro rather than at the working directory of the test run.
const std::filesystem::path Fixtures =
    std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "tests/game/levels/fixtures";

TEST(PropCatalogueTest, ReadsEveryFieldOfAProp) {
    std::vector<std::string> problems;
    const PropCatalogue catalogue = PropCatalogue::Load(Fixtures / "assets/props.json", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(catalogue.Props().size(), 3u);

    const PropDefinition* chair = catalogue.Find("chair");
    // ASSERT leaves the test on null, because the lines below dereference the pointer.
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->name, "Chair");
    EXPECT_EQ(chair->shape, GeometryShape::Box);
    EXPECT_EQ(chair->size, glm::vec3(0.5f, 0.9f, 0.5f));
    ASSERT_EQ(chair->colors.size(), 2u);
    // Each pair of hex digits becomes a channel from 0 to 1: C8 is 200, and 200 / 255 is about
    // 0.784. The tolerance absorbs float rounding.
    EXPECT_NEAR(chair->colors[0].r, 0xC8 / 255.0f, 1e-6f);
    EXPECT_NEAR(chair->colors[0].g, 0x87 / 255.0f, 1e-6f);
    EXPECT_NEAR(chair->colors[0].b, 0x3A / 255.0f, 1e-6f);
    EXPECT_EQ(chair->areaTypes, (std::vector<AreaType>{AreaType::Kitchen, AreaType::Dinner}));
    EXPECT_TRUE(chair->isThrowable);

    const PropDefinition* lamp = catalogue.Find("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->isThrowable);
    EXPECT_EQ(lamp->Bounds(), glm::vec3(0.4f, 1.6f, 0.4f));
    EXPECT_EQ(catalogue.Find("ball")->Bounds(), glm::vec3(0.4f));
    EXPECT_EQ(catalogue.Find("piano"), nullptr);
}

TEST(PropCatalogueTest, ABadEntryIsReportedAndLeftOutWhileTheOthersStay) {
    struct Case {
        const char* entry;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"name": "No type", "shape": "box", "size": [1, 1, 1], "colors": ["#FFFFFF"]})",
         "prop 1: field \"type\" is missing"},
        {R"({"type": "x", "shape": "pyramid", "size": [1, 1, 1], "colors": ["#FFFFFF"]})",
         "prop 1: unknown shape \"pyramid\""},
        {R"({"type": "x", "shape": "box", "size": [1, 0, 1], "colors": ["#FFFFFF"]})",
         "prop 1: field \"size\" must have sizes greater than 0"},
        {R"({"type": "x", "shape": "box", "size": [1, 1], "colors": ["#FFFFFF"]})",
         "prop 1: field \"size\" must be [x, y, z] of finite numbers"},
        {R"({"type": "x", "shape": "box", "size": [1, 1, 1], "colors": []})",
         "prop 1: field \"colors\" must hold one to three colours, not 0"},
        {R"({"type": "x", "shape": "box", "size": [1, 1, 1], "colors": ["#1", "#FFFFFF"]})",
         "prop 1: colour \"#1\" is not \"#RRGGBB\""},
        {R"({"type": "x", "shape": "box", "size": [1, 1, 1], "colors": ["#FFFFFF"], "areaTypes": ["Kichen"]})",
         "prop 1: unknown area type \"Kichen\""},
        {R"({"type": "x", "shape": "box", "size": [1, 1, 1], "colors": ["#FFFFFF"], "isThrowable": "yes"})",
         "prop 1: field \"isThrowable\" must be true or false"},
        {R"({"type": "cup", "shape": "box", "size": [1, 1, 1], "colors": ["#FFFFFF"]})",
         "prop 1: type \"cup\" is listed twice"},
    };
    for (const Case& c : cases) {
        // Sets the bad entry between two good ones. It therefore has index 1, counting from 0, and
        // the vase behind it shows that reading went on. The last case repeats the type of the
        // entry in front, so the second of the two is the one reported.
        const std::string text =
            std::string(R"({"props": [ {"type": "cup", "shape": "cylinder", "size": [0.1, 0.1, 0.1],
            "colors": ["#FFFFFF"]}, )") +
            c.entry + R"(, {"type": "vase", "shape": "cone", "size": [0.2, 0.4, 0.2],
            "colors": ["#00FF00"], "areaTypes": ["China", "Any"]} ]})";
        std::vector<std::string> problems;
        // Made anew for each case, so the count below covers one Parse call: the problem must
        // reach the log as well as the list.
        engine::LogCapture log;
        const PropCatalogue catalogue = PropCatalogue::Parse(text, "assets/props.json", problems);
        ASSERT_EQ(problems.size(), 1u) << c.entry;
        // rfind with position 0 can match only at the very start, which makes this a prefix check
        // that leaves room for further text.
        EXPECT_EQ(problems[0].rfind(std::string("props assets/props.json: ") + c.problem, 0), 0u)
            << problems[0];
        EXPECT_EQ(log.count(engine::LogType::Error), 1);
        EXPECT_EQ(catalogue.Props().size(), 2u) << c.entry;
        ASSERT_NE(catalogue.Find("vase"), nullptr);
        EXPECT_EQ(catalogue.Find("vase")->areaTypes, (std::vector<AreaType>{AreaType::China, AreaType::Any}));
        // The cup has no areaTypes field, and such an entry counts as fit for Any.
        EXPECT_EQ(catalogue.Find("cup")->areaTypes, std::vector<AreaType>{AreaType::Any});
    }
}

TEST(PropCatalogueTest, AnUnreadableFileGivesAnEmptyCatalogueAndOneProblem) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"{ \"props\": [ ", "bad JSON"},
        {"[]", "must be an object with an array \"props\""},
        {"{ \"props\": 3 }", "field \"props\" must be an array"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_TRUE(PropCatalogue::Parse(c.text, "p.json", problems).Empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    std::vector<std::string> problems;
    EXPECT_TRUE(PropCatalogue::Load(Fixtures / "nothing.json", problems).Empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("file is missing"), std::string::npos);
}

}  // namespace
}  // namespace hideaway
