#pragma once

#include <array>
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
// and lines seen by the same camera. Primitives are drawn instanced: one draw per mesh and mode, whatever the
// number of pieces, since a level of many-part models would otherwise cost a draw call per part.
class ScenePass {
public:
    bool init(const MeshSet& meshes, int* drawCalls);
    void release();

    void draw(const RenderFrame& frame, int width, int height);
    // Triangles of the last draw.
    long long triangles() const { return triangles_; }
    void drawDebug(const std::vector<DebugVertex>& triangles, const std::vector<DebugVertex>& lines,
                   int width, int height);

private:
    // What one instance hands the vertex shader.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    // Round shapes have a second, coarser mesh for pieces seen small; it follows its full one by SmallShift.
    enum MeshSlot {
        BoxSlot,
        RoundedBoxSlot,
        CylinderSlot,
        SphereSlot,
        ConeSlot,
        TorusSlot,
        DomeSlot,
        SmallCylinderSlot,
        SmallSphereSlot,
        SmallConeSlot,
        SmallTorusSlot,
        SmallDomeSlot,
        MeshSlots
    };
    static constexpr int SmallShift = SmallCylinderSlot - CylinderSlot;
    static constexpr int Modes = 2;  // plain, cut by the masks
    // Pieces mirrored by their matrix show their outside wound the other way round.
    static constexpr int Windings = 2;  // as made, mirrored

    void setCamera(const RenderFrame& frame, int width, int height);
    int setMasks(const RenderFrame& frame);
    // Links one pattern's program the first time it is needed; false if it does not link.
    bool linkProgram(int pattern, int mode);
    // Hands the frame's camera, light and masks to one pattern's program; false when it cannot draw.
    bool useProgram(int pattern, int mode);
    void sortItems(const RenderFrame& frame, int maskCount);
    void add(int mode, MeshSlot slot, const glm::mat4& model, const RenderItem& item);
    void drawBatches();
    void drawShadows(const RenderFrame& frame);
    void upload(uint32_t buffer);
    void drawInstances(const Mesh& mesh, size_t first, size_t count);
    const Mesh& meshOf(MeshSlot slot) const;

    static size_t batchIndex(int pattern, int mode, int winding, int slot) {
        return static_cast<size_t>(((pattern * Modes + mode) * Windings + winding) * MeshSlots + slot);
    }

    std::array<std::vector<Instance>, MeshSlots * Windings * Modes * ScenePatterns> batches_;
    // By pattern and mode.
    std::array<uint32_t, ScenePatterns * Modes> programs_{};
    std::array<SceneUniforms, ScenePatterns * Modes> programUniforms_{};
    std::array<bool, ScenePatterns * Modes> linkFailed_{};
    glm::vec3 light_{0.0f, -1.0f, 0.0f};
    glm::vec3 eye_{0.0f};
    float pixelsAtOneMetre_ = 0.0f;  // on-screen pixels of a metre seen one metre away
    std::array<glm::vec4, 8> masks_{};
    std::array<glm::vec4, 6> frustum_{};  // planes of the camera's view, normals inwards
    int maskCount_ = 0;
    std::vector<Instance> staged_;
    uint32_t instanceVbo_ = 0;
    uint32_t shadowVbo_ = 0;
    uint32_t boundInstances_ = 0;
    long long triangles_ = 0;
    uint32_t shadowProgram_ = 0;
    int shadowViewProj_ = -1;
    uint32_t debugProgram_ = 0;
    int debugViewProj_ = -1;
    bool debugLinkFailed_ = false;
    uint32_t debugVao_ = 0, debugVbo_ = 0;
    size_t debugCapacity_ = 0;
    const MeshSet* meshes_ = nullptr;
    int* drawCalls_ = nullptr;
    glm::mat4 lastViewProj_{1.0f};
};

}  // namespace engine::gl
