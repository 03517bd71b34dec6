#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class RenderShape { Box, Cylinder, Sphere, Capsule, Cone, RoundedBox, Torus };

// A pattern the scene shader paints onto a surface from its world position, so floors and walls read as
// tiles, boards or grass without textures or extra triangles.
enum class RenderPattern : int {
    None = 0,
    Tiles,
    Planks,
    Carpet,
    Grass,
    Deck,
    Wallpaper,
    Bricks,
    Cobbles,
    Water,
    Boards,
    Sand,
};

// One primitive to draw: `size` is width, height, depth of its bounds, centred at `center` in the object's
// local space; round shapes take size.x as their diameter and size.z as their depth. A torus lies flat:
// size.x across, size.y the thickness of its tube.
struct RenderItem {
    RenderShape shape = RenderShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    glm::vec4 color{1.0f};
    glm::mat4 world{1.0f};
    RenderPattern pattern = RenderPattern::None;
    // Walls: cut away inside the see-through spheres.
    bool maskable = false;
};

struct RenderCamera {
    glm::vec3 position{0.0f, 10.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 300.0f;
};

struct MaskSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// A soft dark disc on the ground under a character or a prop.
struct BlobShadow {
    glm::vec3 position{0.0f};
    float radius = 0.5f;
};

// A small scene of its own drawn into a picture that the UI shows (a character preview). `key` tells the
// app which picture it is from frame to frame.
struct PreviewView {
    uint32_t key = 0;
    RenderCamera camera;
    std::vector<RenderItem> items;
    int width = 256;
    int height = 256;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// Everything the 3D pass needs for one frame; the app fills it from the scene.
struct RenderFrame {
    std::vector<RenderItem> items;
    std::vector<MaskSphere> masks;
    std::vector<BlobShadow> shadows;
    RenderCamera camera;
    glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    // From above and behind the game cameras, so the faces they see are the lit ones.
    glm::vec3 lightDirection{0.35f, -1.0f, -0.5f};
    // Drawn before the scene, each into its own picture.
    std::vector<PreviewView> previews;

    void clear() {
        items.clear();
        previews.clear();
        masks.clear();
        shadows.clear();
    }
};

// Left-handed: +Z forward, +X right, +Y up, depth into the screen.
glm::mat4 viewMatrix(const RenderCamera& camera);
glm::mat4 projectionMatrix(const RenderCamera& camera, float aspect);

}  // namespace engine
