/*
 * Gives physics tests an engine of their own, short ways to build objects in it and a component
 * that turns physics callbacks into lines of text. A test places its objects, advances the engine
 * with steps(), then looks at poses, queries or the collected lines. Every tick is exactly one
 * fixed time step long, so results don't depend on the machine's clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// Writes every trigger and collision callback it receives as "<object> <event> <other object>".
class CallbackLog : public engine::Component {
public:
    explicit CallbackLog(std::vector<std::string>* lines) : lines_(lines) {}
    void onTriggerEnter(engine::Collider& other) override { write("enter", other); }
    void onTriggerStay(engine::Collider& other) override { write("stay", other); }
    void onTriggerExit(engine::Collider& other) override { write("exit", other); }
    void onCollisionEnter(const engine::Collision& collision) override {
        lines_->push_back(name() + " hit " + collision.collider->name());
        // Kept as a copy, so a test can look at the latest hit after the callback has returned.
        last = collision;
    }
    engine::Collision last;

private:
    void write(const char* what, engine::Collider& other) {
        lines_->push_back(name() + " " + what + " " + other.name());
    }
    std::vector<std::string>* lines_;
};

// A small world: one engine, objects built by hand, one physics step per tick.
class PhysicsTest : public ::testing::Test {
protected:
    // The switch is global, so the destructor turns it back on for tests with other fixtures.
    PhysicsTest() { engine::Debug::setStderrEnabled(false); }
    ~PhysicsTest() override { engine::Debug::setStderrEnabled(true); }

    engine::PhysicsWorld& world() { return engine.activeScene().module<engine::PhysicsWorld>(); }

    engine::GameObject& object(const std::string& name, const glm::vec3& position,
                               int layer = engine::Layers::Default, engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine.createObject(name, parent);
        // The layer is set before any component is added, so a collider starts out on the right
        // one.
        go.setLayer(layer);
        go.transform().setPosition(position);
        return go;
    }

    engine::BoxCollider& box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             int layer = engine::Layers::Default) {
        return object(name, position, layer).addComponent<engine::BoxCollider>(size);
    }

    engine::Rigidbody& dynamicBox(const std::string& name, const glm::vec3& position,
                                  const glm::vec3& size = glm::vec3(1.0f), int layer = engine::Layers::Prop) {
        engine::GameObject& go = object(name, position, layer);
        go.addComponent<engine::BoxCollider>(size);
        return go.addComponent<engine::Rigidbody>();
    }

    engine::BoxCollider& floor(float top = 0.0f) {
        // The box is 1 m thick and its centre lies half a metre below the top: floor(-1) spans y
        // from -2 to -1.
        return box("Floor", {0.0f, top - 0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, engine::Layers::Floor);
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.tick(engine::Time::fixedDeltaTime());
    }

    // Hands over the lines and leaves the list empty, so the next check sees just what came after
    // this one.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;  // outlives the engine, whose teardown must not write to it anyway
    engine::Engine engine;
};

}  // namespace physics_test
