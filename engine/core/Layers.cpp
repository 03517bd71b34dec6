/*
 * Translates between layer numbers and names through a fixed table of 32 entries, and builds masks
 * from lists of names.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 32> kNames = [] {
    std::array<std::string_view, 32> names{};
    names[Layers::Default] = "Default";
    names[1] = "TransparentFX";
    names[Layers::IgnoreRaycast] = "Ignore Raycast";
    names[4] = "Water";
    names[Layers::UI] = "UI";
    names[Layers::Wall] = "Wall";
    names[Layers::Prop] = "Prop";
    names[Layers::Interior] = "Interior";
    names[Layers::Character] = "Character";
    names[Layers::Floor] = "Floor";
    names[Layers::Trigger] = "Trigger";
    names[Layers::Preview] = "Preview";
    names[Layers::PreviewTails] = "Preview Tails";
    return names;
}();

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Unnamed entries are empty strings, so without this test an empty name would match layer 3,
    // the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (kNames[i] == name) return i;
    }
    return -1;
}

std::string_view LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return kNames[layer];
}

LayerMask LayerMask::getMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, which fromLayer turns into an empty mask; "UI" gives 5 and adds 1
    // << 5 = 32.
    for (auto name : names) mask = mask | fromLayer(nameToLayer(name));
    return mask;
}

}  // namespace engine
