/*
 * Builds the scene that camera tests share: a level root with a "Cameras" group of placements,
 * plus a player and a hunter transform to frame. Fixed placements get a pose on the object and in
 * the component, while offset placements carry just an offset and a flag. A test calls
 * MakeLevelRoot first, hands the root to the camera code, then steps time with frames and compares
 * positions with ExpectNear.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/camera/CameraBrain.h"
#include "game/camera/CameraSystem.h"
#include "game/levels/CameraPlacement.h"

namespace hideaway::testing {

// A camera placement as the level builder leaves it: fixed where it stands, or an offset from what it
// follows.
inline CameraPlacement& AddFixed(engine::GameObject& group, const std::string& type, glm::vec3 position,
                                 glm::vec3 lookAt) {
    engine::GameObject& object = engine::createObject(type, &group.transform());
    object.transform().setLocalPosition(position);
    // The position is set first because the direction to lookAt depends on where the object
    // stands.
    object.transform().lookAt(lookAt);
    auto& placement = object.addComponent<CameraPlacement>();
    placement.type = type;
    placement.position = position;
    placement.lookAt = lookAt;
    return placement;
}

inline CameraPlacement& AddOffset(engine::GameObject& group, const std::string& type, glm::vec3 offset) {
    auto& placement = engine::createObject(type, &group.transform()).addComponent<CameraPlacement>();
    placement.type = type;
    // The flag marks offset as the value to use; position and lookAt are left as the component
    // sets them.
    placement.usesOffset = true;
    placement.offset = offset;
    return placement;
}

// A level root with the five camera placements the level builder makes, and two characters to frame.
class CameraWorld : public ::testing::Test {
protected:
    engine::GameObject& MakeLevelRoot(const std::string& name = "Level") {
        engine::GameObject& root = engine.createObject(name);
        engine::GameObject& group = engine.createObject("Cameras", &root.transform());
        AddFixed(group, "Default", {0, 14, -12}, {0, 0, 0});
        AddFixed(group, "RollStage", {0, 6, -6}, {0, 0, 0});
        AddOffset(group, "ThirdPerson", {0, 7, -6});
        AddOffset(group, "FirstPerson", {0, 1.6f, 0});
        AddOffset(group, "ThirdPersonHunterFollow", {0, 8, -7});
        return root;
    }

    // The tolerance bounds the distance between the two points, not the difference on each axis.
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
            << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
            << expected.y << ", " << expected.z << ")";
    }

    void frames(int count) { engine.tickFrames(count, Frame); }

    static constexpr float Frame = 1.0f / 60.0f;
    // Declared before player and hunter, whose initialisers create objects in it.
    engine::Engine engine;
    engine::Transform& player = engine.createObject("Player").transform();
    engine::Transform& hunter = engine.createObject("Hunter").transform();
};

}  // namespace hideaway::testing
