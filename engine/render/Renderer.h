#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// Draws a RenderFrame and the engine's canvases with OpenGL ES 3. Every call needs the window's GL context
// current; nothing here opens a window or touches SDL video.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and builds the meshes. False (with one log line) when the context cannot.
    bool init();
    bool ready() const;

    // Clears the frame and draws the 3D scene into a viewport of width x height pixels.
    void drawScene(const RenderFrame& frame, int width, int height);
    // Draws every shown canvas of the running engine on top, in sorting order.
    void drawUI(int width, int height);

    // The frame buffer as RGBA rows, top row first.
    std::vector<uint8_t> readPixels(int width, int height) const;
    static bool writePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                         int height);

    // Text needs this font; without it labels are left out.
    static inline std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static inline std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
