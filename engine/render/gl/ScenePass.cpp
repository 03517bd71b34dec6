#include "engine/render/gl/ScenePass.h"

#include <algorithm>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

constexpr int MaxMasks = 8;  // the size of uMasks in the scene shader

}  // namespace

bool ScenePass::init(const MeshSet& meshes, int* drawCalls) {
    meshes_ = &meshes;
    drawCalls_ = drawCalls;
    program_ = linkSceneProgram();
    debugProgram_ = linkDebugProgram();
    if (!program_ || !debugProgram_) return false;
    uniforms_ = sceneUniforms(program_);
    debugViewProj_ = glGetUniformLocation(debugProgram_, "uViewProj");
    glGenVertexArrays(1, &debugVao_);
    glGenBuffers(1, &debugVbo_);
    glBindVertexArray(debugVao_);
    glBindBuffer(GL_ARRAY_BUFFER, debugVbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    static_assert(sizeof(DebugVertex) == 7 * sizeof(float));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DebugVertex), nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DebugVertex),
                          reinterpret_cast<const void*>(offsetof(DebugVertex, color)));
    glBindVertexArray(0);
    return true;
}

void ScenePass::release() {
    if (debugVao_) glDeleteVertexArrays(1, &debugVao_);
    if (debugVbo_) glDeleteBuffers(1, &debugVbo_);
    if (program_) glDeleteProgram(program_);
    if (debugProgram_) glDeleteProgram(debugProgram_);
    debugVao_ = debugVbo_ = program_ = debugProgram_ = 0;
}

void ScenePass::draw(const RenderFrame& frame, int width, int height) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    setCamera(frame, width, height);
    drawItems(frame, setMasks(frame));
    drawShadows(frame);
    glBindVertexArray(0);
}

void ScenePass::setCamera(const RenderFrame& frame, int width, int height) {
    const glm::mat4 viewProj =
        projectionMatrix(frame.camera, static_cast<float>(width) / static_cast<float>(height)) *
        viewMatrix(frame.camera);
    lastViewProj_ = viewProj;
    glUniformMatrix4fv(uniforms_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 light = glm::length(frame.lightDirection) > 0.0f ? glm::normalize(frame.lightDirection)
                                                                     : glm::vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(uniforms_.light, 1, glm::value_ptr(light));
    glUniform3fv(uniforms_.eye, 1, glm::value_ptr(frame.camera.position));
}

int ScenePass::setMasks(const RenderFrame& frame) {
    glm::vec4 masks[MaxMasks];
    int count = 0;
    for (const MaskSphere& s : frame.masks) {
        if (count == MaxMasks) break;
        if (s.radius > 0.0f) masks[count++] = glm::vec4(s.center, s.radius);
    }
    glUniform1i(uniforms_.maskCount, count);
    if (count > 0) glUniform4fv(uniforms_.masks, count, glm::value_ptr(masks[0]));
    return count;
}

void ScenePass::drawItems(const RenderFrame& frame, int maskCount) {
    int mode = -1;
    for (const RenderItem& item : frame.items) {
        if (item.color.a <= 0.0f) continue;
        const int wanted = item.maskable && maskCount > 0 ? 1 : 0;
        if (wanted != mode) glUniform1i(uniforms_.mode, mode = wanted);
        glUniform4fv(uniforms_.color, 1, glm::value_ptr(item.color));
        drawItem(item);
    }
}

void ScenePass::drawShadows(const RenderFrame& frame) {
    if (frame.shadows.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1i(uniforms_.mode, 2);
    for (const BlobShadow& s : frame.shadows) {
        const glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), s.position + glm::vec3(0.0f, 0.03f, 0.0f)),
                       glm::vec3(2.0f * s.radius, 1.0f, 2.0f * s.radius));
        drawMesh(meshes_->disc, model);
    }
    glDepthMask(GL_TRUE);
}

void ScenePass::drawMesh(const Mesh& mesh, const glm::mat4& model) {
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    if (drawCalls_) ++*drawCalls_;
}

void ScenePass::drawItem(const RenderItem& item) {
    const glm::mat4 base = item.world * glm::translate(glm::mat4(1.0f), item.center);
    switch (item.shape) {
        case RenderShape::Box:
            drawMesh(meshes_->box, glm::scale(base, item.size));
            break;
        case RenderShape::Cylinder:
            drawMesh(meshes_->cylinder, glm::scale(base, item.size));
            break;
        case RenderShape::Sphere:
            drawMesh(meshes_->sphere, glm::scale(base, item.size));
            break;
        case RenderShape::Cone:
            drawMesh(meshes_->cone, glm::scale(base, item.size));
            break;
        case RenderShape::Capsule: {
            // Two caps and a tube, so the ends stay round however tall the capsule is.
            const float diameter = item.size.x;
            const float tube = std::max(item.size.y - diameter, 0.0f);
            const glm::vec3 cap(diameter, diameter, item.size.z);
            if (tube > 0.0f)
                drawMesh(meshes_->cylinder, glm::scale(base, glm::vec3(diameter, tube, item.size.z)));
            for (float side : {-0.5f, 0.5f}) {
                drawMesh(meshes_->sphere,
                         glm::scale(glm::translate(base, glm::vec3(0.0f, side * tube, 0.0f)), cap));
            }
            break;
        }
    }
}

void ScenePass::drawDebug(const std::vector<DebugVertex>& triangles, const std::vector<DebugVertex>& lines,
                          int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(debugProgram_);
    glUniformMatrix4fv(debugViewProj_, 1, GL_FALSE, glm::value_ptr(lastViewProj_));
    glBindVertexArray(debugVao_);
    glBindBuffer(GL_ARRAY_BUFFER, debugVbo_);
    for (const auto* list : {&triangles, &lines}) {
        if (list->empty()) continue;
        const size_t bytes = list->size() * sizeof(DebugVertex);
        if (bytes > debugCapacity_) {
            debugCapacity_ = std::max(bytes, debugCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(debugCapacity_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list->data());
        const GLsizei count =
            static_cast<GLsizei>(list == &triangles ? list->size() / 3 * 3 : list->size() / 2 * 2);
        glDrawArrays(list == &triangles ? GL_TRIANGLES : GL_LINES, 0, count);
        if (drawCalls_) ++*drawCalls_;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine::gl
