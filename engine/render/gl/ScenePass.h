#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/Meshes.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

// The 3D pass: flat-shaded primitives, the see-through wall masks and the blob shadows; then debug triangles
// and lines seen by the same camera.
class ScenePass {
public:
    bool init(const MeshSet& meshes, int* drawCalls);
    void release();

    void draw(const RenderFrame& frame, int width, int height);
    void drawDebug(const std::vector<DebugVertex>& triangles, const std::vector<DebugVertex>& lines,
                   int width, int height);

private:
    void setCamera(const RenderFrame& frame, int width, int height);
    int setMasks(const RenderFrame& frame);
    void drawItems(const RenderFrame& frame, int maskCount);
    void drawShadows(const RenderFrame& frame);
    void drawItem(const RenderItem& item);
    void drawMesh(const Mesh& mesh, const glm::mat4& model);

    uint32_t program_ = 0;
    SceneUniforms uniforms_{};
    uint32_t debugProgram_ = 0;
    int debugViewProj_ = -1;
    uint32_t debugVao_ = 0, debugVbo_ = 0;
    size_t debugCapacity_ = 0;
    const MeshSet* meshes_ = nullptr;
    int* drawCalls_ = nullptr;
    glm::mat4 lastViewProj_{1.0f};
};

}  // namespace engine::gl
