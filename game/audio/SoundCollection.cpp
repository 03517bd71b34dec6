/*
 * Turns the JSON sound list into configured sounds with their clips. Load reads the file and hands
 * the text to ReadList, which checks each entry through ReadEntry and its field readers; Load then
 * loads one clip per accepted entry. Problems travel upward as text: a reader fills `problem`,
 * ReadList adds which entry it was, and Load logs the line. BuiltIn stands in when the file cannot
 * be opened or no entry survives, so Load's result is never empty.
 */
#include "game/audio/SoundCollection.h"

#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace hideaway {

namespace {

using Json = nlohmann::json;

// An absent key is a success and leaves `out` at the default the Entry already holds. A volume of
// 1 passes, while 1.2 fails and costs the whole entry.
bool ReadNumber(const Json& item, const char* key, float low, float high, float& out, std::string& problem) {
    if (!item.contains(key)) return true;
    const Json& value = item[key];
    // The type test has to come first, because get<double>() throws on text.
    if (!value.is_number() || value.get<double>() < low || value.get<double>() > high) {
        problem = std::string("\"") + key + "\" must be a number from " + std::to_string(low) + " to " +
                  std::to_string(high);
        return false;
    }
    out = value.get<float>();
    return true;
}

// Same contract as ReadNumber: absent keeps the default. A 0, a 1 or a quoted "true" is not a JSON
// boolean and fails.
bool ReadFlag(const Json& item, const char* key, bool& out, std::string& problem) {
    if (!item.contains(key)) return true;
    if (!item[key].is_boolean()) {
        problem = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = item[key].get<bool>();
    return true;
}

// Stops at the first failure, so `problem` holds one reason. On false the entry may be half filled
// and must be dropped.
bool ReadEntry(const Json& item, SoundCollection::Entry& entry, std::string& problem) {
    if (!item.is_object()) {
        problem = "an entry is not an object";
        return false;
    }
    // On a const Json, operator[] requires the key to exist, so contains stands in front of each
    // lookup.
    if (!item.contains("name") || !item["name"].is_string() || item["name"].get<std::string>().empty()) {
        problem = "an entry has no \"name\"";
        return false;
    }
    entry.name = item["name"].get<std::string>();
    if (!item.contains("file") || !item["file"].is_string() || item["file"].get<std::string>().empty()) {
        problem = "\"file\" must name a WAV file";
        return false;
    }
    entry.file = item["file"].get<std::string>();
    // A path that leaves the sounds folder is refused: the list is data, not a way to read other files.
    if (entry.file.find("..") != std::string::npos || entry.file.front() == '/') {
        problem = "\"file\" must be a file of the sounds folder";
        return false;
    }
    return ReadNumber(item, "volume", 0.0f, 1.0f, entry.volume, problem) &&
           ReadNumber(item, "pitch", 0.1f, 4.0f, entry.pitch, problem) &&
           ReadFlag(item, "loop", entry.loop, problem) && ReadFlag(item, "pausable", entry.pausable, problem);
}

}  // namespace

std::vector<SoundCollection::Entry> SoundCollection::BuiltIn() {
    // Values follow Entry's field order (name, file, volume, pitch, loop, pausable), so a field
    // inserted there shifts them. They do not pass through ReadEntry's checks.
    return {
        {"BGMusic", "BGMusic.wav", 0.45f, 1.0f, true, true},
        {"Firework", "Firework.wav", 0.9f, 1.0f, false, false},
        {"Punch", "Punch.wav", 0.85f, 1.0f, false, false},
        {"Click", "Click.wav", 0.6f, 1.0f, false, false},
        {"Pop", "Pop.wav", 0.7f, 1.0f, false, false},
        {"Coin", "Coin.wav", 0.6f, 1.0f, false, false},
        {"Win", "Win.wav", 0.8f, 1.0f, false, false},
        {"Lose", "Lose.wav", 0.8f, 1.0f, false, false},
    };
}

std::vector<SoundCollection::Entry> SoundCollection::ReadList(const std::string& json,
                                                              std::vector<std::string>& problems) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, which
    // the next test catches together with wrong shapes.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("sounds") || !root["sounds"].is_array()) {
        problems.push_back("it holds no \"sounds\" array");
        return {};
    }
    std::vector<Entry> entries;
    std::set<std::string> names;
    for (const Json& item : root["sounds"]) {
        Entry entry;
        std::string problem;
        if (!ReadEntry(item, entry, problem)) {
            // The failed item may not even be an object, so its name is looked up afresh. A volume
            // of 2 for Punch reads: "Punch": "volume" must be a number from 0.000000 to 1.000000;
            // the entry is left out.
            const std::string who = item.is_object() && item.contains("name") && item["name"].is_string()
                                        ? "\"" + item["name"].get<std::string>() + "\": "
                                        : "";
            problems.push_back(who + problem + "; the entry is left out");
            continue;
        }
        // Only accepted entries claim a name, so a rejected first "Punch" does not block a valid
        // one further down.
        if (!names.insert(entry.name).second) {
            problems.push_back("\"" + entry.name + "\" is listed twice; the first one is kept");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<ExtSound> SoundCollection::Load(const std::filesystem::path& soundsFolder,
                                            engine::AudioClip::Keep keep) {
    const std::filesystem::path listPath = soundsFolder / FileName;
    std::vector<Entry> entries;
    std::ifstream in(listPath);
    if (!in) {
        engine::Debug::warning(
            engine::str("Sound list ", listPath.string(), " is missing; the built-in list is used"));
        entries = BuiltIn();
    } else {
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> problems;
        entries = ReadList(text, problems);
        for (const std::string& p : problems)
            engine::Debug::warning(engine::str("Sound list ", listPath.string(), ": ", p));
        // An empty "sounds" array reports no problem of its own and ends here too. One usable
        // entry is enough to keep the list as it is; built-in sounds are not mixed in.
        if (entries.empty()) {
            engine::Debug::warning(engine::str("Sound list ", listPath.string(),
                                               " has no usable sound; the built-in list is used"));
            entries = BuiltIn();
        }
    }
    std::vector<ExtSound> sounds;
    sounds.reserve(entries.size());
    // List order is kept. GeneralWeight and Source stay at their defaults, since an Entry has no
    // field for them.
    for (const Entry& e : entries) {
        ExtSound s;
        s.Name = e.name;
        s.Pausable = e.pausable;
        s.sound.clip = engine::AudioClip::loadWav(soundsFolder / e.file, keep);
        s.sound.Volume = e.volume;
        s.sound.Pitch = e.pitch;
        s.sound.Loop = e.loop;
        sounds.push_back(std::move(s));
    }
    return sounds;
}

}  // namespace hideaway
