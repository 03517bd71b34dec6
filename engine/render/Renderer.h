#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/IconSet.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct UiDrawList;

// A corner of a debug triangle or line, in world space.
struct DebugVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

// An offscreen picture that the scene can be drawn into and a RawImage can show (character previews). It
// needs the GL context current when made and when released.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // A colour texture with a depth buffer of this size; false (with one log line) when GL refuses or the
    // size is not usable. Making it again resizes it.
    bool create(int width, int height);
    void release();
    // Lets the depth buffer go and keeps the picture, for a target that nothing is drawn into again; making
    // it again brings the depth back.
    void releaseDepth();
    bool hasDepth() const { return depth_ != 0; }

    uint32_t texture() const { return texture_; }
    uint32_t framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    uint32_t framebuffer_ = 0;
    uint32_t texture_ = 0;
    uint32_t depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Draws a RenderFrame and a UiDrawList with OpenGL ES 3. Every call needs the window's GL context current;
// nothing here opens a window or touches SDL video.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders (with the icons an Image may name) and builds the meshes. False (with one log
    // line) when the context cannot. Without icons every icon is a disc.
    bool init(const IconSet& icons = {});
    bool ready() const;

    // Clears the frame and draws the 3D scene into a viewport of width x height pixels.
    void drawScene(const RenderFrame& frame, int width, int height);
    // Draws the scene into a render target instead of the window; the window's frame buffer is bound again
    // after.
    void drawSceneInto(const RenderFrame& frame, RenderTarget& target);
    // Draws the UI on top, in the list's order.
    void drawUI(const UiDrawList& ui, int width, int height);

    // Debug pictures. Triangles (three corners each) and lines (two each) in world space, seen by the camera
    // of the last drawScene, translucent where their colour says so and hidden behind nearer scene pieces.
    void drawDebug(const std::vector<DebugVertex>& triangles, const std::vector<DebugVertex>& lines,
                   int width, int height);
    // A rounded panel and a line of bold text (dark rim) in screen pixels, origin at the bottom left.
    void drawOverlayPanel(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, int width, int height);
    void drawOverlayText(std::string_view text, glm::vec2 topLeft, int pixels, glm::vec4 color, int width,
                         int height);
    // Draw calls since the last drawScene began.
    int drawCalls() const;
    // Whether the last scene drawn into the window went through the edge filter.
    bool edgeFiltered() const;
    // Triangles of the last drawScene's 3D pass.
    long long triangles() const;
    // Waits until GL has finished every command given so far.
    void finish();
    // Marks the end of a frame and waits until GL has finished the frame before it, so that at most one frame
    // is in flight. Without a display pacing the swaps, a software driver would otherwise queue frame after
    // frame and hold their memory.
    void endFrame();

    // The frame buffer as RGBA rows, top row first.
    std::vector<uint8_t> readPixels(int width, int height) const;
    static bool writePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                         int height);

    // Samples per pixel of the scene drawn into the window (resolved before the UI); 1 or less draws one
    // sample, below 0 chooses: 4 on a graphics card, 1 on a software rasteriser (where 4 samples cost three
    // frames in four). The environment variable HIDEAWAY_MSAA overrides it. Render targets always draw one
    // sample.
    static inline int multisampling = -1;
    // A scene drawn into the window with one sample goes through the edge filter (anti-aliasing after the
    // fact, one full-screen pass): always at 1, never at 0; below 0 while frames keep to 55 a second or more
    // (the filter gives way while they do not and is tried again after 2 s, then 4, 8, up to 30).
    // HIDEAWAY_EDGE_FILTER=0 or 1 overrides it.
    static inline int edgeFilter = -1;

    // Text needs this font; without it labels are left out.
    static inline std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static inline std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
