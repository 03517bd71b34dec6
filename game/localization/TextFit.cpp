/*
 * Chooses a font size from estimated letter widths, without measuring the rendered text.
 * SetFittedText takes the label's rectangle, FittingFontSize steps down from the designed size,
 * and EstimateTextWidth decodes the UTF-8 and adds up the advances for every size tried. The
 * estimates lean wide, so errors tend towards smaller text, not overflow.
 */
#include "game/localization/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hideaway {

namespace {

constexpr float LineHeight = 1.25f;  // of the font size, as the face spaces its lines

float AdvanceOf(char32_t c) {
    // The bold face's capitals, in ems, with a little to spare for the rim.
    static constexpr float capitals[26] = {0.774f, 0.762f, 0.734f, 0.830f, 0.683f, 0.683f, 0.821f,
                                           0.837f, 0.372f, 0.372f, 0.775f, 0.637f, 0.995f, 0.837f,
                                           0.850f, 0.733f, 0.850f, 0.770f, 0.720f, 0.682f, 0.812f,
                                           0.774f, 1.103f, 0.771f, 0.724f, 0.725f};
    constexpr float spare = 1.04f;
    if (c == ' ') return 0.35f;
    if (c >= 'A' && c <= 'Z') return capitals[c - 'A'] * spare;
    if (c >= '0' && c <= '9') return 0.70f * spare;
    if (c == 'i' || c == 'l' || c == 'j' || c == '!' || c == '.' || c == ',' || c == ':' || c == '\'' ||
        c == '|')
        return 0.38f;
    if (c == 'm' || c == 'w') return 1.05f;
    if (c >= 'a' && c <= 'z') return 0.68f;
    // Accented and Cyrillic letters and the rest: as wide as the wider capitals.
    if (c == 0x0428 || c == 0x0429 || c == 0x0416 || c == 0x042E) return 1.10f;
    return 0.84f;
}

}  // namespace

float EstimateTextWidth(std::string_view utf8, float fontSize) {
    float width = 0.0f, widest = 0.0f;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = lead;
        size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (length > 1 && i + length <= utf8.size()) {
            // Strips the length bits from the lead byte, then appends six bits per following byte:
            // 0xD0 0xA8 keeps 0x10 and 0x28, giving 0x0428, one of the wide letters above. A
            // sequence cut off at the end skips this and is measured by its lead byte.
            c = lead & (0x7F >> length);
            for (size_t k = 1; k < length; ++k)
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        if (c == '\n') {
            // A line break ends the current line; the result is the widest line, not the sum.
            widest = std::max(widest, width);
            width = 0.0f;
            continue;
        }
        width += AdvanceOf(c) * fontSize;
    }
    return std::max(widest, width);
}

int FittingFontSize(std::string_view utf8, int fontSize, glm::vec2 box) {
    if (fontSize <= 0 || !(box.x > 0.0f) || !(box.y > 0.0f)) return fontSize;
    const bool wraps = utf8.find_first_of(" \n") != std::string_view::npos;
    const int smallest = std::max(1, fontSize / 4);
    for (int size = fontSize; size > smallest; --size) {
        const float s = static_cast<float>(size);
        const float width = EstimateTextWidth(utf8, s);
        // At size 20 a line takes 25 units, so a box 200 wide and 60 high holds 2 lines and the
        // room is 200 * 2 * 0.85 = 340. A single word cannot wrap and gets one line whatever the
        // height.
        const int lines = wraps ? std::max(1, static_cast<int>(box.y / (s * LineHeight))) : 1;
        // Wrapping breaks between words, never at the box's edge: allow for the lost ends of lines.
        const float room = lines == 1 ? box.x : box.x * static_cast<float>(lines) * 0.85f;
        if (width <= room) return size;
    }
    // Returned without a test, so very long text may still overflow: from 40, sizes 40 to 11 are
    // tried and 10 is the floor.
    return smallest;
}

void SetFittedText(engine::Text& label, std::string_view utf8, int designedSize) {
    label.setText(utf8);
    const engine::RectTransform* rect = label.rectTransform();
    // A label without a rectangle gets a zero box, which FittingFontSize answers with the designed
    // size.
    const glm::vec2 box = rect ? rect->rect().size() : glm::vec2(0.0f);
    label.fontSize = FittingFontSize(utf8, designedSize, box);
}

}  // namespace hideaway
