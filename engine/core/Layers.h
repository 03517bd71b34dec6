#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// Named layers 0..31 and masks of them.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
    constexpr bool operator==(const LayerMask&) const = default;

    static constexpr LayerMask everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask fromLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }

    // -1 for a name that is no layer.
    static int nameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string_view layerToName(int layer);
    // Unknown names add nothing.
    static LayerMask getMask(std::initializer_list<std::string_view> names);
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Wall = 8;
inline constexpr int Prop = 9;
inline constexpr int Interior = 10;
inline constexpr int Character = 11;
inline constexpr int Floor = 12;
inline constexpr int Trigger = 13;
inline constexpr int Preview = 16;
inline constexpr int PreviewTails = 17;
}  // namespace Layers

}  // namespace engine
