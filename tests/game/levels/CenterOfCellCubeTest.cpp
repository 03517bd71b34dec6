/*
 * Puts a drifting, spinning crate inside a trigger box that carries CenterOfCellCube and checks
 * that ten frames later it stands at the cell's position, unturned and at rest.
 */
#include "game/levels/CenterOfCellCube.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hideaway {
namespace {

TEST(CenterOfCellCubeTest, WhateverIsInsideIsPinnedToTheCentreUprightAndAtRest) {
    engine::Engine engine;
    engine::GameObject& cell = engine.createObject("Cell");
    cell.transform().setPosition({2, 1, 3});
    cell.addComponent<engine::BoxCollider>(glm::vec3(2.0f)).setIsTrigger(true);
    cell.addComponent<CenterOfCellCube>();

    engine::GameObject& crate = engine.createObject("Crate");
    // Off the cell's centre by 0.5, 0.2 and -0.4, so the crate begins inside the trigger instead
    // of travelling into it.
    crate.transform().setPosition({2.5f, 1.2f, 2.6f});
    crate.transform().setEulerAngles({10, 40, 0});
    crate.addComponent<engine::BoxCollider>(glm::vec3(0.3f));
    auto& body = crate.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({0.5f, 0, 0});
    body.setAngularVelocity({0, 1, 0});

    engine::LogCapture log;
    engine.tickFrames(10, 0.02f);

    EXPECT_TRUE(log.contains("COC!!!! Crate"));
    const glm::vec3 p = crate.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    EXPECT_NEAR(p.z, 3.0f, 1e-3f);
    // A quaternion and its negative are the same rotation, so a w of 1 and one of -1 both mean
    // upright.
    EXPECT_NEAR(std::abs(crate.transform().rotation().w), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace hideaway
