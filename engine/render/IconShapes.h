#pragma once

#include <string_view>

namespace engine::icons {

// Icons are distance functions in the UI shader, so they stay crisp at any size and rotation. The ids here
// and the numbers in iconShader() go together.
enum class IconId : int {
    Disc = 0,
    Ring,
    Coin,
    Skull,
    Hand,
    Lock,
    Play,
    Star,
    Gear,
    Cart,
    Video,
    Check,
    Cross,
    Key,
    Chest,
    Pointer,
    Spinner,
    Crown,
    Clock,
    Person,
    Eye,
    Tail,
    Wifi,
};

// The icon of a name; false for a name no icon answers to (it is drawn as a disc).
bool iconFor(std::string_view name, IconId& out);

// GLSL (ES 3.00) defining `vec4 drawIcon(int id, vec2 q, float px)`: q runs over -1..1 across the icon's
// square with y up, px is one pixel in those units; the result is the icon's natural colour and coverage.
const char* iconShader();

}  // namespace engine::icons
