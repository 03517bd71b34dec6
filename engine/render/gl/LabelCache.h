#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Text.h"

struct _TTF_Font;

namespace engine::gl {

// A line or block of text as a two-channel texture: glyphs in red, their rim in green, so that colours
// change without a new picture.
struct TextTexture {
    uint32_t texture = 0;
    int width = 0;  // pixels, the rim included
    int height = 0;
    int rim = 0;  // outline pixels on every side
    uint64_t lastUsed = 0;
};

// The pictures of the UI's labels and the overlay's lines, made with SDL_ttf and kept while they are used.
// Needs the GL context current throughout.
class LabelCache {
public:
    LabelCache() = default;
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // Starts the font library; false (with one log line) leaves labels out.
    bool start();
    void beginFrame() { ++frame_; }

    // A label's picture, made again only when what it is made from changes; null without a font.
    const TextTexture* label(const void* key, std::string_view text, int pixels, bool bold, int rim, int wrap,
                             TextAnchor alignment);
    // A line of bold text with a dark rim, by its text.
    const TextTexture* overlayLine(std::string_view text, int pixels);
    // Labels that went away leave their pictures for a while in case they come back.
    void evictUnused();

private:
    // A label's texture with what it was made from.
    struct LabelTexture : TextTexture {
        std::string text;
        int pixels = 0;
        bool bold = false;
        int wrap = 0;
        int align = 0;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    _TTF_Font* font(int pixels, bool bold);
    bool rasterise(TextTexture& into, const std::string& text, int pixels, bool bold, int rim, int wrap,
                   int align);
    void upload(TextTexture& into, int width, int height);

    // One open font per weight, set to each use's size: a font opened per size holds its own face and
    // glyph cache, about 150 KB each, and the outline switches empty the cache on every label anyway.
    struct Face {
        _TTF_Font* font = nullptr;
        int pixels = 0;
        bool opened = false;  // tried, whether or not the file was there
    };

    bool started_ = false;
    bool fontMissingLogged_ = false;
    bool sizeFailedLogged_ = false;
    uint64_t frame_ = 0;
    Face faces_[2];  // regular, bold
    std::unordered_map<const void*, LabelTexture> labels_;
    std::unordered_map<std::string, TextTexture, StringHash, std::equal_to<>> overlayLines_;
    std::vector<uint8_t> glyphScratch_;
    std::string textScratch_;
};

}  // namespace engine::gl
