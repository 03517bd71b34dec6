#pragma once

#include <cstdint>
#include <string>

namespace engine::gl {

// Uniform locations of the scene program.
struct SceneUniforms {
    int viewProj, light, eye, maskCount, masks;
};

// Uniform locations of one UI program.
struct UiUniforms {
    int centre, axis, quadOffset, quadHalf, screen, icon, half, radius, color, outline, outlineWidth, lip,
        shadow, tex;
};

// Which parts of a UI quad a draw uses; one program each, since a software rasteriser pays for every
// instruction of a shader it runs.
enum UiMode { PanelMode = 0, IconMode = 1, TextMode = 2, RawMode = 3 };
constexpr int UiModes = 4;

// Programs of the passes; 0 (with one log line) when the context refuses one. `iconShader` defines
// drawIcon (see IconSet); empty: every icon is a disc.
// The scene program painting one RenderPattern (0: plain colour), cut by the wall masks or not.
uint32_t linkSceneProgram(int pattern, bool masked);
constexpr int ScenePatterns = 12;
// The blob shadows' program (uViewProj).
uint32_t linkShadowProgram();
uint32_t linkDebugProgram();
// The anti-aliasing pass over the scene's picture (uScene; uLast: its last column and row).
uint32_t linkEdgeFilterProgram();
uint32_t linkUiProgram(int mode, const std::string& iconShader);

SceneUniforms sceneUniforms(uint32_t program);
UiUniforms uiUniforms(uint32_t program);

}  // namespace engine::gl
