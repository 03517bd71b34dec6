// The names file of the bots.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "game/pools/NamesPool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::setStderrEnabled(false);
    const auto names =
        hideaway::NamesPool::ParseNames(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto& name : names) {
        if (name.empty() || name == hideaway::NamesPool::PlayerName()) __builtin_trap();
        // The cast matters where char is signed: byte 0xC3 would read as -61, below 0x20, and trap
        // on ordinary UTF-8 letters. An empty name or the player's own is refused above.
        for (const char c : name) {
            if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
        }
    }
    return 0;
}
