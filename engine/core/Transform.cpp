/*
 * Keeps the local position, rotation and scale as the source and works out the world values only
 * when they are read. A local setter marks this transform and everything below it dirty; the next
 * read goes through localToWorldMatrix, where refreshWorld brings the parent up to date first.
 * World setters convert into the parent's space and then use the local ones. The rule to keep is
 * that a dirty transform has only dirty descendants, since markDirty stops at the first dirty one
 * it meets.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// fmod keeps the sign, so -90 becomes 270. A tiny negative angle would land at or just under 360
// and is folded to 0, which keeps the result below 360.
float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat eulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 quatToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, yaw and roll turn about the same axis and cannot be told
        // apart, so yaw takes all of it: (90, 30, 10) reads back as (90, 20, 0), the same
        // rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {normalizeDegrees(glm::degrees(x)), normalizeDegrees(glm::degrees(y)),
            normalizeDegrees(glm::degrees(z))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    // A direction too short to normalize gives the identity rotation.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to forward will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when up and forward both lie along Z, so that both cross products vanish.
        if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis;
    // The columns are the images of X, Y and Z, so the rotation turns +Z onto the forward
    // direction.
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

// Translation times rotation times scale, written out: the rotation's columns scaled, the position as the
// last column. The same numbers as the three general products, which multiply by the zeros and ones of each.
glm::mat4 Transform::localMatrix() const {
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 m;
    m[0] = glm::vec4(r[0] * localScale_.x, 0.0f);
    m[1] = glm::vec4(r[1] * localScale_.y, 0.0f);
    m[2] = glm::vec4(r[2] * localScale_.z, 0.0f);
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

void Transform::refreshWorld() const {
    // A transform moved only by an ancestor keeps its own matrix.
    if (localStale_) {
        local_ = localMatrix();
        localStale_ = false;
    }
    if (parent_) {
        // This call must come first: it also refreshes the parent's worldRotation_ and
        // worldScale_, which the next two lines read directly.
        localToWorld_ = parent_->localToWorldMatrix() * local_;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A plain product per axis that ignores rotation, so under a rotated child of an unevenly
        // scaled parent it only approximates the scale held in the matrix.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        localToWorld_ = local_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    inverseStale_ = true;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // Read before the flag is tested, because a refresh in here is what sets inverseStale_.
    const glm::mat4& forward = localToWorldMatrix();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(forward);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

void Transform::markDirty() {
    if (dirty_) return;  // children of a dirty transform are dirty already
    dirty_ = true;
    ++changes_;
    for (Transform* child : children_) child->markDirty();
}

// Has no early exit like markDirty's: no flag records a pending rescale, so each call walks the
// whole subtree.
void Transform::markRescaled() {
    ++scaleChanges_;
    for (Transform* child : children_) child->markRescaled();
}

void Transform::setPosition(const glm::vec3& world) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

void Transform::setLocalPosition(const glm::vec3& local) {
    localPosition_ = local;
    localStale_ = true;
    // Set here and not through markDirty, whose early return would skip the count and the children
    // when this transform is already dirty.
    dirty_ = true;
    ++changes_;
    for (Transform* child : children_) child->markDirty();
}

void Transform::setRotation(const glm::quat& world) {
    // Solves parent * local = world for local.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::setLocalRotation(const glm::quat& local) {
    // Repeated rotate calls multiply quaternions, and rounding would slowly take them away from
    // unit length, which the matrix conversion relies on.
    localRotation_ = glm::normalize(local);
    localStale_ = true;
    dirty_ = true;
    ++changes_;
    for (Transform* child : children_) child->markDirty();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    // Compared before the assignment below, after which the two would be equal.
    if (scale != localScale_) markRescaled();
    localScale_ = scale;
    localStale_ = true;
    dirty_ = true;
    ++changes_;
    for (Transform* child : children_) child->markDirty();
}

void Transform::setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    setRotation(rotation);
    setPosition(position);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::setForward(const glm::vec3& direction) {
    setRotation(lookRotation(direction));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at this very position gives no direction, so the rotation is left as it was.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::lookAt(const Transform& target, const glm::vec3& worldUp) {
    lookAt(target.position(), worldUp);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = eulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        setLocalRotation(localRotation_ * delta);
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * delta);
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::translate(const glm::vec3& offset, Space space) {
    // A Self offset is rotated but not scaled: (0, 0, 1) moves one world unit even at scale 2.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

// The zero w leaves out the translation but keeps the scale, unlike transformDirection: at scale
// 2, (1, 0, 0) comes out with length 2.
glm::vec3 Transform::transformVector(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // no cycles
    // Taken before parent_ changes, as later reads would already be relative to the new parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    markRescaled();
    dirty_ = true;
    ++changes_;
    for (Transform* child : children_) child->markDirty();
    // Otherwise the local values stay and the object moves into the new parent's frame.
    if (worldPositionStays) {
        setRotation(worldRotation);
        setPosition(worldPosition);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scale of 2 needs a local 1.5; the floor avoids
        // dividing by a parent scale of 0.
        setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    GameObject& go = gameObject();
    Engine::get().noteReparent();
    if (parent_ && &parent_->gameObject().scene() != &go.scene())
        Engine::get().setScene(go, parent_->gameObject().scene());
    Engine::get().refreshActive(go);
}

Transform* Transform::find(std::string_view name) const {
    // Among children of the same name the first in sibling order wins.
    for (Transform* child : children_) {
        if (child->gameObject().name() == name) return child;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so each one counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index is the final place: with three siblings, 5 becomes
    // 2, the last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace engine
