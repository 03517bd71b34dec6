#include "engine/render/gl/ScenePass.h"

#include <algorithm>
#include <cmath>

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
    // The plain program now, so that shaders that do not build stop the renderer at once; the others when a
    // frame first draws with them. On a software rasteriser each program holds about 1.5 MB, and a session
    // that visits a level or two draws with a third of the 24.
    if (!linkProgram(0, 0)) return false;
    shadowProgram_ = linkShadowProgram();
    if (!shadowProgram_) return false;
    shadowViewProj_ = glGetUniformLocation(shadowProgram_, "uViewProj");
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &shadowVbo_);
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
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowVbo_) glDeleteBuffers(1, &shadowVbo_);
    instanceVbo_ = shadowVbo_ = boundInstances_ = 0;
    for (uint32_t& program : programs_) {
        if (program) glDeleteProgram(program);
        program = 0;
    }
    linkFailed_ = {};
    debugLinkFailed_ = false;
    if (debugProgram_) glDeleteProgram(debugProgram_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    debugVao_ = debugVbo_ = debugProgram_ = shadowProgram_ = 0;
}

void ScenePass::draw(const RenderFrame& frame, int width, int height) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    triangles_ = 0;
    setCamera(frame, width, height);
    sortItems(frame, setMasks(frame));
    drawBatches();
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    drawShadows(frame);
    glBindVertexArray(0);
}

void ScenePass::setCamera(const RenderFrame& frame, int width, int height) {
    lastViewProj_ = projectionMatrix(frame.camera, static_cast<float>(width) / static_cast<float>(height)) *
                    viewMatrix(frame.camera);
    light_ = glm::length(frame.lightDirection) > 0.0f ? glm::normalize(frame.lightDirection)
                                                      : glm::vec3(0.0f, -1.0f, 0.0f);
    eye_ = frame.camera.position;
    const float fov = glm::radians(std::clamp(frame.camera.fieldOfView, 1.0f, 179.0f));
    pixelsAtOneMetre_ = 0.5f * static_cast<float>(height) / std::tan(0.5f * fov);
    const glm::mat4& m = lastViewProj_;
    const glm::vec4 rows[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                               {m[0][1], m[1][1], m[2][1], m[3][1]},
                               {m[0][2], m[1][2], m[2][2], m[3][2]},
                               {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int i = 0; i < 3; ++i) {
        frustum_[static_cast<size_t>(2 * i)] = rows[3] + rows[i];
        frustum_[static_cast<size_t>(2 * i + 1)] = rows[3] - rows[i];
    }
    for (glm::vec4& plane : frustum_) plane /= std::max(glm::length(glm::vec3(plane)), 1e-6f);
}

int ScenePass::setMasks(const RenderFrame& frame) {
    maskCount_ = 0;
    for (const MaskSphere& s : frame.masks) {
        if (maskCount_ == MaxMasks) break;
        if (s.radius > 0.0f) masks_[static_cast<size_t>(maskCount_++)] = glm::vec4(s.center, s.radius);
    }
    return maskCount_;
}

bool ScenePass::linkProgram(int pattern, int mode) {
    const size_t index = static_cast<size_t>(pattern * Modes + mode);
    if (programs_[index]) return true;
    if (linkFailed_[index]) return false;
    programs_[index] = linkSceneProgram(pattern, mode == 1);
    if (!programs_[index]) {
        linkFailed_[index] = true;  // logged once by the link; its pieces are left out
        return false;
    }
    programUniforms_[index] = sceneUniforms(programs_[index]);
    return true;
}

bool ScenePass::useProgram(int pattern, int mode) {
    if (!linkProgram(pattern, mode)) return false;
    const size_t index = static_cast<size_t>(pattern * Modes + mode);
    const SceneUniforms& u = programUniforms_[index];
    glUseProgram(programs_[index]);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(lastViewProj_));
    glUniform3fv(u.light, 1, glm::value_ptr(light_));
    glUniform3fv(u.eye, 1, glm::value_ptr(eye_));
    glUniform1i(u.maskCount, maskCount_);
    if (maskCount_ > 0) glUniform4fv(u.masks, maskCount_, glm::value_ptr(masks_[0]));
    return true;
}

void ScenePass::add(int mode, MeshSlot slot, const glm::mat4& model, const RenderItem& item) {
    // Out of sight, out of the batch: a software rasteriser shades every vertex it is given on one thread,
    // and most of a dressed level lies outside the view at any time.
    const glm::vec3 centre(model[3]);
    const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    for (const glm::vec4& plane : frustum_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return;
    }
    // A round piece whose bounds cover fewer than this many pixels across its radius shows no more sides
    // with the full mesh than with the coarse one (its outline moves by under a pixel).
    constexpr float SmallPixels = 20.0f;
    if (slot >= CylinderSlot && slot <= DomeSlot &&
        radius * pixelsAtOneMetre_ < SmallPixels * std::max(glm::distance(centre, eye_), 0.01f))
        slot = static_cast<MeshSlot>(slot + SmallShift);
    const int pattern = std::clamp(static_cast<int>(item.pattern), 0, ScenePatterns - 1);
    const int winding = glm::determinant(glm::mat3(model)) < 0.0f ? 1 : 0;
    batches_[batchIndex(pattern, mode, winding, slot)].push_back({model, item.color});
}

void ScenePass::sortItems(const RenderFrame& frame, int maskCount) {
    for (auto& batch : batches_) batch.clear();
    for (const RenderItem& item : frame.items) {
        if (item.color.a <= 0.0f) continue;
        const int mode = item.maskable && maskCount > 0 ? 1 : 0;
        const glm::mat4 base = item.world * glm::translate(glm::mat4(1.0f), item.center);
        switch (item.shape) {
            case RenderShape::Box:
                add(mode, BoxSlot, glm::scale(base, item.size), item);
                break;
            case RenderShape::Cylinder:
                add(mode, CylinderSlot, glm::scale(base, item.size), item);
                break;
            case RenderShape::Sphere:
                add(mode, SphereSlot, glm::scale(base, item.size), item);
                break;
            case RenderShape::Cone:
                add(mode, ConeSlot, glm::scale(base, item.size), item);
                break;
            case RenderShape::RoundedBox:
                add(mode, RoundedBoxSlot, glm::scale(base, item.size), item);
                break;
            case RenderShape::Torus:
                add(mode, TorusSlot, glm::scale(base, item.size), item);
                break;
            case RenderShape::Capsule: {
                // Two half-sphere caps and a tube, so the ends stay round however tall the capsule is; the
                // lower cap is the upper one turned over (upside down and back to front, so not mirrored).
                const float diameter = item.size.x;
                const float tube = std::max(item.size.y - diameter, 0.0f);
                if (tube > 0.0f)
                    add(mode, CylinderSlot, glm::scale(base, glm::vec3(diameter, tube, item.size.z)), item);
                for (float side : {-1.0f, 1.0f}) {
                    add(mode, DomeSlot,
                        glm::scale(glm::translate(base, glm::vec3(0.0f, 0.5f * side * tube, 0.0f)),
                                   glm::vec3(diameter, side * diameter, side * item.size.z)),
                        item);
                }
                break;
            }
        }
    }
}

const Mesh& ScenePass::meshOf(MeshSlot slot) const {
    switch (slot) {
        case BoxSlot:
            return meshes_->box;
        case RoundedBoxSlot:
            return meshes_->roundedBox;
        case CylinderSlot:
            return meshes_->cylinder;
        case SphereSlot:
            return meshes_->sphere;
        case ConeSlot:
            return meshes_->cone;
        case TorusSlot:
            return meshes_->torus;
        case DomeSlot:
            return meshes_->dome;
        case SmallCylinderSlot:
            return meshes_->smallCylinder;
        case SmallSphereSlot:
            return meshes_->smallSphere;
        case SmallConeSlot:
            return meshes_->smallCone;
        case SmallTorusSlot:
            return meshes_->smallTorus;
        case SmallDomeSlot:
        case MeshSlots:
            break;
    }
    return meshes_->smallDome;
}

void ScenePass::upload(uint32_t buffer) {
    // A whole new store each frame: the rasteriser may still be reading last frame's.
    boundInstances_ = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staged_.size() * sizeof(Instance)), staged_.data(),
                 GL_STREAM_DRAW);
}

void ScenePass::drawInstances(const Mesh& mesh, size_t first, size_t count) {
    if (count == 0) return;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, boundInstances_);
    const GLsizei stride = sizeof(Instance);
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(1 + column);
        glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(1 + column, 1);
    }
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribDivisor(5, 1);
    if (mesh.ebo) {
        glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
    } else {
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(count));
    }
    triangles_ += static_cast<long long>(mesh.count / 3) * static_cast<long long>(count);
    if (drawCalls_) ++*drawCalls_;
}

void ScenePass::drawBatches() {
    // Nearer things first where it is known: furniture and props, then floors and walls, the ground outside
    // last, so the depth test turns away what they cover before it is shaded.
    constexpr std::array<RenderPattern, ScenePatterns> Order = {
        RenderPattern::None,    RenderPattern::Carpet, RenderPattern::Tiles,     RenderPattern::Planks,
        RenderPattern::Deck,    RenderPattern::Boards, RenderPattern::Wallpaper, RenderPattern::Bricks,
        RenderPattern::Cobbles, RenderPattern::Sand,   RenderPattern::Grass,     RenderPattern::Water};
    // One upload for the whole frame, in drawing order; each batch then draws from its stretch of the buffer.
    staged_.clear();
    for (const RenderPattern pattern : Order) {
        for (int mode = 0; mode < Modes; ++mode) {
            for (int winding = 0; winding < Windings; ++winding) {
                for (int slot = 0; slot < MeshSlots; ++slot) {
                    const auto& batch = batches_[batchIndex(static_cast<int>(pattern), mode, winding, slot)];
                    staged_.insert(staged_.end(), batch.begin(), batch.end());
                }
            }
        }
    }
    if (staged_.empty()) return;
    upload(instanceVbo_);
    size_t first = 0;
    int frontFace = -1;
    for (const RenderPattern p : Order) {
        const int pattern = static_cast<int>(p);
        for (int mode = 0; mode < Modes; ++mode) {
            // Only the faces turned to the camera: every shape is closed and wound with its normals outwards,
            // which a left-handed view shows clockwise. A software rasteriser pays for each pixel of a face
            // it draws even where the depth test turns it away, and the far side of each floor, wall and the
            // ground is as large as its near side. A wall cut open by a mask keeps its far side, which shows
            // through the cut as the wall's thickness.
            if (mode == 0)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            bool used = false;
            bool usable = false;
            for (int winding = 0; winding < Windings; ++winding) {
                for (int slot = 0; slot < MeshSlots; ++slot) {
                    const auto& batch = batches_[batchIndex(pattern, mode, winding, slot)];
                    if (batch.empty()) continue;
                    if (!used) usable = useProgram(pattern, mode);
                    used = true;
                    if (usable) {
                        if (frontFace != winding) glFrontFace(winding == 0 ? GL_CW : GL_CCW);
                        frontFace = winding;
                        drawInstances(meshOf(static_cast<MeshSlot>(slot)), first, batch.size());
                    }
                    first += batch.size();
                }
            }
        }
    }
}

void ScenePass::drawShadows(const RenderFrame& frame) {
    if (frame.shadows.empty()) return;
    staged_.clear();
    for (const BlobShadow& s : frame.shadows) {
        const glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), s.position + glm::vec3(0.0f, 0.03f, 0.0f)),
                       glm::vec3(2.0f * s.radius, 1.0f, 2.0f * s.radius));
        staged_.push_back({model, glm::vec4(0.0f)});
    }
    upload(shadowVbo_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, glm::value_ptr(lastViewProj_));
    drawInstances(meshes_->disc, 0, staged_.size());
    glDepthMask(GL_TRUE);
}

void ScenePass::drawDebug(const std::vector<DebugVertex>& triangles, const std::vector<DebugVertex>& lines,
                          int width, int height) {
    // Linked when first asked for: only the debug overlay draws with it, and on a software rasteriser a
    // linked program holds over half a megabyte.
    if (!debugProgram_) {
        if (debugLinkFailed_) return;
        debugProgram_ = linkDebugProgram();
        if (!debugProgram_) {
            debugLinkFailed_ = true;  // logged once by the link
            return;
        }
        debugViewProj_ = glGetUniformLocation(debugProgram_, "uViewProj");
    }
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
