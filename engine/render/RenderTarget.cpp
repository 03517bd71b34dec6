/*
 * Builds a one-sample off-screen frame from a colour texture, which can be sampled later, and a
 * depth buffer. The GL names belong to the object, so creating, releasing and destroying it all
 * need the context current. A failed create() leaves the target empty, with framebuffer() as 0
 * where that returns the stored name.
 */
#include <GLES3/gl3.h>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTarget::~RenderTarget() {
    release();
}

bool RenderTarget::create(int width, int height) {
    release();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // A limit of 0 means the query gave no answer; the size is then left for the driver to judge
    // below.
    if (width <= 0 || height <= 0 || (largest > 0 && (width > largest || height > largest))) {
        Debug::error(str("RenderTarget: a ", width, " x ", height, " picture cannot be made here"));
        return false;
    }
    GLint previous = 0;
    // The caller's frame buffer is restored afterwards, so a target can be made in the middle of
    // drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level only; GL's default minifying filter expects mipmaps and would make
    // it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The status belongs to the bound frame buffer, so it is read before the old binding returns.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::error(str("RenderTarget: the driver refused a ", width, " x ", height, " target (status ",
                         status, ")"));
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

// Frees the depth but keeps the colour picture, for a target that needs no more depth-tested
// drawing.
void RenderTarget::releaseDepth() {
    if (!depth_) return;
    // A buffer still attached to a frame buffer that is not bound keeps its storage; detach it first.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteRenderbuffers(1, &depth_);
    depth_ = 0;
}

void RenderTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (texture_) glDeleteTextures(1, &texture_);
    // Zeroed names make a second release harmless.
    framebuffer_ = depth_ = texture_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine
