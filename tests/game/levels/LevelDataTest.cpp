/*
 * Feeds texts to LevelData::Parse, files to LevelData::Load and asset folders to
 * LevelLibrary::Load, and compares what comes back with the problem lines reported. Three outcomes
 * are told apart: a bad element is dropped, a bad setting falls back to its default, and a level
 * that cannot be played gives no value. The table tests start from BaseLevel, spoil one thing
 * through a lambda and compare the problem text, so rewording a message means changing these
 * tables too. Problems go into the caller's list and are also logged as errors. The last tests
 * cover the index, where a broken level must not cost the others.
 */
#include "game/levels/LevelData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/levels/PropCatalogue.h"

namespace hideaway {
namespace {

using Json = nlohmann::json;

const std::filesystem::path Fixtures =
    std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "tests/game/levels/fixtures";

// Knows only "chair", so any other prop type in a test level counts as unknown.
PropCatalogue SmallCatalogue() {
    PropCatalogue catalogue;
    catalogue.Add(
        {"chair", "Chair", GeometryShape::Box, {0.5f, 0.9f, 0.5f}, {{1, 0, 0}}, {AreaType::Kitchen}, true});
    return catalogue;
}

// A valid level with exactly one entry in each list, which lets the tests spoil entry 0 and count
// what is left. It leaves out mode, bounds, cameras, balance, wall height and spawn points, so
// that their defaults show. The document is returned by value, and spoiling it in one case does
// not reach the next.
Json BaseLevel() {
    return Json::parse(R"({
      "id": "base", "name": "Base",
      "floors": [ { "center": [0, 0], "size": [10, 8] } ],
      "walls": [ { "from": [-5, -4], "to": [5, -4] } ],
      "interiors": [ { "name": "Sofa", "shape": "box", "position": [2, 3], "size": [2.2, 0.9, 0.9] } ],
      "props": [ { "type": "chair", "position": [1, 2], "rotation": 45 } ],
      "areas": [ { "type": "Kitchen", "points": [[-4, -3], [0, -3], [0, 3], [-4, 3]] } ],
      "spawner": { "center": [2, -1], "radius": 2, "amountOfCharacters": 4 },
      "chestPlaces": [ { "position": [4, -3], "rotation": 90 } ]
    })");
}

TEST(LevelDataTest, AGoodLevelKeepsItsValuesAndFillsTheDefaults) {
    std::vector<std::string> problems;
    const auto level = LevelData::Parse(BaseLevel().dump(), "base.json", "", SmallCatalogue(), problems);
    ASSERT_TRUE(level) << (problems.empty() ? "" : problems.front());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(level->id, "base");
    // The file's name in the index wins over a stale id inside it.
    engine::LogCapture log;
    EXPECT_EQ(LevelData::Parse(BaseLevel().dump(), "renamed.json", "renamed", SmallCatalogue(), problems)->id,
              "renamed");
    EXPECT_TRUE(log.contains("\"id\" is \"base\" but the file is \"renamed\""));
    EXPECT_EQ(level->mode, LevelMode::HideAndSeek);
    ASSERT_EQ(level->walls.size(), 1u);
    // The wall in the text has only its two ends, so height and thickness are the defaults.
    EXPECT_FLOAT_EQ(level->walls[0].height, 2.6f);
    EXPECT_FLOAT_EQ(level->walls[0].thickness, 0.2f);
    ASSERT_EQ(level->areas.size(), 1u);
    EXPECT_EQ(level->areas[0].type, AreaType::Kitchen);
    EXPECT_EQ(level->spawner.roulette, glm::vec2(2, -1));  // the circle's centre when not given
    // Bounds from the floor when the file has none.
    EXPECT_EQ(level->boundsMin, glm::vec2(-5, -4));
    EXPECT_EQ(level->boundsMax, glm::vec2(5, 4));
    ASSERT_NE(level->Camera("RollStage"), nullptr);
    // Cameras exist although the text names none. RollStage has a place of its own, while
    // FirstPerson is an offset, here 1.6 m up.
    EXPECT_FALSE(level->Camera("RollStage")->usesOffset);
    EXPECT_TRUE(level->Camera("FirstPerson")->usesOffset);
    EXPECT_EQ(level->Camera("FirstPerson")->offset, glm::vec3(0, 1.6f, 0));
    EXPECT_FLOAT_EQ(level->balance.HunterSpeed(), 10.0f);
}

TEST(LevelDataTest, DefaultSpawnPointsStartAtPlusZAndGoClockwiseSeenFromAbove) {
    // Four points are 90 degrees apart, and point i is the centre plus 2 * (sin, cos) of its
    // angle: i = 0 gives (1, 1 + 2) = (1, 3), i = 1 gives (1 + 2, 1) = (3, 1). The comparison
    // allows 1e-5 because sine and cosine do not come out exact.
    const auto points = LevelData::DefaultSpawnPoints({1, 1}, 2, 4);
    ASSERT_EQ(points.size(), 4u);
    const glm::vec2 expected[] = {{1, 3}, {3, 1}, {1, -1}, {-1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f) << i;
    }
    std::vector<std::string> problems;
    const auto level = LevelData::Parse(BaseLevel().dump(), "base.json", "base", SmallCatalogue(), problems);
    ASSERT_TRUE(level);
    // The text gives no spawn points, so one is laid out for each of the 4 characters.
    EXPECT_EQ(level->spawner.spawnPoints.size(), 4u);
}

TEST(LevelDataTest, BalanceFieldsInTheFileOverrideOnlyThemselves) {
    Json data = BaseLevel();
    // The 0 matters: it is a value like any other and must not be taken for a missing field. Whole
    // numbers such as 7 are accepted for float fields.
    data["balance"] = {{"hunterSearchRadius", 7}, {"propSpeed", 4.5}, {"chestSpawnChance", 0}};
    std::vector<std::string> problems;
    const auto level = LevelData::Parse(data.dump(), "base.json", "base", SmallCatalogue(), problems);
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->balance.HunterSearchRadius(), 7.0f);
    EXPECT_FLOAT_EQ(level->balance.PropSpeed(), 4.5f);
    EXPECT_FLOAT_EQ(level->balance.ChestSpawnChance(), 0.0f);
    // The file does not mention this field or the next, so they must keep their defaults of 5 and
    // 60.
    EXPECT_FLOAT_EQ(level->balance.AnotherAreaPropWeight(), 5.0f);
    EXPECT_FLOAT_EQ(level->balance.TailsStageTime(), 60.0f);
}

// One bad element costs that element: the level is played without it, and the line names it.
TEST(LevelDataTest, ABadElementIsLeftOutWithALineNamingItAndTheRestOfTheLevelKept) {
    // One way to break an element: the list it is in, what to do to its first entry, and how the
    // problem line must begin after the file's name.
    struct Case {
        const char* name;
        const char* list;
        std::function<void(Json&)> spoil;  // spoils entry 0 of `list`, which holds two good copies
        const char* problem;
    };
    // 300 points in order around an ellipse 8 m wide and 6 m deep. The outline does not cross
    // itself and lies well within the size limit, so the number of points is the one thing wrong
    // with it.
    const Json manyPoints = [] {
        Json points = Json::array();
        for (int i = 0; i < 300; ++i) {
            const double a = 6.283185307 * i / 300;
            points.push_back({4 * std::cos(a), 3 * std::sin(a)});
        }
        return points;
    }();
    const Case cases[] = {
        {"unknown prop type", "props", [](Json& e) { e["type"] = "piano"; },
         "prop 0: prop type \"piano\" is not in the prop catalogue"},
        {"prop far away", "props",
         [](Json& e) {
             // A finite number that fits a float, so it passes the check of the field's type and
             // is stopped by the limit on distance.
             e["position"] = {1e30, 0};
         },
         "prop 0: the prop reaches 1e+30 m, beyond the limit of 200 m"},
        {"polygon of two points", "areas",
         [](Json& e) {
             e["points"] = {{0, 0}, {1, 1}};
         },
         "area 0: a polygon needs at least 3 points, not 2"},
        {"unknown area type", "areas", [](Json& e) { e["type"] = "Kitchn"; },
         "area 0: unknown area type \"Kitchn\""},
        {"area type of the wrong kind", "areas", [](Json& e) { e["type"] = 7; },
         "area 0: field \"type\" must be a string"},
        {"crossed polygon", "areas",
         [](Json& e) {
             // The first edge runs from (0, 0) to (2, 2) and the third from (2, 0) to (0, 2); they
             // meet at (1, 1).
             e["points"] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
         },
         "area 0: the polygon's edges cross"},
        {"polygon of too many points", "areas", [&](Json& e) { e["points"] = manyPoints; },
         "area 0: a polygon may have at most 256 points, not 300"},
        {"number as text", "walls", [](Json& e) { e["height"] = "tall"; },
         "wall 0: field \"height\" must be a finite number"},
        {"zero-length wall", "walls",
         [](Json& e) {
             // The base wall starts at (-5, -4), so both ends are now the same point.
             e["to"] = {-5, -4};
         },
         "wall 0: \"from\" and \"to\" are the same point"},
        {"number too big for a float", "floors",
         [](Json& e) {
             // Valid as a double but above the largest float, about 3.4e38, so it would turn into
             // infinity when stored. It is reported as not finite, unlike the next case.
             e["size"] = {1e39, 8};
         },
         "floor 0: field \"size\" must be [x, z] of finite numbers"},
        {"floor of 1e30 m", "floors",
         [](Json& e) {
             // This fits a float and gets as far as the distance check. The floor is centred on 0,
             // so it reaches half its size, -5e+29 m.
             e["size"] = {1e30, 1e30};
         },
         "floor 0: the floor reaches -5e+29 m, beyond the limit of 200 m"},
        {"bad colour", "floors", [](Json& e) { e["color"] = "red"; },
         "floor 0: field \"color\" must be a colour \"#RRGGBB\""},
        {"entry that is no object", "interiors", [](Json& e) { e = 3; }, "interior 0: must be an object"},
        {"missing required field", "interiors", [](Json& e) { e.erase("position"); },
         "interior 0: field \"position\" is missing"},
        {"unknown furniture shape", "interiors", [](Json& e) { e["shape"] = "pyramid"; },
         "interior 0: unknown shape \"pyramid\""},
        {"chest rotation as text", "chestPlaces", [](Json& e) { e["rotation"] = "left"; },
         "chest place 0: field \"rotation\" must be a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json data = BaseLevel();
        // The entry is doubled before its first copy is spoilt. Without the good copy, dropping
        // the only floor or the only area would leave a level that cannot be played, and Parse
        // would refuse it instead.
        data[c.list].push_back(data[c.list][0]);
        if (std::string(c.list) == "props") data["props"][1]["position"] = {-3, 2};  // tells the two apart
        c.spoil(data[c.list][0]);
        std::vector<std::string> problems;
        engine::LogCapture log;
        const auto level =
            LevelData::Parse(data.dump(), "assets/levels/x.json", "x", SmallCatalogue(), problems);
        ASSERT_TRUE(level);
        ASSERT_EQ(problems.size(), 1u);
        // rfind with position 0 tests whether the text starts with the expected line, so details
        // may follow it.
        EXPECT_EQ(problems[0].rfind(std::string("level assets/levels/x.json: ") + c.problem, 0), 0u)
            << problems[0];
        EXPECT_EQ(log.count(engine::LogType::Error), 1);
        // Takes the text before the first colon, which names the element: "prop 0: prop type ..."
        // gives "prop 0".
        const std::string element(c.problem, std::string_view(c.problem).find(':'));
        EXPECT_TRUE(log.contains("level assets/levels/x.json: played without " + element));
        // The spoilt list keeps its good copy, and every other list its one entry.
        const std::pair<const char*, size_t> sizes[] = {
            {"floors", level->floors.size()},       {"walls", level->walls.size()},
            {"interiors", level->interiors.size()}, {"props", level->props.size()},
            {"areas", level->areas.size()},         {"chestPlaces", level->chestPlaces.size()}};
        for (const auto& [list, size] : sizes) EXPECT_EQ(size, 1u) << list;
        if (std::string(c.list) == "props") {
            // The good copy was moved to (-3, 2) above, so this shows that the spoilt entry was
            // dropped and not its neighbour.
            EXPECT_EQ(level->props[0].position, glm::vec2(-3, 2));
        }
    }
}

// Inputs the fuzzers found faults with, kept as they were found.
TEST(LevelDataTest, InputsThatOnceFoundFaultsAreReadWithALine) {
    // A stored input file, a piece of the problem it must give, and whether a level still comes
    // out of it.
    struct Case {
        const char* file;
        const char* problem;
        bool playable;
    };
    const Case cases[] = {
        // A corner at 7e28 m overflowed the polygon check's squared lengths into a NaN cast to int.
        {"level_area_point_7e28.json", "area 0: point 2 reaches 7.33333e+28 m, beyond the limit of 200 m",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> problems;
        engine::LogCapture log;
        const auto level = LevelData::Load(Fixtures / "fuzz" / c.file, SmallCatalogue(), problems);
        EXPECT_EQ(level.has_value(), c.playable);
        ASSERT_FALSE(problems.empty());
        // Searches within the line because it begins with the file's path, which depends on where
        // the sources are.
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

// A bad setting of the whole level falls back to what the level would have without it.
TEST(LevelDataTest, ABadSettingFallsBackToItsDefaultWithALine) {
    // Here the spoiling works on the whole document, and check looks at what the setting became.
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* problem;
        std::function<void(const LevelData&)> check;
    };
    // The problem names the setting, and the level is still returned. In the last case the name
    // falls back to the id handed to Parse, "x".
    const Case cases[] = {
        {"unknown camera",
         [](Json& j) {
             j["cameras"] = {{"Drone", {{"offset", {0, 1, 0}}}}};
         },
         "camera \"Drone\": unknown camera type",
         [](const LevelData& l) { EXPECT_EQ(l.Camera("Drone"), nullptr); }},
        {"camera with a bad field",
         [](Json& j) {
             // One bad field costs the whole camera: the offset (0, 9, 0) is fine by itself, yet
             // the default (0, 7, -6) is used, so a camera is not put together from two sources.
             j["cameras"] = {{"ThirdPerson", {{"offset", {0, 9, 0}}, {"lookAt", "up"}}}};
         },
         "camera \"ThirdPerson\": field \"lookAt\" must be [x, y, z]",
         [](const LevelData& l) { EXPECT_EQ(l.Camera("ThirdPerson")->offset, glm::vec3(0, 7, -6)); }},
        {"unknown balance field",
         [](Json& j) {
             // Balance works field by field, unlike a camera: the unknown name is reported, and
             // propSpeed beside it still takes effect.
             j["balance"] = {{"hunterSped", 3}, {"propSpeed", 4}};
         },
         "balance: unknown field \"hunterSped\"",
         [](const LevelData& l) {
             EXPECT_FLOAT_EQ(l.balance.HunterSpeed(), 10.0f);
             EXPECT_FLOAT_EQ(l.balance.PropSpeed(), 4.0f);
         }},
        {"balance value as text",
         [](Json& j) {
             j["balance"] = {{"propSpeed", "fast"}};
         },
         "balance: field \"propSpeed\" must be a finite number",
         [](const LevelData& l) { EXPECT_FLOAT_EQ(l.balance.PropSpeed(), 10.0f); }},
        {"inverted bounds",
         [](Json& j) {
             // Both corners are well formed but swapped. The pair is discarded as a whole and the
             // bounds come from the floor, as if none were given.
             j["bounds"] = {{"min", {5, 5}}, {"max", {-5, -5}}};
         },
         "bounds: \"min\" must be below \"max\"",
         [](const LevelData& l) {
             EXPECT_EQ(l.boundsMin, glm::vec2(-5, -4));  // the floor's
             EXPECT_EQ(l.boundsMax, glm::vec2(5, 4));
         }},
        {"list that is no list",
         [](Json& j) {
             // The JSON library turns a braced list of pairs that begin with a string into an
             // object, so this is {"type": "chair"} and not an array. The list counts as empty,
             // which a level may have for props.
             j["props"] = {{"type", "chair"}};
         },
         "field \"props\" must be an array", [](const LevelData& l) { EXPECT_TRUE(l.props.empty()); }},
        {"name that is no text", [](Json& j) { j["name"] = 12; }, "field \"name\" must be a string",
         [](const LevelData& l) { EXPECT_EQ(l.name, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json data = BaseLevel();
        c.spoil(data);
        std::vector<std::string> problems;
        engine::LogCapture log;
        const auto level =
            LevelData::Parse(data.dump(), "assets/levels/x.json", "x", SmallCatalogue(), problems);
        ASSERT_TRUE(level);
        // Exactly one problem: falling back to a default must not set off further complaints.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind(std::string("level assets/levels/x.json: ") + c.problem, 0), 0u)
            << problems[0];
        c.check(*level);
    }
}

// What a round cannot be played without refuses the level, every problem reported.
TEST(LevelDataTest, ALevelThatCannotBePlayedIsLeftOut) {
    // Like the tables above, but without a check on the result, because no level comes back.
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"no floor", [](Json& j) { j["floors"] = Json::array(); }, "a level needs at least one floor"},
        {"the only floor 1e30 m wide",
         [](Json& j) {
             // The same floor is merely dropped when a good one stands beside it; here it is the
             // only one, so the level goes with it.
             j["floors"][0]["size"] = {1e30, 1e30};
         },
         "floor 0: the floor reaches"},
        {"floors that are no list", [](Json& j) { j["floors"] = 1; }, "field \"floors\" must be an array"},
        {"the only area broken", [](Json& j) { j["areas"][0]["type"] = "Kitchn"; },
         "area 0: unknown area type \"Kitchn\""},
        {"no spawner", [](Json& j) { j.erase("spawner"); }, "field \"spawner\" is missing"},
        {"negative radius", [](Json& j) { j["spawner"]["radius"] = -1; },
         "spawner: field \"radius\" must be greater than 0"},
        {"spawner far away",
         [](Json& j) {
             j["spawner"]["center"] = {0, -1e9};
         },
         "spawner: the spawner reaches"},
        {"characters as a fraction", [](Json& j) { j["spawner"]["amountOfCharacters"] = 2.5; },
         "spawner: field \"amountOfCharacters\" must be a whole number"},
        {"fewer spawn points than characters",
         [](Json& j) {
             // Three points for the base level's four characters: somebody would have nowhere to
             // stand.
             j["spawner"]["spawnPoints"] = {{0, 0}, {1, 0}, {2, 0}};
         },
         "spawner: 3 spawn points for 4 characters"},
        {"unknown mode", [](Json& j) { j["mode"] = "race"; }, "unknown mode \"race\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json data = BaseLevel();
        c.spoil(data);
        std::vector<std::string> problems;
        engine::LogCapture log;
        const auto level =
            LevelData::Parse(data.dump(), "assets/levels/x.json", "x", SmallCatalogue(), problems);
        EXPECT_FALSE(level);
        ASSERT_FALSE(problems.empty());
        const std::string expected = std::string("level assets/levels/x.json: ") + c.problem;
        // Only the first line is compared, as others can follow: a broken only area is reported
        // itself, and then the level is reported for having no area.
        EXPECT_EQ(problems.front().rfind(expected, 0), 0u) << problems.front();
        EXPECT_EQ(log.count(engine::LogType::Error), static_cast<int>(problems.size()));
        // That line announces a level that goes on without an element, which would be untrue of a
        // refused level.
        EXPECT_FALSE(log.contains("played without"));
    }
}

// Size and depth are checked on the text, before a document is built from it.
TEST(LevelDataTest, OversizedAndDeeplyNestedFilesAreRefusedBeforeParsing) {
    // 5 * 1024 * 1024 letters plus 12 characters around them make 5242892 bytes, over the limit of
    // 4194304, which is 4 * 1024 * 1024.
    const std::string huge = R"({"name": ")" + std::string(5 * 1024 * 1024, 'x') + R"("})";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The object is itself one level, so the 65 arrays inside it bring the depth to 66, above the
    // limit of 64.
    const std::string deepInObject = R"({"floors": )" + std::string(65, '[') + std::string(65, ']') + "}";
    struct Case {
        const char* name;
        // Refers to the strings above instead of copying megabytes, so they have to outlive the
        // table.
        const std::string& text;
        std::string problem;
    };
    const Case cases[] = {
        {"5 MB", huge,
         "refused: the text is " + std::to_string(huge.size()) + " bytes, more than the limit of 4194304"},
        {"100000 deep", deep, "refused: the text is nested more than 64 levels deep"},
        {"65 deep", deepInObject, "refused: the text is nested more than 64 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        EXPECT_FALSE(LevelData::Parse(c.text, "t.json", "t", SmallCatalogue(), problems));
        ASSERT_EQ(problems.size(), 1u);
        // The whole line is compared, and it is the only one: a refused text is not parsed any
        // further.
        EXPECT_EQ(problems[0], std::string("level t.json: ") + c.problem);
    }

    // Brackets inside text are not nesting.
    Json named = BaseLevel();
    // The name holds more than 64 opening brackets. The backslash and the quote in the middle come
    // out escaped in the JSON; a depth check that misread them would think the string ended there
    // and count the 100 braces after it as nesting.
    named["name"] = std::string(100, '[') + "\\\"{" + std::string(100, '{');
    std::vector<std::string> problems;
    const auto level = LevelData::Parse(named.dump(), "t.json", "t", SmallCatalogue(), problems);
    ASSERT_TRUE(level) << problems.front();
    EXPECT_EQ(level->name, named["name"].get<std::string>());

    // A file on disk is measured before it is read.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("hideaway_huge_level_" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before Load looks at it.
    std::ofstream(file) << huge;
    problems.clear();
    EXPECT_FALSE(LevelData::Load(file, SmallCatalogue(), problems));
    // Removed before the checks, since a failing ASSERT leaves the test at once and the file would
    // stay behind.
    std::filesystem::remove(file);
    ASSERT_EQ(problems.size(), 1u);
    // The wording "file is" differs from "the text is" above and shows that the size on disk was
    // what stopped it.
    EXPECT_NE(
        problems[0].find("file is " + std::to_string(huge.size()) + " bytes, more than the limit of 4194304"),
        std::string::npos)
        << problems[0];
}

TEST(LevelDataTest, BrokenTextAndMissingFilesAreReportedNotThrown) {
    struct TextCase {
        const char* text;
        const char* problem;
    };
    // Cut-off text, empty text and a number beyond the range of a double all fail in the JSON
    // parser, and its exception must end up as a problem line. The last text is valid JSON, but an
    // array cannot be a level.
    const TextCase cases[] = {
        {"{ \"id\": ", "level t.json: bad JSON: "},
        {"", "level t.json: bad JSON: "},
        {"{ \"size\": [1e999] }", "level t.json: bad JSON: "},
        {"[1, 2]", "level t.json: must be a JSON object"},
    };
    for (const TextCase& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(LevelData::Parse(c.text, "t.json", "t", SmallCatalogue(), problems)) << c.text;
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
    std::vector<std::string> problems;
    const std::filesystem::path missing = Fixtures / "assets/levels/nowhere.json";
    EXPECT_FALSE(LevelData::Load(missing, SmallCatalogue(), problems));
    ASSERT_EQ(problems.size(), 1u);
    // The path is compared in its generic form, with forward slashes, so the line is the same on
    // every platform.
    EXPECT_EQ(problems[0], "level " + missing.generic_string() + ": file is missing");
}

TEST(LevelDataTest, TheLibraryKeepsTheGoodLevelsInOrderAndListsTheBrokenOnes) {
    std::vector<std::string> catalogueProblems;
    const PropCatalogue catalogue = PropCatalogue::Load(Fixtures / "assets/props.json", catalogueProblems);
    ASSERT_TRUE(catalogueProblems.empty());
    engine::LogCapture log;
    const LevelLibrary library = LevelLibrary::Load(Fixtures / "assets", catalogue);

    ASSERT_EQ(library.levels.size(), 2u);
    EXPECT_EQ(library.levels[0].id, "small_flat");
    EXPECT_EQ(library.levels[1].id, "small_shop");
    ASSERT_TRUE(library.tails);
    EXPECT_EQ(library.tails->mode, LevelMode::Tails);
    // The ids of the levels that failed, in the order of the index; the good ones keep their own
    // order in levels.
    EXPECT_EQ(library.brokenLevels, (std::vector<std::string>{"broken", "missing"}));
    // Two broken levels give three problems: broken.json loses its only usable area and is then
    // refused for having none, while missing.json has just the one line.
    ASSERT_EQ(library.problems.size(), 3u);
    EXPECT_NE(library.problems[0].find("broken.json: area 0: unknown area type \"Kitchn\""),
              std::string::npos);
    EXPECT_NE(library.problems[1].find("broken.json: a hide-and-seek level needs at least one area"),
              std::string::npos);
    EXPECT_NE(library.problems[2].find("missing.json: file is missing"), std::string::npos);
    EXPECT_EQ(log.count(engine::LogType::Error), 3);

    const LevelData& flat = library.levels[0];
    // A loaded level remembers the file it came from.
    EXPECT_EQ(flat.file.filename(), "small_flat.json");
    EXPECT_EQ(flat.interiors[1].shape, GeometryShape::Cylinder);
    EXPECT_FLOAT_EQ(flat.interiors[1].size.z, 1.2f);  // a cylinder is as deep as it is wide
    EXPECT_EQ(flat.spawner.spawnPoints.size(), 6u);
    EXPECT_EQ(library.levels[1].spawner.spawnPoints.size(), 4u);
}

// Every listed level is a file to read: a list of thousands must not hold up the loading screen.
TEST(LevelDataTest, AnIndexOfTooManyLevelsIsReadUpToTheLimit) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hideaway_long_index_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    Json index = {{"levels", Json::array()}};
    // The entries name a level that has no file, so each one that is read ends up in brokenLevels.
    // The count of 256 below therefore shows that the last 44 were not tried.
    for (int i = 0; i < 300; ++i) index["levels"].push_back("missing");
    std::ofstream(dir / "levels/index.json") << index.dump();
    engine::LogCapture log;
    const LevelLibrary library = LevelLibrary::Load(dir, SmallCatalogue());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(library.brokenLevels.size(), 256u);
    ASSERT_FALSE(library.problems.empty());
    // The line about the limit comes first, ahead of those about the single levels.
    EXPECT_NE(library.problems[0].find("the list \"levels\" has 300 entries; only the first 256 are read"),
              std::string::npos)
        << library.problems[0];
}

TEST(LevelDataTest, AnUnusableIndexGivesNoLevelsAndOneProblem) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hideaway_level_index_test";
    std::filesystem::create_directories(dir / "levels");
    struct IndexCase {
        const char* text;
        const char* problem;
    };
    // A list of the wrong type, an id that is a path, text that breaks off and nesting past the
    // limit. An id is used as a file name within the levels folder, which is why it may not
    // contain a path.
    const IndexCase cases[] = {
        {"{ \"levels\": \"flat\" }", "field \"levels\" must be an array"},
        {"{ \"levels\": [\"../../etc/passwd\"] }", "level 0: level id must be a plain name"},
        {"{ \"levels\": [", "bad JSON"},
        {"{ \"levels\": "
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]] }",
         "nested more than 64 levels deep"},
    };
    for (const IndexCase& c : cases) {
        {
            // The block closes the stream, so the text is on disk before the library reads it.
            // Opening it again in the next round replaces the old text.
            std::ofstream out(dir / "levels/index.json");
            out << c.text;
        }
        const LevelLibrary library = LevelLibrary::Load(dir, SmallCatalogue());
        EXPECT_TRUE(library.levels.empty()) << c.text;
        ASSERT_EQ(library.problems.size(), 1u) << c.text;
        EXPECT_NE(library.problems[0].find(c.problem), std::string::npos) << library.problems[0];
    }
    std::filesystem::remove_all(dir);
    // The folder is gone by now, so this covers a missing index: again one problem and no
    // exception.
    const LevelLibrary none = LevelLibrary::Load(dir, SmallCatalogue());
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_NE(none.problems[0].find("index.json: file is missing"), std::string::npos);
}

}  // namespace
}  // namespace hideaway
