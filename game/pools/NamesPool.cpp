/*
 * Supplies bots with display names that differ from each other and from the player's. Names are
 * parsed from a text file, move from the free list to the handed-out list when drawn, and move
 * back when returned. When the free list is dry, numbered names are generated and checked against
 * both lists. SetNames replaces the free list and forgets what was handed out.
 */
#include "game/pools/NamesPool.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/localization/LocalizationManager.h"

namespace hideaway {

namespace {

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool HasControlCharacter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII characters are negative and would pass as
        // below 0x20; the cast keeps such names from being rejected.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Cuts to at most `limit` characters of UTF-8, never inside one.
std::string_view CutToCharacters(std::string_view s, size_t limit, bool& cut) {
    // Counts lead bytes and cuts where one too many begins. With a limit of 2, "aéb" takes four
    // bytes: a and é count 1 and 2, and b at offset 3 triggers the cut, leaving the three bytes of
    // "aé". `cut` is only ever set, so the caller must start it at false.
    size_t characters = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        if ((u & 0xC0) == 0x80) continue;  // a continuation byte
        if (characters == limit) {
            cut = true;
            return s.substr(0, i);
        }
        ++characters;
    }
    return s;
}

}  // namespace

void NamesPool::awake() {
    SceneSingleton<NamesPool>::awake();
    if (!IsInstanceOfSingleton()) return;
    if (!textFile.empty()) LoadNames(textFile);
}

void NamesPool::start() {
    playerName() = Localize("YOU");
}

std::string NamesPool::GetRandomName() {
    if (names.empty()) return MakeUpName();
    const int index = engine::Random::range(0, static_cast<int>(names.size()));
    // The moved-from slot is erased right after. The copy in handedOut keeps the name taken, so
    // MakeUpName cannot produce it again.
    std::string name = std::move(names[static_cast<size_t>(index)]);
    names.erase(names.begin() + index);
    handedOut.push_back(name);
    return name;
}

void NamesPool::ReturnName(const std::string& name) {
    if (name.empty() || name == PlayerName()) return;
    if (const auto it = std::find(handedOut.begin(), handedOut.end(), name); it != handedOut.end()) {
        handedOut.erase(it);
    }
    // Made-up names join the free list here too, and can then be drawn like those from the file.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void NamesPool::SetNames(std::vector<std::string> list) {
    names = std::move(list);
    handedOut.clear();
}

void NamesPool::SetNamesFromText(std::string_view text, std::string_view label) {
    SetNames(ParseNames(text, label));
}

std::vector<std::string> NamesPool::ParseNames(std::string_view text, std::string_view label) {
    std::vector<std::string> parsed;
    std::unordered_set<std::string> seen;
    int leftOut = 0;
    int shortened = 0;
    size_t begin = 0;
    // The `<=` lets an empty last line through, which is skipped below; the end of the text sets
    // begin to size + 1 and stops the loop.
    while (begin <= text.size()) {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(begin, end - begin));
        // A "\r\n" pair is one line break: in "A\r\nB" end is 1 and begin becomes 3.
        begin =
            end + (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'
                       ? 2
                       : 1);

        if (line.empty()) continue;
        if (HasControlCharacter(line)) {
            ++leftOut;
            continue;
        }
        bool cut = false;
        // Trimmed again because the cut can fall just after a space: 15 letters, a space and more
        // text leave 15 letters.
        std::string name(Trim(CutToCharacters(line, MaxNameLength, cut)));
        if (cut) ++shortened;
        // Compared after the cut, so two long names with the same first 16 characters are repeats.
        // Such a line counts as both shortened and left out.
        if (name == PlayerName() || !seen.insert(name).second) {
            ++leftOut;
            continue;
        }
        parsed.push_back(std::move(name));
    }
    if (leftOut > 0 || shortened > 0) {
        engine::Debug::warning(engine::str(
            label, ": ", leftOut, " line(s) left out (control characters, repeats or the player's name), ",
            shortened, " name(s) cut to ", MaxNameLength, " characters"));
    }
    if (parsed.empty()) engine::Debug::warning(engine::str(label, ": no names; bots get made-up names"));
    return parsed;
}

bool NamesPool::LoadNames(const std::filesystem::path& file) {
    std::string problem;
    const auto text = engine::DataFile::read(file, problem);
    if (!text) {
        engine::Debug::warning(
            engine::str("Names file ", file.string(), " ", problem, "; bots get made-up names"));
        // A failed read also clears names set earlier.
        SetNames({});
        return false;
    }
    SetNamesFromText(*text, file.filename().string());
    return true;
}

bool NamesPool::IsTaken(const std::string& name) const {
    return name == PlayerName() || std::find(names.begin(), names.end(), name) != names.end() ||
           std::find(handedOut.begin(), handedOut.end(), name) != handedOut.end();
}

std::string NamesPool::MakeUpName() {
    std::string name;
    // The counter goes on from its last value: at 6, with "Player 7" already in a list, the result
    // is "Player 8".
    do {
        name = engine::str("Player ", ++generatedNames);
    } while (IsTaken(name));
    handedOut.push_back(name);
    return name;
}

}  // namespace hideaway
