/*
 * Hands out random points in a level's areas and puts its props back where they started. awake
 * must run first: it groups the polygons by area kind, records the props' poses and passes the
 * round times to the balance. Point requests narrow from a list of kinds to one kind to one
 * polygon, and fall back to any polygon, then to the level's own position.
 */
#include "game/levels/Level.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

Level::Level(Setup setup)
    : polyLocations(std::move(setup.polyLocations)),
      balance(setup.balance),
      levelPropTransforms(std::move(setup.levelPropTransforms)) {}

void Level::awake() {
    CurrentComponent<Level>::awake();

    // Emptied first, or a second awake would list each polygon twice.
    areaLists.clear();
    for (size_t i = 0; i < polyLocations.size(); ++i) {
        if (PolygonLocation* polygon = polyLocations[i].get()) {
            // Stores the index into polyLocations, so that list must not be reordered afterwards.
            areaLists[polygon->Area()].push_back(static_cast<int>(i));
            // Cut now, with the level, rather than on a bot's first request in the middle of a round.
            if (!polygon->IsTriangulated()) polygon->Triangulate();
        }
    }

    defaultPropPositions.clear();
    defaultPropOrientations.clear();
    for (const engine::Ref<engine::Transform>& prop : levelPropTransforms) {
        // A missing prop still gets a placeholder, which keeps the poses at the same indices as
        // levelPropTransforms.
        defaultPropPositions.push_back(prop ? prop->position() : glm::vec3(0.0f));
        defaultPropOrientations.push_back(prop ? prop->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    const float hideTime =
        RemoteValue::GetFloat(RemoteKeys::TimeForHide, DefaultRemoteConfigValues::TimeHideStage);
    const float hideTimeBot =
        RemoteValue::GetFloat(RemoteKeys::TimeForHideBot, DefaultRemoteConfigValues::TimeHideStageBot);
    const float seekTime =
        RemoteValue::GetFloat(RemoteKeys::TimeForSeek, DefaultRemoteConfigValues::TimeSeekStage);
    const float seekTimeBot =
        RemoteValue::GetFloat(RemoteKeys::TimeForSeekBot, DefaultRemoteConfigValues::TimeSeekStageBot);
    balance.ApplyRemoteConfigTimes(hideTime, hideTimeBot, seekTime, seekTimeBot);
}

glm::vec3 Level::PointOf(int polygonIndex) {
    // The index must be in range; only a polygon that no longer exists is handled.
    PolygonLocation* polygon = polyLocations[static_cast<size_t>(polygonIndex)].get();
    if (!polygon) {
        engine::Debug::warning(engine::str("Level ", gameObject().name(), ": area ", polygonIndex,
                                           " is gone; using the level's own position"));
        return transform().position();
    }
    return polygon->GetRandomPoint();
}

glm::vec3 Level::PickRandomPoint(AreaType area) {
    if (area == AreaType::Any) return PickRandomPoint();
    const auto list = areaLists.find(area);
    // A kind this level lacks widens to the whole level instead of failing.
    if (list == areaLists.end() || list->second.empty()) return PickRandomPoint();
    const int pick = engine::Random::range(0, static_cast<int>(list->second.size()));
    return PointOf(list->second[static_cast<size_t>(pick)]);
}

glm::vec3 Level::PickRandomPoint(std::span<const AreaType> areas) {
    if (areas.empty()) {
        engine::Debug::warning(
            engine::str("Level ", gameObject().name(), ": asked for a point of no area kind"));
        return PickRandomPoint();
    }
    // The kind is drawn before the polygon, so kinds share the chance, not polygons. With one
    // Kitchen and three Halls, the Kitchen gets 1/2 and each Hall 1/6. A kind listed twice counts
    // twice.
    const int pick = engine::Random::range(0, static_cast<int>(areas.size()));
    return PickRandomPoint(areas[static_cast<size_t>(pick)]);
}

glm::vec3 Level::PickRandomPoint() {
    if (polyLocations.empty()) {
        engine::Debug::warning(
            engine::str("Level ", gameObject().name(), " has no areas; using its own position"));
        return transform().position();
    }
    return PointOf(engine::Random::range(0, static_cast<int>(polyLocations.size())));
}

void Level::ResetPropPositions() {
    // The second bound makes a call before awake do nothing, as no poses are recorded yet.
    for (size_t i = 0; i < levelPropTransforms.size() && i < defaultPropPositions.size(); ++i) {
        engine::Transform* prop = levelPropTransforms[i].get();
        if (!prop) continue;
        prop->setPosition(defaultPropPositions[i]);
        prop->setRotation(defaultPropOrientations[i]);
    }
}

}  // namespace hideaway
