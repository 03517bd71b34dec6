/*
 * Describes navigation geometry as plain lists of box sources, joins such lists, and hands them to
 * a surface that builds its mesh from them. The geometry helpers only fill in values; the ones
 * that create objects or look up the world need a running engine. The references they return point
 * into its scene, so the engine has to outlive their use.
 */
#pragma once

#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"

// Small hand-built worlds: a 20 x 16 m floor with its top at y = 0, walls and rooms on it.
namespace navtest {

inline engine::NavMeshBuildSource box(const glm::vec3& center, const glm::vec3& size, bool walkable = true,
                                      float yawDegrees = 0.0f) {
    engine::NavMeshBuildSource s;
    s.shape = engine::NavMeshBuildSource::Shape::Box;
    // Translation times rotation: a yaw turns the box about its own centre and leaves the centre
    // where it was given.
    s.transform = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(yawDegrees), {0, 1, 0});
    s.size = size;
    s.walkable = walkable;
    return s;
}

inline engine::NavMeshBuildSource floor() {
    // Centre -0.05 plus half of 0.1 puts the top at 0.
    return box({0, -0.05f, 0}, {20, 0.1f, 16});
}

// A wall at x = 0 across the floor with a 2 m gap for z in [2, 4].
inline std::vector<engine::NavMeshBuildSource> wallWithGap() {
    // The pieces cover z from -8 to 2 and from 4 to 8, so their outer ends meet the floor's edges.
    return {box({0, 1.25f, -3}, {0.2f, 2.5f, 10}, false), box({0, 1.25f, 6}, {0.2f, 2.5f, 4}, false)};
}

// A closed 3 x 3 m room centred on (6, 0, -5).
inline constexpr glm::vec3 RoomCenter{6, 0, -5};
inline std::vector<engine::NavMeshBuildSource> closedRoom() {
    const glm::vec3 c = RoomCenter;
    // Each wall is 3.2 long, 3 plus its 0.2 thickness, so it ends at 1.6, flush with its
    // neighbours' outer faces, and the corners close.
    return {box(c + glm::vec3(-1.5f, 1.25f, 0), {0.2f, 2.5f, 3.2f}, false),
            box(c + glm::vec3(1.5f, 1.25f, 0), {0.2f, 2.5f, 3.2f}, false),
            box(c + glm::vec3(0, 1.25f, -1.5f), {3.2f, 2.5f, 0.2f}, false),
            box(c + glm::vec3(0, 1.25f, 1.5f), {3.2f, 2.5f, 0.2f}, false)};
}

inline engine::NavMeshSurface& buildSurface(const std::vector<engine::NavMeshBuildSource>& sources,
                                            const char* name = "Level") {
    auto& surface = engine::createObject(name).addComponent<engine::NavMeshSurface>();
    for (const auto& s : sources) surface.addSource(s);
    surface.build();
    return surface;
}

inline std::vector<engine::NavMeshBuildSource> with(std::vector<engine::NavMeshBuildSource> a,
                                                    const std::vector<engine::NavMeshBuildSource>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A crate-sized box obstacle that cuts its hole whether it stands still or not.
inline engine::NavMeshObstacle& carvingCrate(const glm::vec3& position, const char* name = "Crate") {
    auto& crate = engine::createObject(name);
    crate.transform().setPosition(position);
    auto& obstacle = crate.addComponent<engine::NavMeshObstacle>();
    obstacle.setCarving(true);
    obstacle.setCarveOnlyStationary(false);
    return obstacle;
}

inline engine::NavMeshWorld& world() {
    return engine::Engine::get().activeScene().module<engine::NavMeshWorld>();
}

inline float length(const engine::NavMeshPath& path) {
    float total = 0;
    // Starting at 1 pairs each corner with the one before it; an empty or one-corner path gives 0.
    for (size_t i = 1; i < path.corners.size(); ++i)
        total += glm::distance(path.corners[i - 1], path.corners[i]);
    return total;
}

}  // namespace navtest
