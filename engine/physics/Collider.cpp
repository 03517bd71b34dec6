/*
 * Turns box, sphere and capsule colliders into Bullet shapes, volumes and world bounds, and tells
 * the physics world when they change. A setter checks its value, stores it and then calls
 * shapeChanged, which does nothing while the native record has no world. Each collider type
 * describes itself through shape(), and makeShape and shapeVolume apply the same scale and minimum
 * size rules to that description, so a body's centre of mass agrees with the shapes it is built
 * from.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

namespace {

// Smallest half size or radius given to Bullet, so a zero size or scale still yields a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;

// Sizes come from level data and tuning; a bad one is logged and made usable rather than trusted.
float usableLength(float value, float fallback, const char* what) {
    // Catches infinities as well as NaN. The setters pass the present value as fallback, so such a
    // call leaves the size as it was.
    if (!std::isfinite(value)) {
        Debug::warning(str("Collider ", what, " is not a number; keeping ", fallback));
        return fallback;
    }
    if (value < 0.0f) {
        Debug::warning(str("Collider ", what, " ", value, " is negative; using its size"));
        return -value;
    }
    return value;
}

// A sphere cannot be stretched, so it takes the largest scale: (1, 3, 2) triples the radius.
float maxComponent(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

// Uses the two axes across the capsule, the larger winning: for axis 1 and scale (2, 5, 3) the
// radius grows by 3, and the 5 affects just the height.
float capsuleRadiusScale(const glm::vec3& scale, int axis) {
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    return std::max(scale[a], scale[b]);
}

}  // namespace

// Expects the scale as magnitudes: a negative component would shrink that side of a box to the
// minimum.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape, const glm::vec3& scale) {
    ensurePhysicsPool();
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half sizes for a box, hence the 0.5.
            const glm::vec3 half = glm::max(shape.size * scale * 0.5f, glm::vec3(kMinExtent));
            return std::make_unique<btBoxShape>(toBt(half));
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius * maxComponent(scale), kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float radius = std::max(shape.radius * capsuleRadiusScale(scale, axis), kMinExtent);
            // Height counts the round caps, while Bullet wants just the part between them: height
            // 2 and radius 0.5 leave 1. A capsule shorter than its own width gets 0 and becomes a
            // ball.
            const float cylinder = std::max(shape.height * scale[axis] - 2.0f * radius, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

// Serves as the weight of each collider in a body's centre of mass, so its clamps must change
// together with those in makeShape.
float shapeVolume(const ColliderShape& shape, const glm::vec3& scale) {
    constexpr float kPi = 3.14159265f;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Full sizes here, so the minimum is doubled to match the half sizes in makeShape.
            const glm::vec3 size = glm::max(shape.size * scale, glm::vec3(2.0f * kMinExtent));
            return size.x * size.y * size.z;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = std::max(shape.radius * maxComponent(scale), kMinExtent);
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float r = std::max(shape.radius * capsuleRadiusScale(scale, axis), kMinExtent);
            const float cylinder = std::max(shape.height * scale[axis] - 2.0f * r, 0.0f);
            return kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
        }
    }
    return 0.0f;
}

Collider::Collider() : native_(std::make_unique<ColliderNative>()) {}

// The copy gets a native record of its own and so starts outside any world, with no owner, until
// it is enabled.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      center_(other.center_),
      native_(std::make_unique<ColliderNative>()) {}

Collider::~Collider() {
    // The derived part is already destroyed here, so shape() can no longer reach the box, sphere
    // or capsule version. Removal on this path must not depend on it.
    if (native_->world) native_->world->removeCollider(*this, false);
}

void Collider::onEnable() {
    gameObject().scene().module<PhysicsWorld>().impl().addCollider(*this);
}

void Collider::onDisable() {
    if (native_->world) native_->world->removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // Stored before the world is told, so that isTrigger() already gives the new answer during the
    // change.
    isTrigger_ = trigger;
    if (native_->world) native_->world->colliderTriggerChanged(*this);
}

void Collider::setCenter(const glm::vec3& center) {
    // One bad component rejects the whole centre, unlike setSize, which judges each component by
    // itself.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Debug::warning("Collider centre is not a number; keeping the old one");
        return;
    }
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (native_->world) native_->world->colliderShapeChanged(*this);
}

// In a world the recorded owner is the answer, and null means no body owns it. Outside one, the
// search starts at the collider's own object and climbs to the first active and enabled body.
Rigidbody* Collider::attachedRigidbody() const {
    if (native_->world) return native_->owner;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().getComponent<Rigidbody>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

// Worked out from the transform at the time of the call, so it also serves colliders that are in
// no world.
void Collider::worldBounds(glm::vec3& min, glm::vec3& max) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec3 centre = glm::vec3(m * glm::vec4(center_, 1.0f));
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const ColliderShape s = shape();
    glm::vec3 extent(0.0f);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = s.size * 0.5f;
            // The matrix columns carry both turn and scale, and their absolute values add up to
            // the enclosing box. A unit cube turned 45 degrees about Y reaches 0.707 in x: 0.354
            // from each of two columns.
            for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(m[axis])) * half[axis];
            break;
        }
        case ColliderShape::Kind::Sphere:
            extent = glm::vec3(s.radius * maxComponent(scale));
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float radius = s.radius * capsuleRadiusScale(scale, axis);
            // Distance from the centre to the middle of a cap: height 2 and radius 0.5 give 0.5,
            // and the radius added below brings the tip to 1.
            const float halfSegment = std::max(s.height * scale[axis] * 0.5f - radius, 0.0f);
            const glm::vec3 column(m[axis]);
            const float length = glm::length(column);
            // A zero scale along the axis would divide by zero; without a direction, the bounds
            // are those of a ball.
            const glm::vec3 direction = length > 0.0f ? column / length : glm::vec3(0.0f);
            extent = glm::abs(direction) * halfSegment + glm::vec3(radius);
            break;
        }
    }
    min = centre - extent;
    max = centre + extent;
}

void BoxCollider::setSize(const glm::vec3& size) {
    // From a size of (1, 1, 1), setting (NaN, -2, 3) gives (1, 2, 3).
    size_ = {usableLength(size.x, size_.x, "size"), usableLength(size.y, size_.y, "size"),
             usableLength(size.z, size_.z, "size")};
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = glm::abs(size_);
    return s;
}

void SphereCollider::setRadius(float radius) {
    radius_ = usableLength(radius, radius_, "radius");
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = std::abs(radius_);
    return s;
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = usableLength(radius, radius_, "radius");
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = usableLength(height, height_, "height");
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // A wrong axis is refused rather than clamped, so 3 does not quietly become Z.
    if (axis < 0 || axis > 2) {
        Debug::warning(
            str("Capsule direction ", axis, " is not an axis (0 X, 1 Y, 2 Z); keeping ", direction_));
        return;
    }
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::abs(radius_);
    s.height = std::abs(height_);
    // Keeps the axis a valid index, since the scale and matrix columns are looked up with it.
    s.direction = std::clamp(direction_, 0, 2);
    return s;
}

}  // namespace engine
