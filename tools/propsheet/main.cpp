// Draws every prop of the catalogue as the hide camera sees a hiding player: one cell each with its name,
// in a grid, saved as a PNG. The props are drawn by the game's own draw list and renderer.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/SceneDrawList.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/levels/LevelGeometry.h"
#include "game/levels/PropCatalogue.h"

namespace {

// Sizes in pixels. The label is drawn over the cell's picture and takes 34 of its 230 rows.
constexpr int CellWidth = 200;
constexpr int CellHeight = 230;
constexpr int LabelHeight = 34;

// The hide camera follows the player from above and behind: seven up and six back.
const glm::vec3 HideCameraOffset(0.0f, 7.0f, 6.0f);

// Sets one prop on a small plank floor and places the camera by the prop's size, so that small and
// large props both fill a good part of their cell.
engine::RenderFrame PropFrame(const hideaway::PropDefinition& prop) {
    engine::RenderFrame frame;
    frame.clearColor = {0.93f, 0.95f, 0.98f, 1.0f};
    engine::RenderItem floor;
    floor.size = {8.0f, 0.1f, 8.0f};
    // Half the thickness below zero, which puts the floor's top at y 0; the prop is raised by half
    // its height to stand on it.
    floor.center = {0.0f, -0.05f, 0.0f};
    floor.color = {0.93f, 0.82f, 0.66f, 1.0f};
    floor.pattern = engine::RenderPattern::Planks;
    frame.items.push_back(floor);

    const glm::vec3 bounds = prop.Bounds();
    hideaway::LevelGeometry geometry(hideaway::LevelGeometry::Kind::Prop, prop.shape, prop.size,
                                     {0.0f, 0.5f * bounds.y, 0.0f}, prop.colors);
    // The constructor does not take the parts, so they have to be set before AddGeometry reads the
    // geometry.
    geometry.parts = prop.parts;
    hideaway::AddGeometry(frame, geometry, glm::mat4(1.0f));
    frame.shadows.push_back({glm::vec3(0.0f), 0.6f * std::max(bounds.x, bounds.z)});

    const glm::vec3 target(0.0f, 0.45f * bounds.y, 0.0f);
    const float reach = std::max({bounds.x, bounds.y, bounds.z});
    frame.camera.fieldOfView = 30.0f;
    // Only the direction of the hide camera is kept; the distance follows the prop's longest side.
    // For a 1 x 1 x 1 prop it is 3.4, which puts the camera at about y 3.03 and z 2.21. Sizes can
    // therefore not be compared between cells.
    frame.camera.position = target + glm::normalize(HideCameraOffset) * (0.8f + 2.6f * reach);
    frame.camera.rotation = engine::lookRotation(target - frame.camera.position);
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws every prop of the catalogue into one picture"};
    std::string output = "docs/props.png";
    std::string assets = std::string(HIDEAWAY_SOURCE_DIR) + "/assets";
    int columns = 8;
    app.add_option("output", output, "PNG file to write");
    app.add_option("--assets", assets, "assets folder holding props.json");
    // The lower limit also keeps the divisions by columns below from dividing by zero.
    app.add_option("--columns", columns, "cells per row")->check(CLI::Range(1, 32));
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> problems;
    const hideaway::PropCatalogue catalogue =
        hideaway::PropCatalogue::Load(std::filesystem::path(assets) / "props.json", problems);
    // Load problems are only printed; the run stops only when no prop at all was loaded.
    for (const std::string& problem : problems) std::cerr << problem << "\n";
    if (catalogue.Empty()) {
        std::cerr << "propsheet: no props to draw\n";
        return 1;
    }

    // Where there is no display, draw offscreen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // One picture, so smooth edges whatever the rasteriser.
    engine::Renderer::multisampling = 4;
    engine::Window window;
    engine::Renderer renderer;
    // The window is opened first, and init is skipped if that fails. The window is one cell in
    // size and is reused for each prop.
    if (!window.open({"props", CellWidth, CellHeight, false, ""}) || !renderer.init()) {
        std::cerr << "propsheet: no GL ES 3 window: " << window.error() << "\n";
        return 1;
    }

    const auto& props = catalogue.Props();
    // Rounds up, so that a part-filled row counts: 17 props in 8 columns give (17 + 7) / 8 = 3
    // rows.
    const int rows = (static_cast<int>(props.size()) + columns - 1) / columns;
    const int width = columns * CellWidth;
    const int height = rows * CellHeight;
    // Four bytes a pixel, all 255, so unused cells in the last row stay opaque white.
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    for (size_t i = 0; i < props.size(); ++i) {
        renderer.drawScene(PropFrame(props[i]), CellWidth, CellHeight);
        renderer.drawOverlayPanel({0.0f, 0.0f}, {float(CellWidth), float(LabelHeight)},
                                  {0.16f, 0.18f, 0.3f, 0.92f}, 0.0f, CellWidth, CellHeight);
        renderer.drawOverlayText(props[i].name, {8.0f, LabelHeight - 7.0f}, 18, {1.0f, 1.0f, 1.0f, 1.0f},
                                 CellWidth, CellHeight);
        // Has to be read before the next prop is drawn into the same window.
        const std::vector<uint8_t> cell = renderer.readPixels(CellWidth, CellHeight);
        // % and / bind left to right with *: with 8 columns, prop 10 lands at x 10 % 8 * 200 = 400
        // and y 10 / 8 * 230 = 230.
        const int x0 = static_cast<int>(i) % columns * CellWidth;
        const int y0 = static_cast<int>(i) / columns * CellHeight;
        for (int y = 0; y < CellHeight; ++y) {
            // Copied row by row, because a row of the sheet is columns times as long as a row of
            // the cell.
            std::copy_n(cell.data() + static_cast<size_t>(y) * CellWidth * 4, CellWidth * 4,
                        sheet.data() + (static_cast<size_t>(y0 + y) * width + x0) * 4);
        }
    }
    if (!engine::Renderer::writePng(output, sheet, width, height)) return 1;
    std::cout << "propsheet: drew " << props.size() << " props into " << output << "\n";
    return 0;
}
