#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/PreviewDrawList.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/RenderFrame.h"
#include "game/levels/LevelGeometry.h"

namespace engine {
class Component;
class Engine;
class Transform;
}  // namespace engine

namespace hideaway {

class CameraBrain;
class CharacterPose;
class LevelGeometry;
class ModelPart;
class Roulette;
class WallMaskSphere;

engine::RenderShape ToRenderShape(GeometryShape shape);
engine::RenderPattern ToRenderPattern(SurfacePattern pattern);
// A part's placement as last worked out, with what it was worked out from.
struct PlacedPart {
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};
    glm::mat4 placement{1.0f};
};
// A level piece or prop drawn at `world`: its parts, or its one shape when it has none. With `placed`, the
// parts' placements are kept there and worked out again only for a part that moved or turned.
void AddGeometry(engine::RenderFrame& frame, const LevelGeometry& geometry, const glm::mat4& world,
                 std::vector<PlacedPart>* placed = nullptr);
// A piece's world matrix with the pose of its character or prop applied: the bone moves in the space of the
// object that carries the pose.
glm::mat4 PosedWorld(const engine::Transform& piece, const CharacterPose* pose, int bone);
// A flat ring on the floor, as a band of short boxes.
void AddGroundRing(engine::RenderFrame& frame, const glm::vec3& center, float radius, float width,
                   const glm::vec4& color);
// A puff of smoke: a ring of soft grey balls that swell, drift out and up, and shrink away by the end.
void AddSmokePuff(engine::RenderFrame& frame, const glm::vec3& origin, float progress, float scale);

// What the renderer sees of the running game each frame: every shown level piece and model part at its world
// transform, the wall masks, a blob shadow under each prop and each model, the rings on the ground, the smoke
// puffs, and the main camera's pose. The drawables are kept in a registry that follows the engine's
// enable and disable notices, so a frame walks only what is shown instead of the whole scene.
class SceneDrawList {
public:
    explicit SceneDrawList(engine::Engine& engine);
    SceneDrawList(const SceneDrawList&) = delete;
    SceneDrawList& operator=(const SceneDrawList&) = delete;

    void collect(engine::RenderFrame& frame);
    // The character previews of the frame; the app draws them before the scene.
    PreviewDrawList& previews() { return previews_; }

private:
    // A model's parts hang under one root, which stands on the ground.
    struct ModelShadow {
        const engine::Transform* root = nullptr;
        float radius = 0.0f;
        glm::vec3 sum{0.0f};  // of the parts' places, for a limp body
        float lowest = 0.0f;
        int parts = 0;
    };

    // What each shown part and prop finds among its parents: the pose that moves it and, for a model part,
    // the root its model stands on. Found again only after a reparenting or a change of the shown drawables
    // or poses, since walking the parents for every part was most of a frame's collection.
    struct Lineage {
        engine::Ref<CharacterPose> pose;
        bool posed = false;  // a pose was found (and may since have been destroyed)
        const engine::Transform* root = nullptr;
        // A piece's parts' placements: turning each part's angles into a matrix every frame was most of the
        // collection once the poses were kept.
        std::vector<PlacedPart> placed;
    };

    void enlist(engine::Component& component);
    void forget(engine::Component& component);
    void refreshLineages();
    const CharacterPose* poseOf(const engine::Component& drawable, Lineage& lineage) const;

    void addLevelPieces(engine::RenderFrame& frame);
    void addModelParts(engine::RenderFrame& frame);
    void addModelShadows(engine::RenderFrame& frame) const;
    void addGroundRings(engine::RenderFrame& frame) const;
    void addSmoke(engine::RenderFrame& frame) const;
    void addMasks(engine::RenderFrame& frame) const;
    void setCamera(engine::RenderFrame& frame) const;
    ModelShadow& shadowOf(const engine::Transform& root);

    std::vector<LevelGeometry*> pieces_;
    std::vector<ModelPart*> parts_;
    std::vector<Roulette*> roulettes_;
    std::vector<WallMaskSphere*> masks_;
    std::vector<CameraBrain*> cameras_;
    std::vector<ModelShadow> models_;     // this frame's, kept for its room
    std::vector<Lineage> pieceLineages_;  // one a piece, in the order of pieces_
    std::vector<Lineage> partLineages_;   // one a part, in the order of parts_
    engine::Engine* engine_ = nullptr;
    uint64_t lineagesAt_ = ~uint64_t{0};  // the engine's reparent count they were found at
    bool lineagesStale_ = true;
    engine::Subscription enabled_;
    engine::Subscription disabled_;
    PreviewDrawList previews_;
};

}  // namespace hideaway
