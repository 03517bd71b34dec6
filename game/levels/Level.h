#pragma once

#include <map>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/levels/AreaType.h"
#include "game/levels/LevelBalance.h"
#include "game/levels/PolygonLocation.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The root of a spawned level and the current level for the rest of the game: it answers the bots' requests
// for random points in its areas, puts its props back for a replay and holds the level's balance.
class Level : public CurrentComponent<Level> {
public:
    // What the level is made of; handed in at creation so that it is all there when the level wakes up.
    struct Setup {
        std::vector<engine::Ref<PolygonLocation>> polyLocations;
        hideaway::LevelBalance balance;
        std::vector<engine::Ref<engine::Transform>> levelPropTransforms;
    };

    Level() = default;
    explicit Level(Setup setup);

    void awake() override;

    const hideaway::LevelBalance& LevelBalance() const { return balance; }

    glm::vec3 PickRandomPoint(AreaType area);
    // One of `areas` with equal chances; `areas` must not be empty.
    glm::vec3 PickRandomPoint(std::span<const AreaType> areas);
    // A point of any polygon, each polygon with the same chance whatever its size.
    glm::vec3 PickRandomPoint();
    void ResetPropPositions();

    const std::vector<engine::Ref<PolygonLocation>>& PolyLocations() const { return polyLocations; }
    const std::map<AreaType, std::vector<int>>& AreaLists() const { return areaLists; }
    const std::vector<engine::Ref<engine::Transform>>& LevelPropTransforms() const {
        return levelPropTransforms;
    }
    const std::vector<glm::vec3>& DefaultPropPositions() const { return defaultPropPositions; }
    const std::vector<glm::quat>& DefaultPropOrientations() const { return defaultPropOrientations; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    glm::vec3 PointOf(int polygonIndex);

    std::vector<engine::Ref<PolygonLocation>> polyLocations;
    hideaway::LevelBalance balance;
    std::vector<engine::Ref<engine::Transform>> levelPropTransforms;
    std::map<AreaType, std::vector<int>> areaLists;
    std::vector<glm::vec3> defaultPropPositions;
    std::vector<glm::quat> defaultPropOrientations;
};

}  // namespace hideaway
