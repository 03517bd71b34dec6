/*
 * Checks how the list of sounds is read and turned into sounds with clips. ReadList takes the JSON
 * text and returns the accepted entries, adding a line to problems for what it rejects. Load works
 * on a folder: it reads the list there, falls back to BuiltIn when the list is unreadable, and
 * attaches the clips it finds.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/audio/SoundCollection.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

TEST(SoundCollectionTest, TheShippedListGivesEverySoundTheGamePlaysWithItsClip) {
    // Must exist before Load runs, so that warnings raised while loading are counted.
    engine::LogCapture log;
    const auto sounds = SoundCollection::Load(fs::path(HIDEAWAY_SOURCE_DIR) / "assets" / "sounds");
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
    for (const char* name : {"BGMusic", "Firework", "Punch", "Click"}) {
        SCOPED_TRACE(name);
        const auto it =
            std::find_if(sounds.begin(), sounds.end(), [&](const ExtSound& s) { return s.Name == name; });
        // Stops here when the name is missing, because the iterator is dereferenced next.
        ASSERT_NE(it, sounds.end());
        ASSERT_TRUE(it->sound.clip);
        EXPECT_GT(it->sound.clip->length(), 0.0f);
        EXPECT_GT(it->sound.Volume, 0.0f);
        // Wrapping name in a string compares the text; two plain character pointers would be
        // compared by address.
        EXPECT_EQ(it->sound.Loop, std::string(name) == "BGMusic") << "only the music loops";
    }
}

TEST(SoundCollectionTest, BadEntriesAreLeftOutWithALineEachAndGoodOnesKept) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> kept;
        int problems;
    };
    // Text that is not JSON, or sounds that is not an array, loses the whole list for one problem.
    // A bad entry costs just itself: in "no name" the first entry is dropped and B is kept. A
    // repeated name leaves one A and one problem.
    const Case cases[] = {
        {"good", R"({"sounds":[{"name":"A","file":"a.wav","volume":0.5,"loop":true}]})", {"A"}, 0},
        {"not JSON", "{sounds", {}, 1},
        {"no array", R"({"sounds":{}})", {}, 1},
        {"no name", R"({"sounds":[{"file":"a.wav"},{"name":"B","file":"b.wav"}]})", {"B"}, 1},
        {"no file", R"({"sounds":[{"name":"A"}]})", {}, 1},
        {"file outside the folder", R"({"sounds":[{"name":"A","file":"../prefs.json"}]})", {}, 1},
        {"volume too loud", R"({"sounds":[{"name":"A","file":"a.wav","volume":3}]})", {}, 1},
        {"pitch not a number", R"({"sounds":[{"name":"A","file":"a.wav","pitch":"high"}]})", {}, 1},
        {"loop not a flag", R"({"sounds":[{"name":"A","file":"a.wav","loop":1}]})", {}, 1},
        {"a name twice", R"({"sounds":[{"name":"A","file":"a.wav"},{"name":"A","file":"b.wav"}]})", {"A"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        std::vector<std::string> kept;
        for (const auto& e : SoundCollection::ReadList(c.json, problems)) kept.push_back(e.name);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(static_cast<int>(problems.size()), c.problems);
    }
}

TEST(SoundCollectionTest, AnUnreadableListFallsBackToTheBuiltInSounds) {
    const fs::path dir = fs::temp_directory_path() / ("hideaway-sounds-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before Load opens it.
    std::ofstream(dir / SoundCollection::FileName) << "not json at all";
    engine::LogCapture log;
    const auto sounds = SoundCollection::Load(dir);
    // Deleted before the checks, so a failing one leaves no folder behind.
    fs::remove_all(dir);
    std::vector<std::string> names;
    for (const auto& s : sounds) names.push_back(s.Name);
    std::vector<std::string> builtIn;
    for (const auto& e : SoundCollection::BuiltIn()) builtIn.push_back(e.name);
    // Compares order as well as names.
    EXPECT_EQ(names, builtIn);
    EXPECT_TRUE(log.contains("built-in list"));
    // The clips are not in that folder: each sound stays configured, silent.
    for (const auto& s : sounds) EXPECT_FALSE(s.sound.clip) << s.Name;
}

}  // namespace
}  // namespace hideaway
