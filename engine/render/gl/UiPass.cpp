/*
 * Turns a list of UI items into textured or shaded quads, one GL draw call each, in list order so
 * that later items blend over earlier ones. The GL state set up in begin must be in place before
 * anything is drawn, and end takes it down again. Each item is clipped, then translated into a
 * UiQuad, and drawQuad loads that into the program of its mode. The program and the sampler in use
 * are remembered between quads, so GL is only told of changes; code that binds either behind this
 * class's back makes that memory wrong.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Debug.h"
#include "engine/render/gl/LabelCache.h"

namespace engine::gl {

// Stops at the first program that fails and keeps those already linked; release copes with such a
// half-filled set because it skips zeros.
bool UiPass::init(const IconSet& icons, int* drawCalls) {
    icons_ = icons;
    drawCalls_ = drawCalls;
    for (int i = 0; i < UiModes; ++i) {
        programs_[i] = linkUiProgram(i, icons_.shader);
        if (!programs_[i]) return false;
        uniforms_[i] = uiUniforms(programs_[i]);
    }
    glGenSamplers(1, &nearestSampler_);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void UiPass::release() {
    for (uint32_t& program : programs_) {
        if (program) glDeleteProgram(program);
        program = 0;
    }
    if (nearestSampler_) glDeleteSamplers(1, &nearestSampler_);
    nearestSampler_ = 0;
}

void UiPass::begin(int width, int height, const Mesh& quad) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 leaves
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int i = 0; i < UiModes; ++i) {
        glUseProgram(programs_[i]);
        glUniform2f(uniforms_[i].screen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(uniforms_[i].tex, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quad.vao);
    quadCount_ = quad.count;
    // The loop above left the last mode's program in use, so no mode matches -1 and the first quad
    // binds its own.
    lastMode_ = -1;
    // Claiming the opposite state gets the next call past its early return, so the unit's sampler
    // is really reset whatever an earlier pass bound.
    nearestBound_ = true;
    sampleNearest(false);
}

void UiPass::end() {
    // A bound sampler overrides the texture's own filtering, so one left here would change what
    // later passes read from unit 0.
    sampleNearest(false);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void UiPass::bindTexture(uint32_t texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
}

void UiPass::sampleNearest(bool nearest) {
    if (nearest == nearestBound_) return;
    glBindSampler(0, nearest ? nearestSampler_ : 0);
    nearestBound_ = nearest;
}

void UiPass::drawQuad(const UiQuad& q) {
    if (q.mode != lastMode_) glUseProgram(programs_[lastMode_ = q.mode]);
    const UiUniforms& u = uniforms_[q.mode];
    glUniform2f(u.centre, q.centre.x, q.centre.y);
    glUniform2f(u.axis, std::cos(q.angle), std::sin(q.angle));
    // The quad grows to hold the shadow: by its size on both sides and by twice its size below,
    // with nothing extra on top. With half.y 20, pad 1.5 and shadow 4 the half height is 25.5 and
    // the offset -4, so it reaches from -29.5 to 21.5 around the centre.
    const float below = q.shadow * 2.0f;
    glUniform2f(u.quadOffset, 0.0f, -below * 0.5f);
    glUniform2f(u.quadHalf, q.half.x + q.pad + q.shadow, q.half.y + q.pad + below * 0.5f);
    glUniform2f(u.half, q.half.x, q.half.y);
    glUniform4fv(u.color, 1, glm::value_ptr(q.color));
    glUniform1f(u.shadow, q.shadow);
    if (q.mode == PanelMode) {
        glUniform1f(u.radius, q.radius);
        glUniform4fv(u.outline, 1, glm::value_ptr(q.outline));
        glUniform1f(u.outlineWidth, q.outlineWidth);
        glUniform1f(u.lip, q.lip);
    } else if (q.mode == IconMode) {
        glUniform1i(u.icon, q.icon);
    } else {
        // Text takes its outline colour here, while a raw image passes its texture rectangle
        // through the same uniform.
        glUniform4fv(u.outline, 1, glm::value_ptr(q.outline));
    }
    glDrawArrays(GL_TRIANGLES, 0, quadCount_);
    if (drawCalls_) ++*drawCalls_;
}

void UiPass::draw(const UiDrawList& list, LabelCache& labels) {
    for (const UiDrawItem& item : list.items) {
        // Set for each item, clipped or not, so that one item's scissor never reaches the next.
        clipTo(item);
        switch (item.kind) {
            case UiDrawKind::Rect:
            case UiDrawKind::Panel:
                drawShape(item);
                break;
            case UiDrawKind::Icon:
                drawIcon(item);
                break;
            case UiDrawKind::Raw:
                drawRaw(item);
                break;
            case UiDrawKind::Text:
                drawText(item, labels);
                break;
        }
    }
}

void UiPass::clipTo(const UiDrawItem& item) {
    if (!item.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounded outwards so that partly covered edge pixels stay visible: a clip from 10.4 to 20.2
    // gives a start of 10 and a width of 11.
    const glm::ivec2 lo(glm::floor(item.clip.min)), hi(glm::ceil(item.clip.max));
    glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void UiPass::drawShape(const UiDrawItem& item) {
    UiQuad q;
    q.centre = item.toScreen(item.rect.center());
    q.half = item.rect.size() * 0.5f;
    q.angle = item.angle;
    q.color = item.color;
    // A plain rectangle keeps the UiQuad defaults: square corners and no outline, lip or shadow.
    if (item.kind == UiDrawKind::Panel) {
        q.shadow = item.shadow;
        q.radius = item.cornerRadius;
        q.outline = item.outlineColor;
        q.outlineWidth = item.outlineWidth;
        q.lip = item.lipHeight;
    }
    drawQuad(q);
}

int UiPass::iconId(std::string_view name) {
    // Preset so that a name the set does not know still has an id to return. Each unknown name is
    // remembered, which limits the warning to once per name rather than once per frame.
    int id = icons_.fallback;
    if (!icons_.find(name, id) &&
        std::find(unknownIcons_.begin(), unknownIcons_.end(), name) == unknownIcons_.end()) {
        unknownIcons_.emplace_back(name);
        Debug::warning(str("Renderer: no icon called \"", name, "\"; drawing a disc"));
    }
    return id;
}

void UiPass::drawIcon(const UiDrawItem& item) {
    UiQuad q;
    q.mode = IconMode;
    q.centre = item.toScreen(item.rect.center());
    q.half = item.rect.size() * 0.5f;
    q.angle = item.angle;
    q.color = item.color;
    q.shadow = item.shadow;
    q.icon = iconId(item.icon);
    drawQuad(q);
}

void UiPass::drawRaw(const UiDrawItem& item) {
    // False for 0 and for deleted names. The warning is given once for the whole pass, not once
    // per image.
    if (!glIsTexture(item.texture)) {
        if (!warnedRawTexture_)
            Debug::warning(str("Renderer: raw image ", item.name, " names no texture; it is left out"));
        warnedRawTexture_ = true;
        return;
    }
    UiQuad q;
    q.mode = RawMode;
    q.centre = item.toScreen(item.rect.center());
    q.half = item.rect.size() * 0.5f;
    q.pad = 0.0f;
    q.angle = item.angle;
    q.color = item.color;
    q.outline = item.uvRect;
    bindTexture(item.texture);
    // A label drawn earlier may have left the nearest sampler bound.
    sampleNearest(false);
    drawQuad(q);
}

// A label sits in its rectangle by its alignment.
void UiPass::drawText(const UiDrawItem& item, LabelCache& labels) {
    const TextTexture* t =
        labels.label(item.label, item.text, item.pixels, item.bold, item.rim, item.wrap, item.alignment);
    if (!t) return;
    const Rect& r = item.rect;
    const float stretch = item.stretch;
    const glm::vec2 full = glm::vec2(t->width, t->height) * stretch;
    // The texture has a rim on each side that alignment ignores, so the glyphs touch the
    // rectangle's edge and the rim spills over it. A width of 104 with a rim of 2, unstretched,
    // aligns as 100.
    const glm::vec2 glyphs = full - glm::vec2(2.0f * static_cast<float>(t->rim) * stretch);
    const int a = static_cast<int>(item.alignment);
    // Alignments count along rows of three, starting with the top row: 5 gives column 2 and row 1,
    // which is right and middle.
    const int column = a % 3, row = a / 3;
    const float x = column == 0 ? r.min.x : column == 1 ? r.center().x - glyphs.x * 0.5f : r.max.x - glyphs.x;
    const float y = row == 0 ? r.max.y - glyphs.y : row == 1 ? r.center().y - glyphs.y * 0.5f : r.min.y;
    glm::vec2 centre = item.toScreen(glm::vec2(x + glyphs.x * 0.5f, y + glyphs.y * 0.5f));
    const bool onTexels = item.angle == 0.0f && stretch == 1.0f;
    if (onTexels) {
        // Whole pixels keep unscaled text as sharp as it was rasterised.
        centre = glm::round(centre - full * 0.5f) + full * 0.5f;
    }
    bindTexture(t->texture);
    // Where every pixel, and its shadow's, falls on a texel's centre, the nearest texel is what a filtered
    // read gives, for a quarter of the reads on a software rasteriser.
    sampleNearest(onTexels && item.shadow == std::floor(item.shadow));
    UiQuad q;
    q.mode = TextMode;
    q.centre = centre;
    q.half = full * 0.5f;
    q.angle = item.angle;
    q.pad = 0.0f;
    q.color = item.color;
    q.outline = item.outlineColor;
    q.shadow = item.shadow;
    drawQuad(q);
}

}  // namespace engine::gl
