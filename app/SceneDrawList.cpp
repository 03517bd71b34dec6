/*
 * Translates the live scene into the flat lists of a render frame: items, shadow discs, wall
 * masks, camera and previews. Component events keep one list per drawable type, so a frame needs
 * no search through the scene. What a piece or part must know about its ancestors, its pose and
 * its model's root, is cached in lineage arrays that run parallel to those lists and are refreshed
 * before use when a listing or the hierarchy has changed. Model parts also gather per-model
 * totals, which the shadow step then reads.
 */
#include "app/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraBrain.h"
#include "game/camera/CirclePlayerFollower.h"
#include "game/common/ParticleEffect.h"
#include "game/common/Roulette.h"
#include "game/units/CharacterPose.h"
#include "game/units/ModelPart.h"
#include "game/units/WallMaskSphere.h"

namespace hideaway {

engine::RenderShape ToRenderShape(GeometryShape shape) {
    switch (shape) {
        case GeometryShape::Box:
            return engine::RenderShape::Box;
        case GeometryShape::Cylinder:
            return engine::RenderShape::Cylinder;
        case GeometryShape::Sphere:
            return engine::RenderShape::Sphere;
        case GeometryShape::Capsule:
            return engine::RenderShape::Capsule;
        case GeometryShape::Cone:
            return engine::RenderShape::Cone;
        case GeometryShape::RoundedBox:
            return engine::RenderShape::RoundedBox;
        case GeometryShape::Torus:
            return engine::RenderShape::Torus;
    }
    // Reached only by a value that is none of the cases above. Without a default label, compilers
    // can warn when a new shape is not handled.
    return engine::RenderShape::Box;
}

engine::RenderPattern ToRenderPattern(SurfacePattern pattern) {
    static_assert(static_cast<int>(SurfacePattern::Tiles) == static_cast<int>(engine::RenderPattern::Tiles) &&
                      static_cast<int>(SurfacePattern::Sand) == static_cast<int>(engine::RenderPattern::Sand),
                  "the two lists name the same patterns in the same order");
    // The number is carried over as it is, so a new pattern has to take the same place in both
    // enums.
    return static_cast<engine::RenderPattern>(static_cast<int>(pattern));
}

// Adds one item for a simple piece, or one for each part of a composite. When given, placed caches
// the parts' local matrices between frames, so Placement is worked out again only for a part that
// has moved or turned; pass null to compute them each time.
void AddGeometry(engine::RenderFrame& frame, const LevelGeometry& geometry, const glm::mat4& world,
                 std::vector<PlacedPart>* placed) {
    engine::RenderItem item;
    item.maskable = geometry.CutByWallMasks();
    item.world = world;
    if (geometry.parts.empty()) {
        item.shape = ToRenderShape(geometry.shape);
        item.size = geometry.size;
        item.center = geometry.center;
        item.color = glm::vec4(geometry.MainColor(), 1.0f);
        item.pattern = ToRenderPattern(geometry.pattern);
        frame.items.push_back(item);
        return;
    }
    // A different count means the cache is new or belongs to other geometry, so it is rebuilt
    // whole. This also makes the indexing below valid.
    if (placed && placed->size() != geometry.parts.size()) {
        placed->clear();
        for (const GeometryPart& part : geometry.parts)
            placed->push_back({part.offset, part.rotation, part.Placement()});
    }
    for (size_t i = 0; i < geometry.parts.size(); ++i) {
        const GeometryPart& part = geometry.parts[i];
        item.shape = ToRenderShape(part.shape);
        item.size = part.size;
        item.color = glm::vec4(part.color, 1.0f);
        item.pattern = ToRenderPattern(part.pattern);
        if (placed) {
            PlacedPart& kept = (*placed)[i];
            // The stored offset and rotation are the cache's key, which holds as long as Placement
            // depends on these two alone.
            if (kept.offset != part.offset || kept.rotation != part.rotation)
                kept = {part.offset, part.rotation, part.Placement()};
            item.world = world * kept.placement;
        } else {
            item.world = world * part.Placement();
        }
        frame.items.push_back(item);
    }
}

// Applies a bone's movement in the space of the pose's owner: the piece is brought into that
// space, moved, and taken back to the world. With the owner at x = 10, a piece at x = 12 and a
// delta that lifts by 1, the piece goes to (2, 0), then (2, 1), then (12, 1). A null pose, a
// negative bone or a pose that is not posing leaves the piece where its transform puts it.
glm::mat4 PosedWorld(const engine::Transform& piece, const CharacterPose* pose, int bone) {
    const glm::mat4 world = piece.localToWorldMatrix();
    if (!pose || bone < 0 || !pose->IsPosing()) return world;
    const glm::mat4 owner = pose->transform().localToWorldMatrix();
    return owner * pose->BoneDelta(bone) * glm::inverse(owner) * world;
}

void AddGroundRing(engine::RenderFrame& frame, const glm::vec3& center, float radius, float width,
                   const glm::vec4& color) {
    // Written as a negation so that a NaN radius is refused too. The sum of the coordinates stops
    // being finite as soon as one of them is infinite or NaN, so one test covers all three.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x + center.y + center.z)) return;
    constexpr int Segments = 32;
    const float step = glm::two_pi<float>() / Segments;
    engine::RenderItem item;
    item.shape = engine::RenderShape::Box;
    // Each box is 8% longer than its share of the circle, so that neighbours overlap and no gaps
    // show: at radius 1 the share is about 0.196 and the box about 0.212.
    item.size = {radius * step * 1.08f, 0.02f, width};
    item.color = color;
    for (int i = 0; i < Segments; ++i) {
        const float a = step * static_cast<float>(i);
        const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
        const glm::vec3 tangent(-radial.z, 0.0f, radial.x);
        // The axes are the tangent, up and the inward direction. Inward is the cross product of
        // the first two; pointing the third axis outward would mirror the boxes and turn their
        // faces inside out.
        item.world = glm::mat4(glm::vec4(tangent, 0.0f), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f),
                               glm::vec4(-radial, 0.0f), glm::vec4(center + radial * radius, 1.0f));
        frame.items.push_back(item);
    }
}

// The directions come from the effect's place, so a puff looks the same from frame to frame.
void AddSmokePuff(engine::RenderFrame& frame, const glm::vec3& origin, float progress, float scale) {
    constexpr int Puffs = 9;
    // Spreading starts fast and slows down, while shrinking starts late: halfway through, out is
    // already 0.75 and fade still 0.875. At progress 1 fade reaches 0 and the spheres have no size
    // left.
    const float out = 1.0f - (1.0f - progress) * (1.0f - progress);
    const float grow = 0.6f + 0.7f * out;
    const float fade = 1.0f - progress * progress * progress;
    const float turn = std::fmod(std::abs(origin.x * 12.9898f + origin.z * 78.233f), glm::two_pi<float>());
    for (int i = 0; i < Puffs; ++i) {
        const float a = turn + glm::two_pi<float>() * static_cast<float>(i) / Puffs;
        // Heights cycle through 0.10, 0.22 and 0.34 and sizes alternate, which breaks up the even
        // circle.
        const float lift = 0.1f + 0.12f * static_cast<float>(i % 3);
        engine::RenderItem puff;
        puff.shape = engine::RenderShape::Sphere;
        puff.size = glm::vec3(scale * grow * fade * (0.6f + 0.15f * static_cast<float>(i % 2)));
        puff.color = {0.93f, 0.93f, 0.96f, 1.0f};
        puff.world =
            glm::translate(glm::mat4(1.0f),
                           origin + scale * glm::vec3(std::cos(a) * (0.15f + 0.45f * out), lift + 0.5f * out,
                                                      std::sin(a) * (0.15f + 0.45f * out)));
        frame.items.push_back(puff);
    }
}

namespace {

// Returns whether the component is of this type, even if it was listed already, so that a chain of
// calls joined by || stops at the right list.
template <typename T>
bool enlistAs(engine::Component& component, std::vector<T*>& list) {
    T* typed = dynamic_cast<T*>(&component);
    if (!typed) return false;
    if (std::find(list.begin(), list.end(), typed) == list.end()) list.push_back(typed);
    return true;
}

// Keeps the others in their order, so the frame's items stay in the order the pieces were shown.
template <typename T>
bool forgetAs(engine::Component& component, std::vector<T*>& list) {
    // Searched from the back, and compared by address, so the component needs no cast to T.
    const auto it = std::find(list.rbegin(), list.rend(), &component);
    if (it == list.rend()) return false;
    // A reverse iterator's base lies one place after its element, so it is advanced first: for C
    // in [A, B, C], base() is the end and next(it).base() is C.
    list.erase(std::next(it).base());
    return true;
}

}  // namespace

SceneDrawList::SceneDrawList(engine::Engine& engine) : engine_(&engine), previews_(engine) {
    enabled_ = engine.componentEnabled.subscribe([this](engine::Component& c) { enlist(c); });
    disabled_ = engine.componentDisabled.subscribe([this](engine::Component& c) { forget(c); });
    // What is already shown when the list is made.
    for (const auto& object : engine.objects()) {
        for (const auto& c : object->components()) {
            if (c->isActiveAndEnabled()) enlist(*c);
        }
    }
}

// Files a component under the first type that matches. Poses have no list of their own, but a new
// one may sit above pieces already listed, so it makes the lineages stale all the same.
void SceneDrawList::enlist(engine::Component& c) {
    if (enlistAs(c, pieces_) || enlistAs(c, parts_) || dynamic_cast<CharacterPose*>(&c)) {
        lineagesStale_ = true;
        return;
    }
    // Used for its side effects: the chain tries each list until one accepts the component, and
    // other types fall through unlisted.
    enlistAs(c, roulettes_) || enlistAs(c, masks_) || enlistAs(c, cameras_);
}

void SceneDrawList::forget(engine::Component& c) {
    // An erase shifts the later entries, so the parallel lineage arrays no longer match their
    // lists until the next refresh.
    if (forgetAs(c, pieces_) || forgetAs(c, parts_) || dynamic_cast<CharacterPose*>(&c)) {
        lineagesStale_ = true;
        return;
    }
    forgetAs(c, roulettes_) || forgetAs(c, masks_) || forgetAs(c, cameras_);
}

void SceneDrawList::refreshLineages() {
    // Either trigger is enough: a component was listed or dropped, or an object got a new parent,
    // which can change the ancestors of a piece without any enable event.
    if (!lineagesStale_ && lineagesAt_ == engine_->reparentCount()) return;
    lineagesStale_ = false;
    lineagesAt_ = engine_->reparentCount();
    // After a resize a slot may hold another piece's data, so the ancestor fields are reset below.
    // The placed cache may stay, since AddGeometry checks every entry against the part it is used
    // for.
    pieceLineages_.resize(pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Lineage& lineage = pieceLineages_[i];
        lineage.pose = nullptr;
        lineage.posed = false;
        lineage.root = nullptr;
        // Only props follow a character's pose; other kinds keep the cleared fields.
        if (pieces_[i]->kind != LevelGeometry::Kind::Prop) continue;
        CharacterPose* pose = pieces_[i]->getComponentInParent<CharacterPose>(true);
        lineage.pose = pose;
        lineage.posed = pose != nullptr;
    }
    partLineages_.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) {
        const ModelPart* part = parts_[i];
        Lineage& lineage = partLineages_[i];
        CharacterPose* pose = part->getComponentInParent<CharacterPose>(true);
        lineage.pose = pose;
        lineage.posed = pose != nullptr;
        // Climbs past ancestors that are model parts themselves to the first that is not, or to
        // the top of the hierarchy. For a hand under an arm under a plain body object, the root is
        // the body. A part without a parent gets a null root and adds to no shadow.
        const engine::Transform* root = part->transform().parent();
        while (root && root->parent() && root->gameObject().getComponent<ModelPart>()) root = root->parent();
        lineage.root = root;
    }
}

// A pose destroyed since it was found is looked for again: the drawable may have another one above it.
const CharacterPose* SceneDrawList::poseOf(const engine::Component& drawable, Lineage& lineage) const {
    if (lineage.posed && !lineage.pose) {
        CharacterPose* pose = drawable.getComponentInParent<CharacterPose>(true);
        lineage.pose = pose;
        lineage.posed = pose != nullptr;
    }
    return lineage.pose.get();
}

// Rebuilds the frame from nothing. The lineages must be current before pieces and parts are added,
// because both index them by position, and the model shadows need the totals that addModelParts
// leaves in models_. The frame must be cleared before the previews are collected, since they are
// matched to their cameras by index.
void SceneDrawList::collect(engine::RenderFrame& frame) {
    frame.clear();
    refreshLineages();
    addLevelPieces(frame);
    addModelParts(frame);
    addModelShadows(frame);
    addGroundRings(frame);
    addSmoke(frame);
    addMasks(frame);
    setCamera(frame);
    previews_.collect(frame);
}

void SceneDrawList::addLevelPieces(engine::RenderFrame& frame) {
    bool levelFloor = false;
    bool outside = false;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const LevelGeometry* g = pieces_[i];
        levelFloor = levelFloor || g->kind == LevelGeometry::Kind::Floor;
        outside = outside || g->kind == LevelGeometry::Kind::Decor;
        const glm::mat4 world =
            g->kind == LevelGeometry::Kind::Prop
                ? PosedWorld(g->transform(), poseOf(*g, pieceLineages_[i]), CharacterPose::PropBody)
                : g->transform().localToWorldMatrix();
        // Passes this piece's own cache, so the matrices of a composite's parts survive from one
        // frame to the next.
        AddGeometry(frame, *g, world, &pieceLineages_[i].placed);
        if (g->kind == LevelGeometry::Kind::Prop) {
            const glm::vec3 scale = g->transform().lossyScale();
            const glm::vec3 bounds = GeometryBounds(g->shape, g->size) * scale;
            // The radius comes from the larger ground side, 0.6 of it: a prop 1 by 2 gets a disc
            // of radius 1.2, slightly more than half its length.
            frame.shadows.push_back({g->transform().position(), 0.6f * std::max(bounds.x, bounds.z)});
        } else if (g->kind == LevelGeometry::Kind::Interior) {
            // Furniture sits on the floor; a long aisle would cast a disc far past its ends, so only pieces
            // about as wide as they are deep get one.
            const glm::vec3 bounds = GeometryBounds(g->shape, g->size) * g->transform().lossyScale();
            const float wide = std::max(bounds.x, bounds.z), narrow = std::min(bounds.x, bounds.z);
            // A piece 2 by 1 gets a disc of radius 1.24, while one 3 by 1 gets none.
            if (wide < 2.5f * narrow) frame.shadows.push_back({g->transform().position(), 0.62f * wide});
        }
    }
    // Ground around a level without its own outside, so that views past its outer walls look onto land and
    // not into the sky colour.
    if (levelFloor && !outside) {
        engine::RenderItem ground;
        ground.size = {400.0f, 0.2f, 400.0f};
        // Half the thickness above this centre puts the top at -0.02, just under height zero, so
        // it does not flicker through a floor lying at zero.
        ground.center = {0.0f, -0.12f, 0.0f};
        ground.color = {0.62f, 0.74f, 0.55f, 1.0f};
        frame.items.push_back(ground);
    }
}

// Finds the running totals for a model, or starts them. The reference points into a vector and is
// good only until the next call, which may make the vector grow.
SceneDrawList::ModelShadow& SceneDrawList::shadowOf(const engine::Transform& root) {
    // A model's parts come one after another, so the last model is nearly always the one.
    for (auto it = models_.rbegin(); it != models_.rend(); ++it) {
        if (it->root == &root) return *it;
    }
    models_.push_back({&root});
    return models_.back();
}

void SceneDrawList::addModelParts(engine::RenderFrame& frame) {
    models_.clear();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const ModelPart* part = parts_[i];
        // Preview models are drawn only into their pictures.
        if (part->gameObject().layer() == engine::Layers::Preview) continue;
        Lineage& lineage = partLineages_[i];
        engine::RenderItem item;
        item.shape = ToRenderShape(part->shape);
        item.size = part->size;
        item.center = part->center;
        item.color = part->FinalColor();
        item.world = PosedWorld(part->transform(), poseOf(*part, lineage), part->bone);
        frame.items.push_back(item);
        const engine::Transform* root = lineage.root;
        if (!root) continue;
        const glm::vec3 bounds = GeometryBounds(part->shape, part->size) * part->transform().lossyScale();
        ModelShadow& shadow = shadowOf(*root);
        // The widest part decides: half its larger ground side plus a margin of 0.1, so a part 0.6
        // by 0.4 asks for a radius of 0.4. How far parts lie from the root does not count.
        shadow.radius = std::max(shadow.radius, 0.5f * std::max(bounds.x, bounds.z) + 0.1f);
        const glm::vec3 at = part->transform().position();
        // A resting part lies on its thinnest side.
        const float bottom = at.y - 0.5f * std::min({bounds.x, bounds.y, bounds.z});
        // The first part sets the value outright, so that the starting value does not take part in
        // the minimum.
        shadow.lowest = shadow.parts == 0 ? bottom : std::min(shadow.lowest, bottom);
        shadow.sum += at;
        ++shadow.parts;
    }
}

void SceneDrawList::addModelShadows(engine::RenderFrame& frame) const {
    for (const ModelShadow& shadow : models_) {
        // A standing model casts its shadow at its feet; a limp ragdoll where its parts lie.
        const CharacterPose* pose = shadow.root->gameObject().getComponent<CharacterPose>();
        // The test for zero parts also guards the division below.
        if (!pose || pose->IsPosing() || shadow.parts == 0) {
            frame.shadows.push_back({shadow.root->position(), shadow.radius});
            continue;
        }
        const glm::vec3 middle = shadow.sum / static_cast<float>(shadow.parts);
        // The disc goes under the average position of the parts, at the lower of the root's height
        // and the lowest part, so a body that has fallen below its root still has its shadow
        // beneath it.
        frame.shadows.push_back(
            {{middle.x, std::min(shadow.root->position().y, shadow.lowest), middle.z}, shadow.radius});
    }
}

void SceneDrawList::addGroundRings(engine::RenderFrame& frame) const {
    // The plane of the player's ring is ten units across at scale 1.
    if (const CirclePlayerFollower* follower = CirclePlayerFollower::Instance()) {
        const engine::GameObject* ring = follower->circle.get();
        if (ring && ring->activeInHierarchy()) {
            // Half of the ten units. The absolute value keeps a mirrored scale from giving a
            // negative radius, which AddGroundRing would refuse. The width below follows the
            // radius within limits: radius 1 gives 0.12, and from about 1.17 up it stays at 0.14.
            const float radius = 5.0f * std::abs(ring->transform().lossyScale().x);
            AddGroundRing(frame, ring->transform().position() + glm::vec3(0.0f, 0.01f, 0.0f), radius,
                          std::clamp(0.12f * radius, 0.05f, 0.14f), {0.25f, 0.9f, 0.45f, 1.0f});
        }
    }
    // The roulette's marker runs round the circle under the dummies.
    for (const Roulette* roulette : roulettes_) {
        const engine::GameObject* ring = roulette->circle.get();
        if (!ring || !ring->activeInHierarchy()) continue;
        const float radius = 0.45f * std::abs(ring->transform().lossyScale().x);
        // Raised 0.02 above the marker's position, against 0.01 for the player's ring.
        AddGroundRing(frame, ring->transform().position() + glm::vec3(0.0f, 0.02f, 0.0f), radius,
                      0.3f * radius, {1.0f, 0.3f, 0.3f, 1.0f});
    }
}

void SceneDrawList::addSmoke(engine::RenderFrame& frame) const {
    for (const ParticleEffect* effect : ParticleEffect::Playing()) {
        if (!effect->gameObject().activeInHierarchy()) continue;
        const float progress = effect->Progress();
        if (progress >= 1.0f) continue;
        // The scale has a floor of 0.2, so an effect on a tiny or flattened object still shows
        // some smoke.
        AddSmokePuff(frame, effect->transform().position(), progress,
                     std::max(0.2f, std::abs(effect->transform().lossyScale().x)));
    }
}

void SceneDrawList::addMasks(engine::RenderFrame& frame) const {
    for (const WallMaskSphere* mask : masks_) {
        if (mask->IsCutting()) frame.masks.push_back({mask->Center(), mask->Radius()});
    }
}

void SceneDrawList::setCamera(engine::RenderFrame& frame) const {
    const CameraBrain* camera = nullptr;
    for (const CameraBrain* brain : cameras_) {
        // The first camera listed serves as a fallback, and one named "Main Camera" replaces it
        // wherever it stands in the list. If several carry that name, the last one wins.
        if (!camera || brain->gameObject().name() == "Main Camera") camera = brain;
    }
    // Without a camera the frame keeps the camera values it has after being cleared.
    if (!camera) return;
    frame.camera.position = camera->State().position;
    frame.camera.rotation = camera->State().rotation;
    frame.camera.fieldOfView = camera->State().fieldOfView;
    frame.camera.nearPlane = camera->nearClip;
    frame.camera.farPlane = camera->farClip;
}

}  // namespace hideaway
