/*
 * Renders text with SDL_ttf into two-channel GL textures and keeps them from frame to frame. A
 * lookup through label or overlayLine stamps its entry with the current frame number; on a miss
 * rasterise sets up the shared font, draws fill and rim, packs both into a reused scratch buffer
 * and passes that to upload. evictUnused deletes entries whose stamp has grown too old. start has
 * to succeed before the first lookup, because a face is tried only once and a try without the
 * library leaves it without a font for good.
 */
#include "engine/render/gl/LabelCache.h"

#include <algorithm>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"

namespace engine::gl {

namespace {

// The limit itself still counts as kept: a picture last used in frame 10 survives frame 100 and
// goes at frame 101.
constexpr uint64_t KeptFrames = 90;

// Only the horizontal part of the anchor shapes the picture, so changing a label from UpperLeft to
// LowerLeft gives the same value and causes no new rendering.
int wrappedAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

// Copies a rendered line's coverage into one channel of the two-channel glyph picture.
void copyCoverage(SDL_Surface* surface, std::vector<uint8_t>& glyphs, int channel, int offset, int width,
                  int height) {
    // rasterise passes the outline on unchecked, and it is null when there is no rim; the channel
    // then keeps its zeros.
    if (!surface) return;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    // The offset moves the picture both down and right, and the bounds on both loops clip whatever
    // would fall outside the glyph buffer.
    for (int y = 0; y < argb->h && y + offset < height; ++y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        // Two bytes per pixel: with width 10, offset 2 and channel 0, row 1 starts at (3 * 10 + 2)
        // * 2 = byte 64.
        uint8_t* out = glyphs.data() + (static_cast<size_t>(y + offset) * width + offset) * 2 + channel;
        // Blended text carries its coverage in alpha, the top eight bits of an ARGB8888 value.
        for (int x = 0; x < argb->w && x + offset < width; ++x)
            out[x * 2] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    // Only a converted copy is freed here; the surface passed in still belongs to the caller.
    if (argb != surface) SDL_FreeSurface(argb);
}

template <typename Map>
void evictOlderThan(Map& textures, uint64_t frame) {
    // erase already returns the next entry, so the iterator is advanced only when nothing was
    // removed.
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > KeptFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// The fonts must be closed before TTF_Quit shuts the library down, which happens only if start
// succeeded.
LabelCache::~LabelCache() {
    for (Face& face : faces_) {
        if (face.font) TTF_CloseFont(face.font);
    }
    for (auto& [key, t] : labels_) glDeleteTextures(1, &t.texture);
    for (auto& [key, t] : overlayLines_) glDeleteTextures(1, &t.texture);
    if (started_) TTF_Quit();
}

bool LabelCache::start() {
    if (started_) return true;
    if (TTF_Init() != 0) {
        Debug::warning(str("Renderer: no text (", TTF_GetError(), ")"));
        return false;
    }
    started_ = true;
    return true;
}

// Returns the weight's one shared face, set to the wanted size. The cache keeps ownership, and the
// next call for that weight may resize it, so use it before asking again.
_TTF_Font* LabelCache::font(int pixels, bool bold) {
    if (pixels <= 0) {
        if (!sizeFailedLogged_) {
            sizeFailedLogged_ = true;
            Debug::warning(str("Renderer: text of ", pixels, " px left out"));
        }
        return nullptr;
    }
    Face& face = faces_[bold ? 1 : 0];
    if (!face.opened) {
        // Set before the attempt, so that a missing file is not looked for again with each label.
        face.opened = true;
        const std::string& path = bold ? Renderer::boldFontPath : Renderer::fontPath;
        face.font = started_ ? TTF_OpenFont(path.c_str(), pixels) : nullptr;
        face.pixels = pixels;
        if (!face.font && !fontMissingLogged_) {
            fontMissingLogged_ = true;
            Debug::warning(
                str("Renderer: no font at ", path, " (", TTF_GetError(), "): labels are left out"));
        }
    }
    if (!face.font) return nullptr;
    // On failure face.pixels keeps its old number, so a later request for this size tries again.
    if (face.pixels != pixels) {
        if (TTF_SetFontSize(face.font, pixels) != 0) {
            if (!sizeFailedLogged_) {
                sizeFailedLogged_ = true;
                Debug::warning(str("Renderer: text of ", pixels, " px left out (", TTF_GetError(), ")"));
            }
            return nullptr;
        }
        face.pixels = pixels;
    }
    return face.font;
}

// Glyphs in red, their rim (`rim` pixels wide) in green. `align` places the lines of wrapped text.
bool LabelCache::rasterise(TextTexture& into, const std::string& text, int pixels, bool bold, int rim,
                           int wrap, int align) {
    TTF_Font* f = font(pixels, bold);
    if (!f || text.empty()) return false;
    TTF_SetFontWrappedAlign(f, align);
    const SDL_Color white{255, 255, 255, 255};
    // A width of 0 makes SDL_ttf break lines only at newlines.
    const auto wrapLength = static_cast<Uint32>(std::max(wrap, 0));
    TTF_SetFontOutline(f, 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrapLength);
    if (!fill) return false;
    SDL_Surface* outline = nullptr;
    if (rim > 0) {
        TTF_SetFontOutline(f, rim);
        // The rim widens every glyph; the same wrap would break the outline's lines elsewhere.
        const auto rimWrap = wrapLength > 0 ? wrapLength + static_cast<Uint32>(2 * rim) : 0u;
        outline = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, rimWrap);
        TTF_SetFontOutline(f, 0);
    }
    // A fill of 40 x 12 with a rim of 2 needs 44 x 16; an outline that came out larger widens the
    // picture further.
    const int width = std::max(fill->w + 2 * rim, outline ? outline->w : 0);
    const int height = std::max(fill->h + 2 * rim, outline ? outline->h : 0);
    // The buffer is reused between labels, so it must be zeroed or old glyphs would show through.
    glyphScratch_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 2, 0);
    copyCoverage(fill, glyphScratch_, 0, rim, width, height);
    copyCoverage(outline, glyphScratch_, 1, 0, width, height);
    SDL_FreeSurface(fill);
    if (outline) SDL_FreeSurface(outline);
    upload(into, width, height);
    into.rim = rim;
    return true;
}

void LabelCache::upload(TextTexture& into, int width, int height) {
    if (!into.texture) glGenTextures(1, &into.texture);
    glBindTexture(GL_TEXTURE_2D, into.texture);
    // Rows are packed at two bytes per pixel. With GL's default alignment of 4, a width of 5 would
    // be read as 12 bytes a row instead of 10.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, glyphScratch_.data());
    // There is only one mip level, and the default minifying filter would need a full chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    into.width = width;
    into.height = height;
}

// The key's address only identifies the label and is not read through. The returned pointer stays
// valid until the entry is evicted, since growing an unordered_map does not move its elements.
const TextTexture* LabelCache::label(const void* key, std::string_view text, int pixels, bool bold, int rim,
                                     int wrap, TextAnchor alignment) {
    LabelTexture& entry = labels_[key];
    entry.lastUsed = frame_;
    const int align = wrappedAlign(alignment);
    if (entry.texture && entry.text == text && entry.pixels == pixels && entry.bold == bold &&
        entry.rim == rim && entry.wrap == wrap && entry.align == align) {
        return &entry;
    }
    entry.text.assign(text.data(), text.size());
    entry.pixels = pixels;
    entry.bold = bold;
    entry.wrap = wrap;
    entry.align = align;
    if (!rasterise(entry, entry.text, pixels, bold, rim, wrap, align)) {
        entry.width = entry.height = 0;
        return nullptr;
    }
    return &entry;
}

const TextTexture* LabelCache::overlayLine(std::string_view text, int pixels) {
    auto it = overlayLines_.find(text);
    if (it == overlayLines_.end()) {
        // SDL_ttf needs a terminated string, which a string_view does not promise.
        textScratch_.assign(text.data(), text.size());
        TextTexture made;
        // The rim is a tenth of the size but at least one pixel: 24 px gives 2, 8 px gives 1.
        if (!rasterise(made, textScratch_, pixels, true, std::max(1, pixels / 10), 0, TTF_WRAPPED_ALIGN_LEFT))
            return nullptr;
        it = overlayLines_.emplace(textScratch_, made).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

// Entries used in the current frame have an age of 0, so pointers handed out during it survive
// this call.
void LabelCache::evictUnused() {
    evictOlderThan(labels_, frame_);
    evictOlderThan(overlayLines_, frame_);
}

}  // namespace engine::gl
