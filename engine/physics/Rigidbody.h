#pragma once

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};

struct RigidbodyNative;
struct PhysicsWorldImpl;

// A simulated body. Colliders on its object and on its children make up its shape.
class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const glm::vec3& velocity);

    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t constraints);
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool detect);

    // Drag is a decay rate: with no other force, speed falls by e^(-drag) each second.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Reached at the next physics step; a kinematic body sweeps there and pushes what it meets.
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);

    // The pose of the object as simulated, or as set on its transform since the last step.
    glm::vec3 position() const;
    glm::quat rotation() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;

protected:
    void onEnable() override;
    void onDisable() override;
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend struct PhysicsWorldImpl;

    void wake();
    void applyMassProperties();
    bool transformIsNewer() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = None;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    std::unique_ptr<RigidbodyNative> native_;
};

}  // namespace engine
