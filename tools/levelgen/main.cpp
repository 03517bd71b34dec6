// Lays out the prop catalogue and the levels, checks that every level is playable (open circle, reachable
// areas and spawn points, nothing standing inside anything else) and writes them as the game's data files.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>

#include "tools/levelgen/LevelCheck.h"
#include "tools/levelgen/LevelJson.h"
#include "tools/levelgen/MapImage.h"
#include "tools/levelgen/PropKinds.h"
#include "tools/levelgen/levels/Levels.h"

namespace fs = std::filesystem;
using namespace hideaway::levelgen;

namespace {

// Does not create folders, so the caller has to make them first. If the file cannot be opened, the
// stream is already in a failed state and the result is false.
bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Sums the areas by type before printing: two Hall polygons of 30 and 68 square metres come out as
// "Hall 2x/98.0m2".
void report(const CheckedLevel& level, std::ostream& out) {
    const LevelSketch& s = *level.sketch;
    std::map<std::string, std::pair<int, double>> kinds;
    for (const AreaPolygon& a : level.areas) {
        // A type seen for the first time starts at 0 and 0.0, because the map's operator[]
        // value-initialises the new entry.
        auto& [count, surface] = kinds[a.type];
        ++count;
        surface += polygonSurface(a.points);
    }
    out << s.id() << ": " << s.props().size() << " props, " << s.interiors().size() << " interiors, "
        << s.walls().size() << " walls, " << s.chests().size() << " chest places\n  areas:";
    for (const auto& [type, value] : kinds)
        out << " " << type << " " << value.first << "x/" << std::fixed << std::setprecision(1) << value.second
            << "m2";
    // std::fixed stays set on the stream, so it is undone here for whatever prints next.
    out << std::defaultfloat << "\n";
    for (const std::string& p : level.problems) out << "  PROBLEM " << p << "\n";
    for (const std::string& n : level.notes) out << "  note " << n << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lays out, checks and writes the prop catalogue and the levels"};
    std::string assets = "assets";
    std::string maps;
    bool checkOnly = false;
    app.add_option("--assets", assets, "assets folder to write props.json and levels/ into");
    app.add_option("--maps", maps, "folder for top-down PNG maps of the levels");
    app.add_flag("--check", checkOnly, "check only, write no data files");
    CLI11_PARSE(app, argc, argv);

    std::vector<LevelSketch> sketches = progressionLevels();
    // The arena has to stay last: index.json takes its id from sketches.back(). It is also added
    // before checking begins, since the checked levels refer to their sketches and a growing
    // vector would move them.
    sketches.push_back(tailsArenaLevel());
    std::vector<CheckedLevel> checked;
    bool clean = true;
    for (const LevelSketch& sketch : sketches) {
        checked.push_back(checkLevel(sketch));
        report(checked.back(), std::cout);
        // A failed level does not end the loop, so one run reports the problems of all levels.
        clean = clean && checked.back().problems.empty();
    }
    // Maps are drawn before the problem test, so a faulty level can still be looked at. A map that
    // cannot be written prints a message but leaves the exit code alone.
    if (!maps.empty()) {
        fs::create_directories(maps);
        for (const CheckedLevel& level : checked) {
            const fs::path file = fs::path(maps) / (level.sketch->id() + ".png");
            if (!writeMap(level, file.string())) std::cerr << "cannot write " << file << "\n";
        }
    }
    // One faulty level holds back all data files, and the exit code is 1 with --check as well.
    if (!clean) {
        std::cerr << "levels have problems; nothing written\n";
        return 1;
    }
    if (checkOnly) return 0;

    const fs::path levelsDir = fs::path(assets) / "levels";
    fs::create_directories(levelsDir);
    bool written = writeText(fs::path(assets) / "props.json", catalogueJson());
    std::vector<std::string> order;
    for (const CheckedLevel& level : checked) {
        // writeText stands left of && so that it still runs after an earlier file has failed.
        written = writeText(levelsDir / (level.sketch->id() + ".json"), levelJson(level)) && written;
        // Tails levels get their own file but stay out of the progression order.
        if (!level.sketch->isTails()) order.push_back(level.sketch->id());
    }
    written = writeText(levelsDir / "index.json", indexJson(order, sketches.back().id())) && written;
    if (!written) {
        std::cerr << "cannot write into " << assets << "\n";
        return 1;
    }
    std::cout << "wrote " << propKinds().size() << " props and " << checked.size() << " levels into "
              << assets << "\n";
    return 0;
}
