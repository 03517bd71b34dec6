#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The icons an Image can name, handed to the renderer as data. Icons are distance functions in the UI shader,
// so they stay crisp at any size and rotation. `shader` is GLSL (ES 3.00) defining
// `vec4 drawIcon(int id, vec2 q, float px)`: q runs over -1..1 across the icon's square with y up, px is one
// pixel in those units; the result is the icon's natural colour and coverage. It may use the renderer's shape
// functions: over, sdCircle, sdBox, sdSeg, sdTri, sdArc, sdStar5, smin.
struct IconSet {
    std::string shader;
    // Whole names first, then parts of longer names, tried in order.
    std::vector<std::pair<std::string, int>> names;
    std::vector<std::pair<std::string, int>> nameParts;
    int fallback = 0;  // the id drawn for a name nothing answers to

    // The id a name answers to; false (and the fallback) for a name no icon answers to.
    bool find(std::string_view name, int& id) const;
};

}  // namespace engine
