#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StaticState.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The display names free for bots. A dry pool makes up a name ("Player 7") rather than failing.
class NamesPool : public SceneSingleton<NamesPool> {
public:
    static constexpr size_t MaxNameLength = 16;

    // The names file, read at creation; empty for a pool filled by SetNames.
    std::filesystem::path textFile;

    static const std::string& PlayerName() { return playerName(); }

    std::string GetRandomName();
    // The player's name is never pooled.
    void ReturnName(const std::string& name);

    // One name per line: blank lines are skipped, names trimmed and cut to MaxNameLength, lines with control
    // characters and repeats left out. Problems are counted into one log line.
    void SetNamesFromText(std::string_view text, std::string_view label = "names");
    // The names of a names file, as SetNamesFromText keeps them.
    static std::vector<std::string> ParseNames(std::string_view text, std::string_view label);
    bool LoadNames(const std::filesystem::path& file);
    void SetNames(std::vector<std::string> list);
    const std::vector<std::string>& Names() const { return names; }

    void awake() override;
    void start() override;

protected:
    bool wantsFrameCallbacks() const override { return true; }

private:
    static std::string& playerName() {
        static std::string value = "YOU";
        static engine::StaticReset reset{[] { value = "YOU"; }};
        return value;
    }

    std::string MakeUpName();
    bool IsTaken(const std::string& name) const;

    std::vector<std::string> names;
    std::vector<std::string> handedOut;
    int generatedNames = 0;
};

}  // namespace hideaway
