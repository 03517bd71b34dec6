/*
 * Draws a frame's 3D scene, then the UI, debug shapes and overlays on top, through the scene and
 * UI passes held in Impl. init() must succeed first; drawScene then picks one of three routes to
 * the window: multisampled and resolved, one-sample and edge-filtered, or direct. Scenes bound for
 * another frame buffer go there directly. The first two routes leave depth outside the window, so
 * it is copied over for debug shapes, at once or on demand. endFrame() keeps the CPU from running
 * far ahead of the GPU.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Profiler.h"
#include "engine/render/gl/LabelCache.h"
#include "engine/render/gl/Meshes.h"
#include "engine/render/gl/ScenePass.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/UiPass.h"
#include "engine/ui/UiDrawList.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

// The camera's placement in the world is built first and then inverted: a camera at z = -10 with
// no rotation moves a point at z = 0 to z = 10, in front of it.
glm::mat4 viewMatrix(const RenderCamera& camera) {
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(cameraToWorld);
}

// The angle is held within 1 to 179 degrees because its half goes through a tangent that runs off
// at 180. A useless aspect counts as square. The NO variant maps depth to GL's -1 to 1.
glm::mat4 projectionMatrix(const RenderCamera& camera, float aspect) {
    const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, camera.nearPlane, camera.farPlane);
}

struct Renderer::Impl {
    bool ready = false;
    // The passes are given this counter's address in init(), so it must stay where it is while
    // they live.
    int drawCalls = 0;
    gl::MeshSet meshes;
    gl::ScenePass scene;
    gl::UiPass ui;
    gl::LabelCache labels;
    // The fence of the previous frame, owned here until endFrame() or the destructor deletes it.
    GLsync lastFrame = nullptr;
    // The multisampled frame the scene is drawn into before it is resolved into the window.
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    // A multisampled frame resolves only into one of its own format; the window's may differ.
    GLuint resolveFbo = 0, resolveColor = 0;
    // The size and sample count of the frame above; all zero while there is none.
    int msaaWidth = 0, msaaHeight = 0, msaaSamples = 0;
    // Set once the driver has turned a multisampled frame down, so that the attempt is not
    // repeated on later frames.
    bool msaaRefused = false;
    bool softwareRasteriser = false;
    // The one-sample frame the scene is drawn into before the edge filter copies it into the window.
    RenderTarget edgeFrame;
    GLuint edgeProgram = 0;
    GLint edgeLast = -1, edgeScene = -1;
    bool edgeRefused = false;
    // The environment's choices, read once when the renderer starts: empty when it makes none.
    std::optional<int> forcedEdgeFilter, forcedSamples;
    // The filter leaves the scene's depth in its own frame; debug pictures copy it into the window.
    bool depthLeftBehind = false;

    // Left to itself, the filter gives way while frames miss the budget and is tried again later, each
    // try that fails waiting twice as long as the one before (up to half a minute).
    using Clock = std::chrono::steady_clock;
    // The clock's zero value marks that no window frame has been timed yet.
    Clock::time_point lastWindowFrame{};
    Clock::time_point retryAt{};
    double averageFrame = 0.0;  // seconds between scenes drawn into the window, smoothed
    double retryDelay = 2.0;
    double onFor = 0.0;  // seconds the filter has kept to the budget since it was last turned on
    bool givenWay = false;
    bool lastFiltered = false;

    // Measures the time between window scenes and decides whether the automatic filter should give
    // way. Its verdict, givenWay, is read by wantsEdgeFilter only when the setting is negative,
    // though the timing runs whatever the setting.
    void timeWindowFrame() {
        constexpr double Budget = 1.0 / 55.0;  // a little slack over 60 frames a second
        const Clock::time_point now = Clock::now();
        const bool first = lastWindowFrame == Clock::time_point{};
        const double dt = std::chrono::duration<double>(now - lastWindowFrame).count();
        lastWindowFrame = now;
        if (first || dt > 0.5) return;  // a pause (loading, the app in the background) says nothing
        // Each frame moves the average a tenth of the way to the new time. At a steady 33.3 ms it
        // climbs from 0 past the 18.2 ms budget on the eighth frame (about 19.0 ms), but the
        // filter yields only once onFor passes half a second.
        averageFrame += 0.1 * (dt - averageFrame);
        if (givenWay) {
            // While the filter is off, fast frames do not bring it back early; only the clock
            // does.
            if (now < retryAt) return;
            givenWay = false;
            // The frames timed without the filter say nothing about its cost, so the new try
            // starts clean.
            averageFrame = 0.0;
            onFor = 0.0;
            return;
        }
        onFor += dt;
        // Ten seconds on budget clear the record of earlier failures. This comes before the test
        // below, so a filter that fails after that waits 2 seconds again.
        if (onFor > 10.0) retryDelay = 2.0;
        // The average starts from nothing after each change and needs a few frames to mean anything.
        if (averageFrame > Budget && onFor > 0.5) {
            givenWay = true;
            // The present delay is used before it is doubled, so failed tries wait 2, 4, 8, 16 and
            // then 30 seconds.
            retryAt = now + std::chrono::milliseconds(static_cast<int>(retryDelay * 1000.0));
            retryDelay = std::min(2.0 * retryDelay, 30.0);
        }
    }

    // The environment's choice beats the static setting. Zero turns the filter off, a positive
    // value keeps it on however slow the frames are, and a negative one leaves it to the timing.
    // Without a program or a frame to draw into, no setting can turn it on.
    bool wantsEdgeFilter() const {
        const int wanted = forcedEdgeFilter.value_or(Renderer::edgeFilter);
        if (wanted == 0 || edgeProgram == 0 || edgeRefused) return false;
        return wanted > 0 || !givenWay;
    }

    // Returns true when a frame of exactly this size is ready to draw into. When the filter is
    // merely switched off the old frame is kept, so turning it on again at the same size costs no
    // allocation.
    bool ensureEdgeFrame(int width, int height) {
        if (!wantsEdgeFilter()) return false;
        if (edgeFrame.framebuffer() && width == edgeFrame.width() && height == edgeFrame.height())
            return true;
        releaseEdgeFrame();
        if (!edgeFrame.create(width, height)) {
            Debug::warning("Renderer: no frame for the edge filter; edges stay hard");
            // Remembered for good, or a failing driver would be asked, and a warning written, on
            // each window frame.
            edgeRefused = true;
            return false;
        }
        return true;
    }

    void releaseEdgeFrame() {
        edgeFrame.release();
        // The flag promises depth inside edgeFrame, so it must fall together with the frame.
        depthLeftBehind = false;
    }

    // The filtered scene into the window, every pixel written, so the window needs no clearing.
    void filterIntoWindow(int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        // With the depth test off GL writes no depth either, so the window's depth is untouched
        // here and has to be fetched by bringDepthToWindow.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(edgeProgram);
        // The last valid pixel, counted from zero: (1079, 1919) for a 1080 x 1920 frame.
        glUniform2i(edgeLast, width - 1, height - 1);
        glUniform1i(edgeScene, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, edgeFrame.texture());
        glBindVertexArray(0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Unbound, so the next frame drawing into it is no feedback loop.
        glBindTexture(GL_TEXTURE_2D, 0);
        // Set after the colour copy; the next drawDebug call, if one comes, pays for the depth
        // copy.
        depthLeftBehind = true;
    }

    // Runs at most once per scene, and only when debug shapes are drawn, so ordinary frames skip
    // the copy.
    void bringDepthToWindow() {
        if (!depthLeftBehind) return;
        depthLeftBehind = false;
        // A window whose depth format differs keeps its own, cleared: debug pictures then draw over all.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Cleared before the copy, so a refused copy leaves far depth and not values from an
        // earlier frame.
        glClear(GL_DEPTH_BUFFER_BIT);
        const int w = edgeFrame.width();
        const int h = edgeFrame.height();
        // Binding GL_FRAMEBUFFER above set both the read and the draw side; this changes only the
        // read side, so the copy lands in the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, edgeFrame.framebuffer());
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        // GL reports a refused copy as an error that stays pending; it is emptied here so that a
        // later glGetError is not blamed for it.
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Makes or reuses the multisampled frame and its one-sample partner; false means the caller
    // must take another route. It leaves the window bound when it builds, so the caller binds
    // msaaFbo itself.
    bool ensureMultisampled(int width, int height) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // The forced count wins, then a non-negative setting, then the default: 4, or 1 on a
        // software rasteriser, where extra samples cost CPU time.
        int wanted = Renderer::multisampling >= 0 ? Renderer::multisampling : (softwareRasteriser ? 1 : 4);
        if (forcedSamples) wanted = *forcedSamples;
        // Capped by the driver: asking for 8 where 4 is the most gives 4. One sample or fewer
        // means no multisampling, which leaves room for the edge filter.
        const int samples = std::min(wanted, static_cast<int>(most));
        if (samples <= 1 || msaaRefused) return false;
        // Compared with the capped count, not the wished one, or a request above the limit would
        // rebuild the frame each time.
        if (msaaFbo && width == msaaWidth && height == msaaHeight && samples == msaaSamples) return true;
        releaseMultisampled();
        glGenFramebuffers(1, &msaaFbo);
        glGenRenderbuffers(1, &msaaColor);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenFramebuffers(1, &resolveFbo);
        glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        // Both frames must be complete, since the scene cannot reach the window with only one of
        // them.
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Debug::warning(str("Renderer: no ", samples, "x multisampled frame; edges stay hard"));
            // Frees whatever was made before the refusal, so nothing lingers once msaaRefused
            // stops further tries.
            releaseMultisampled();
            msaaRefused = true;
            return false;
        }
        msaaWidth = width;
        msaaHeight = height;
        msaaSamples = samples;
        return true;
    }

    void releaseMultisampled() {
        if (msaaFbo) glDeleteFramebuffers(1, &msaaFbo);
        if (msaaColor) glDeleteRenderbuffers(1, &msaaColor);
        if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
        if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
        if (resolveColor) glDeleteRenderbuffers(1, &resolveColor);
        msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = 0;
        msaaWidth = msaaHeight = msaaSamples = 0;
    }

    // Deletes GL objects, so the renderer must be destroyed while its context is still current. In
    // particular, it has to go before the Window closes.
    ~Impl() {
        releaseMultisampled();
        releaseEdgeFrame();
        if (edgeProgram) glDeleteProgram(edgeProgram);
        if (lastFrame) glDeleteSync(lastFrame);
        meshes.release();
        scene.release();
        ui.release();
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
Renderer::~Renderer() = default;

bool Renderer::ready() const {
    return impl_->ready;
}

int Renderer::drawCalls() const {
    return impl_->drawCalls;
}

bool Renderer::edgeFiltered() const {
    return impl_->lastFiltered;
}

long long Renderer::triangles() const {
    return impl_->scene.triangles();
}

// Blocks until the GPU has done all issued work, for callers that no display holds back.
void Renderer::finish() {
    glFinish();
}

// Marks the end of this frame with a fence, then waits for the fence of the one before. The CPU
// can therefore be about one frame ahead; without the wait a driver could queue frames and input
// would lag behind the picture.
void Renderer::endFrame() {
    Impl& m = *impl_;
    if (!m.ready) return;
    const GLsync now = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (m.lastFrame) {
        constexpr GLuint64 Step = 100'000'000;  // ns; a frame that takes seconds is waited for in steps
        // At most 100 steps of 0.1 s, so a stuck GPU holds the game for about 10 seconds and not
        // for ever. A failed wait also leaves the loop, since only a timeout is worth repeating.
        for (int i = 0; i < 100; ++i) {
            const GLenum status = glClientWaitSync(m.lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, Step);
            if (status != GL_TIMEOUT_EXPIRED) break;
        }
        glDeleteSync(m.lastFrame);
    }
    m.lastFrame = now;
}

// Needs a current GL context. A second call after success does nothing; after a failure ready
// stays false, and the drawing methods then skip their passes.
bool Renderer::init(const IconSet& icons) {
    Impl& m = *impl_;
    if (m.ready) return true;
    if (!m.scene.init(m.meshes, &m.drawCalls) || !m.ui.init(icons, &m.drawCalls)) return false;
    m.meshes.build();
    m.labels.start();
    // An empty variable counts as no choice. Text that is not a number reads as 0, which turns the
    // filter off.
    if (const char* forced = std::getenv("HIDEAWAY_EDGE_FILTER"); forced && *forced)
        m.forcedEdgeFilter = std::atoi(forced);
    if (const char* forced = std::getenv("HIDEAWAY_MSAA")) m.forcedSamples = std::atoi(forced);
    m.edgeProgram = gl::linkEdgeFilterProgram();
    // A filter that does not link is no failure of init(): the zero program makes wantsEdgeFilter
    // refuse from then on.
    if (m.edgeProgram) {
        m.edgeLast = glGetUniformLocation(m.edgeProgram, "uLast");
        m.edgeScene = glGetUniformLocation(m.edgeProgram, "uScene");
    } else {
        Debug::warning("Renderer: the edge filter does not build; edges stay hard");
    }
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string renderer(name);
        // These names belong to Mesa's and Google's CPU rasterisers; finding one lowers the
        // default sample count to 1.
        m.softwareRasteriser = renderer.find("llvmpipe") != std::string::npos ||
                               renderer.find("softpipe") != std::string::npos ||
                               renderer.find("SwiftShader") != std::string::npos;
    }
    // GL keeps errors until they are asked for, so this can catch one from any earlier GL call
    // here, not just from the meshes.
    if (glGetError() != GL_NO_ERROR) {
        Debug::error("Renderer: the GL context refused the meshes");
        return false;
    }
    m.ready = true;
    return true;
}

// Binding the target first is what steers drawScene: it finds a frame buffer other than 0 and
// draws straight into it, with no multisampling, filter or timing. The window is bound again
// afterwards, whatever was bound before.
void Renderer::drawSceneInto(const RenderFrame& frame, RenderTarget& target) {
    if (!target.framebuffer()) {
        static bool warned = false;
        if (!warned) Debug::warning("Renderer: a scene was drawn into a render target that was never made");
        warned = true;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    drawScene(frame, target.width(), target.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawScene(const RenderFrame& frame, int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    m.labels.beginFrame();
    // Restarts with each scene, one drawn into a render target included, so the count covers what
    // came since the latest drawScene.
    m.drawCalls = 0;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Frame buffer 0 is the window; only there do smooth edges and frame timing apply.
    const bool toWindow = m.ready && bound == 0 && width > 0 && height > 0;
    // A new scene makes the depth of the last filtered one stale, so a debug call must not fetch
    // it any more.
    m.depthLeftBehind = false;
    if (toWindow) m.timeWindowFrame();
    // Multisampling is tried first and the filter only when it is not in use, so edges are never
    // smoothed twice.
    const bool multisampled = toWindow && m.ensureMultisampled(width, height);
    const bool filtered = toWindow && !multisampled && m.ensureEdgeFrame(width, height);
    if (multisampled) glBindFramebuffer(GL_FRAMEBUFFER, m.msaaFbo);
    if (filtered) glBindFramebuffer(GL_FRAMEBUFFER, m.edgeFrame.framebuffer());
    // Scenes drawn into targets leave this alone, so edgeFiltered() keeps describing the last
    // window scene.
    if (toWindow) m.lastFiltered = filtered;
    glViewport(0, 0, width, height);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask; if an earlier pass had left it off, the old depth would
    // survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // An unready renderer still clears to the background colour.
    if (m.ready && width > 0 && height > 0) m.scene.draw(frame, width, height);
    if (filtered) m.filterIntoWindow(width, height);
    if (!multisampled) return;
    // Resolve into the window; the depth follows so that debug pictures still hide behind the scene (a
    // window whose depth format differs keeps its own, cleared).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.resolveFbo);
    // This first copy averages the samples into a frame of the same format; the second, from one
    // sample to one, may then convert to the window's format.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Only the window's depth is cleared: glClear acts on the draw side, which is still frame
    // buffer 0.
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.msaaFbo);
    // Depth skips the resolve frame, which has no depth buffer, and comes straight from the
    // multisampled one.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Discards the error a mismatched depth format raises, so that later checks start empty.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws over whatever the bound frame buffer holds, so it comes after drawScene. Labels are
// evicted only once the list is drawn, since drawing is what asks for them.
void Renderer::drawUI(const UiDrawList& list, int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0) return;
    m.ui.begin(width, height, m.meshes.uiQuad);
    m.ui.draw(list, m.labels);
    m.ui.end();
    m.labels.evictUnused();
}

void Renderer::drawDebug(const std::vector<DebugVertex>& triangles, const std::vector<DebugVertex>& lines,
                         int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0 || (triangles.empty() && lines.empty())) return;
    // Must come before the drawing, or shapes behind a filtered scene would be tested against the
    // window's own depth. It does nothing after the other two routes.
    m.bringDepthToWindow();
    m.scene.drawDebug(triangles, lines, width, height);
}

void Renderer::drawOverlayPanel(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, int width,
                                int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    // Written as a negated comparison so that NaN corners are turned away along with empty and
    // inverted ones.
    if (!m.ready || width <= 0 || height <= 0 || !(max.x > min.x) || !(max.y > min.y)) return;
    m.ui.begin(width, height, m.meshes.uiQuad);
    gl::UiQuad q;
    // The UI pass takes a centre and half extents: corners (10, 20) and (110, 60) give centre (60,
    // 40) and half (50, 20).
    q.centre = (min + max) * 0.5f;
    q.half = (max - min) * 0.5f;
    q.color = color;
    q.radius = std::max(radius, 0.0f);
    m.ui.drawQuad(q);
    m.ui.end();
}

void Renderer::drawOverlayText(std::string_view text, glm::vec2 topLeft, int pixels, glm::vec4 color,
                               int width, int height) {
    Profiler::Scope profile(ProfileCategory::Render);
    Impl& m = *impl_;
    if (!m.ready || width <= 0 || height <= 0 || text.empty()) return;
    // The size is kept within 4 to 400 pixels, so a wild value cannot ask for an enormous texture.
    const gl::TextTexture* t = m.labels.overlayLine(text, std::clamp(pixels, 4, 400));
    if (!t) return;
    m.ui.begin(width, height, m.meshes.uiQuad);
    m.ui.bindTexture(t->texture);
    gl::UiQuad q;
    q.mode = gl::TextMode;
    const glm::vec2 full(t->width, t->height);
    // Because y grows upwards, the height is subtracted to reach the lower left corner, which is
    // rounded to whole pixels to keep glyphs sharp. A 50 x 20 text at (10.4, 100.6) has its corner
    // at (10.4, 80.6), rounded to (10, 81), and its centre at (35, 91).
    q.centre = glm::round(topLeft + glm::vec2(0.0f, -full.y)) + full * 0.5f;
    q.half = full * 0.5f;
    q.pad = 0.0f;
    q.color = color;
    q.outline = {0.0f, 0.0f, 0.0f, 0.85f};
    m.ui.drawQuad(q);
    m.ui.end();
}

// Reads the bound frame buffer, so with a double-buffered window it belongs after drawing and
// before the swap. A size of zero or less gives an empty vector.
std::vector<uint8_t> Renderer::readPixels(int width, int height) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) *
                                static_cast<size_t>(std::max(height, 0)) * 4);
    if (pixels.empty()) return pixels;
    // Rows are packed without padding, as the row length below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL hands the bottom row first; pictures start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in; with 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    // Blending can leave any alpha in the frame, so it is made opaque, or the saved picture could
    // show holes.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

// Expects tightly packed RGBA with the top row first, as readPixels returns it. A 2 x 2 picture
// needs at least 16 bytes; extra bytes are ignored.
bool Renderer::writePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                        int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Debug::error(str("Renderer: no picture to write to ", file.string()));
        return false;
    }
    std::error_code ec;
    // The error code keeps this from throwing; if the folder could not be made, the write below
    // fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::error(str("Renderer: cannot write ", file.string()));
        return false;
    }
    return true;
}

}  // namespace engine
