#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/Sound.h"

namespace hideaway {

// The game's sounds as listed in sounds.json of the sounds folder:
//   {"sounds": [{"name": "Punch", "file": "Punch.wav", "volume": 0.85, "pitch": 1, "loop": false,
//                "pausable": false}, ...]}
// A list that cannot be read, or an entry that cannot be used, is logged in one line and the built-in list
// (or that entry's defaults) stands in; a clip that cannot be read leaves its sound configured but silent.
class SoundCollection {
public:
    static constexpr const char* FileName = "sounds.json";

    struct Entry {
        std::string name;
        std::string file;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool pausable = false;
    };

    // `keep` LengthOnly where no device will play them (headless runs): the clips keep time but hold no
    // samples.
    static std::vector<ExtSound> Load(const std::filesystem::path& soundsFolder,
                                      engine::AudioClip::Keep keep = engine::AudioClip::Keep::Samples);
    // The list alone, without the clips; problems are appended one line each.
    static std::vector<Entry> ReadList(const std::string& json, std::vector<std::string>& problems);
    // What the game plays when its list is missing: the same sounds with their usual settings.
    static std::vector<Entry> BuiltIn();
};

}  // namespace hideaway
