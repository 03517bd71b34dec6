#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/levels/LevelData.h"
#include "game/levels/PropCatalogue.h"

namespace hideaway {

// Turns a checked level file into its object tree: floors, walls, furniture, props, areas, the characters'
// circle, chest places, camera placements, the Level and a built navigation mesh.
class LevelBuilder {
public:
    static constexpr float FloorThickness = 0.2f;
    static constexpr float AreaTriggerHeight = 2.5f;

    // A new root in the active scene.
    static engine::GameObject& Build(const LevelData& level, const PropCatalogue& catalogue,
                                     engine::Transform* parent = nullptr);
    // Fills an existing, empty root (a prefab's).
    static void BuildInto(engine::GameObject& root, const LevelData& level, const PropCatalogue& catalogue);
    // Builds the level's navigation mesh once, in an inactive tree it then destroys, so that spawning the
    // level later copies the kept build instead of rasterising it during play.
    static void PrepareNavigation(const LevelData& level, const PropCatalogue& catalogue);
    // Keeps the navigation meshes the build baked, so PrepareNavigation copies them instead of rasterising
    // each level; a bad file is reported once and leaves every level to build its own; how many were kept.
    static int LoadNavigationBake(const std::filesystem::path& file);
    // Builds the navigation mesh of every level in the assets, as the loading screen does, and writes them
    // for LoadNavigationBake; needs a running engine. False, with one error line, when it cannot.
    static bool BakeNavigation(const std::filesystem::path& assetsDir, const std::filesystem::path& file);
    // A recipe for instantiating the level again and again.
    static engine::Prefab MakePrefab(std::shared_ptr<const LevelData> level,
                                     std::shared_ptr<const PropCatalogue> catalogue);
};

}  // namespace hideaway
