#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/levels/AreaType.h"
#include "game/levels/LevelBalance.h"
#include "game/levels/LevelGeometry.h"

namespace hideaway {

class PropCatalogue;

// Plane coordinates are [x, z] in metres; rotations are yaw degrees (0 faces +Z, 90 faces +X).
enum class LevelMode { HideAndSeek, Tails };

struct FloorData {
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};
    glm::vec3 color{0.85f, 0.82f, 0.77f};
    float y = 0.0f;  // top surface
    SurfacePattern pattern = SurfacePattern::None;
};

struct WallData {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float height = 2.6f;
    float thickness = 0.2f;
    glm::vec3 color{0.95f, 0.93f, 0.9f};
    SurfacePattern pattern = SurfacePattern::None;
};

struct InteriorData {
    std::string name;
    GeometryShape shape = GeometryShape::Box;  // box or cylinder
    glm::vec2 position{0.0f};
    glm::vec3 size{1.0f};  // cylinder: size.x is the diameter
    float rotation = 0.0f;
    glm::vec3 color{0.6f, 0.56f, 0.52f};
    std::vector<GeometryPart> parts;  // its look; the shape above stays its collider
};

struct LevelPropData {
    std::string type;
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
};

struct AreaData {
    AreaType type = AreaType::Any;
    std::vector<glm::vec2> points;
    float height = 0.0f;
};

struct SpawnerData {
    glm::vec2 center{0.0f};
    float radius = 2.5f;
    int amountOfCharacters = 6;
    glm::vec2 roulette{0.0f};
    std::vector<glm::vec2> spawnPoints;  // never fewer than amountOfCharacters once loaded
};

struct ChestPlaceData {
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
};

// Where a virtual camera sits: fixed (position looking at lookAt) or as an offset from what it follows.
struct CameraData {
    std::string type;
    bool usesOffset = false;
    glm::vec3 position{0.0f};
    glm::vec3 lookAt{0.0f};
    glm::vec3 offset{0.0f};
};

inline constexpr std::array<std::string_view, 5> CameraTypeNames = {"Default", "RollStage", "ThirdPerson",
                                                                    "FirstPerson", "ThirdPersonHunterFollow"};

// One level file, checked. A bad element is reported and left out; Parse and Load return nothing, after
// reporting every problem, only for a level that cannot be played (no floor, no area, no spawner, bad mode).
struct LevelData {
    // No coordinate or size of a level goes past this many metres: the shipped levels are about 30 m across,
    // and a much larger one would take the navigation mesh minutes to build.
    static constexpr float MaxExtent = 200.0f;
    // Cutting a polygon into triangles takes time cubic in its corners; the shipped areas have 4 to 12.
    static constexpr size_t MaxAreaPoints = 256;

    std::string id;
    std::string name;
    LevelMode mode = LevelMode::HideAndSeek;
    glm::vec2 boundsMin{0.0f};
    glm::vec2 boundsMax{0.0f};
    std::vector<FloorData> floors;
    std::vector<WallData> walls;
    std::vector<InteriorData> interiors;
    // Drawn only, in the level's space: rugs, trim, windows, the world outside. Trim is cut by the wall
    // masks.
    std::vector<GeometryPart> decor;
    std::vector<GeometryPart> wallTrim;
    std::vector<LevelPropData> props;
    std::vector<AreaData> areas;
    SpawnerData spawner;
    std::vector<ChestPlaceData> chestPlaces;
    std::array<CameraData, 5> cameras;  // in CameraTypeNames order
    LevelBalance balance;
    std::filesystem::path file;

    const CameraData* Camera(std::string_view type) const;

    static std::optional<LevelData> Load(const std::filesystem::path& file, const PropCatalogue& catalogue,
                                         std::vector<std::string>& problems);
    // `label` names the source in problem lines; `fallbackId` is used when the file has no "id".
    static std::optional<LevelData> Parse(std::string_view text, std::string_view label,
                                          std::string_view fallbackId, const PropCatalogue& catalogue,
                                          std::vector<std::string>& problems);
    // Evenly on the circle, the first at +Z, going clockwise seen from above.
    static std::vector<glm::vec2> DefaultSpawnPoints(const glm::vec2& center, float radius, int count);
};

// The levels of assets/levels/index.json in progression order, the tails level, and every problem found.
struct LevelLibrary {
    // Each listed level is read from its own file; the game ships about ten.
    static constexpr size_t MaxLevels = 256;

    std::vector<LevelData> levels;
    std::optional<LevelData> tails;
    std::vector<std::string> problems;
    std::vector<std::string> brokenLevels;  // ids listed in the index that were left out

    static LevelLibrary Load(const std::filesystem::path& assetsDir, const PropCatalogue& catalogue);
    const LevelData* Find(std::string_view id) const;
};

}  // namespace hideaway
