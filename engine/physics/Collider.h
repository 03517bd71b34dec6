#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class QueryTriggerInteraction { Ignore, Collide };

class Rigidbody;
struct ColliderNative;
struct PhysicsWorldImpl;

// The volume of a collider in its object's own axes, before the transform's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere and capsule
    float height = 2.0f;   // capsule, end to end
    int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
};

// A physics volume on its object's layer. Without a Rigidbody on itself or a parent it is static.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // The enabled Rigidbody on this object or the nearest parent that has one.
    Rigidbody* attachedRigidbody() const;

    // World-space axis-aligned bounds, handy for maps and debug drawing.
    void worldBounds(glm::vec3& min, glm::vec3& max) const;

    virtual ColliderShape shape() const = 0;

protected:
    Collider();
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;

    void onEnable() override;
    void onDisable() override;
    bool wantsFrameCallbacks() const override { return false; }

    // Subclasses call this after changing their size.
    void shapeChanged();

private:
    friend struct PhysicsWorldImpl;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::unique_ptr<ColliderNative> native_;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size) : size_(size) {}

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);
    ColliderShape shape() const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);  // 0 X, 1 Y, 2 Z
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A solid contact, as seen by one of the two objects: the fields describe the other one.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // points from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // the other body's velocity minus this one's, before the step
};

}  // namespace engine
