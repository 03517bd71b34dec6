#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/IconSet.h"
#include "engine/render/gl/Meshes.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gl {

class LabelCache;

// One UI quad: a shape of half-size `half` centred at `centre` (screen pixels), turned by `angle`, with `pad`
// pixels of room around it for its soft edge and shadow.
struct UiQuad {
    UiMode mode = PanelMode;
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    float angle = 0.0f;
    float pad = 1.5f;
    glm::vec4 color{1.0f};
    glm::vec4 outline{0.0f};
    float outlineWidth = 0.0f;
    float radius = 0.0f;
    float lip = 0.0f;
    float shadow = 0.0f;
    int icon = 0;
};

// Draws a UiDrawList, and the overlay's panels and lines, over whatever the frame holds.
class UiPass {
public:
    // Compiles one program per UiMode with the icon set's shapes; false when the context refuses one.
    bool init(const IconSet& icons, int* drawCalls);
    void release();

    void begin(int width, int height, const Mesh& quad);
    void end();
    void draw(const UiDrawList& list, LabelCache& labels);
    void drawQuad(const UiQuad& q);
    void bindTexture(uint32_t texture);

private:
    void clipTo(const UiDrawItem& item);
    void drawShape(const UiDrawItem& item);
    void drawIcon(const UiDrawItem& item);
    void drawRaw(const UiDrawItem& item);
    void drawText(const UiDrawItem& item, LabelCache& labels);
    int iconId(std::string_view name);
    // Texture unit 0 reads the nearest texel, or as the texture says.
    void sampleNearest(bool nearest);

    uint32_t programs_[UiModes] = {};
    UiUniforms uniforms_[UiModes]{};
    IconSet icons_;
    std::vector<std::string> unknownIcons_;
    int* drawCalls_ = nullptr;
    int quadCount_ = 0;
    int lastMode_ = -1;
    bool warnedRawTexture_ = false;
    uint32_t nearestSampler_ = 0;
    bool nearestBound_ = false;
};

}  // namespace engine::gl
