#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/levels/AreaType.h"
#include "game/levels/LevelData.h"

namespace engine {
class GameObject;
}

namespace hideaway {

// What one level holds and whether its areas and spawn points can be walked to from the characters' circle.
struct LevelReport {
    struct AreaKind {
        AreaType type = AreaType::Any;
        int count = 0;
        float surface = 0.0f;  // square metres
    };

    std::string id;
    std::string name;
    LevelMode mode = LevelMode::HideAndSeek;
    std::vector<AreaKind> areaKinds;  // in order of first appearance
    int props = 0;
    int interiors = 0;
    int navPolygons = 0;
    float navBuildMilliseconds = 0.0f;
    bool navBuilt = false;
    int areas = 0;
    int reachableAreas = 0;
    int spawnPoints = 0;
    int reachableSpawnPoints = 0;
    std::vector<std::string> unreachable;  // one line per area or spawn point that cannot be reached
    std::vector<std::string> notes;        // areas with a few points on bits of mesh cut off from the rest

    bool Reachable() const { return navBuilt && unreachable.empty(); }
};

struct InspectionReport {
    std::vector<LevelReport> levels;  // progression order, then the tails level
    std::vector<std::string> problems;
    std::vector<std::string> brokenLevels;
    std::vector<std::filesystem::path> maps;

    bool Ok() const;
};

// The level checks behind `hideaway --inspect-levels`: every level of the index is loaded, built and walked.
class LevelInspector {
public:
    // Random points tried per area. An area is cut off when fewer than half of them can be reached; a few
    // unreachable ones (a sliver of mesh behind furniture) only earn a note.
    static constexpr int PointsPerArea = 32;
    static constexpr float PixelsPerMetre = 40.0f;

    // Builds each level in a scene of its own, replacing the active scene; makes an engine when there is
    // none.
    static InspectionReport Inspect(const std::filesystem::path& assetsDir,
                                    const std::filesystem::path* mapDir);
    static void Print(const InspectionReport& report, std::ostream& out);
    // A top-down picture of a level built in the active scene from `level`; false after logging why.
    static bool WriteMap(const LevelData& level, engine::GameObject& root, const std::filesystem::path& file);
    // Walks the active scene's mesh from the circle's centre of a level built from `level`.
    static void CheckReachability(const LevelData& level, engine::GameObject& root, LevelReport& report);
};

// Prints the report; 0 when every level loads and every area and spawn point can be reached.
int InspectLevels(const std::filesystem::path& assetsDir, const std::filesystem::path* mapDir,
                  std::ostream& out);

}  // namespace hideaway
