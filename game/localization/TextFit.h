#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class Text;
}

namespace hideaway {

// A rough width of a line in the game's bold face, in the same units as the font size: generous, so that
// what is judged to fit does fit.
float EstimateTextWidth(std::string_view utf8, float fontSize);
// The largest size up to `fontSize` at which the text fits the box: on one line, or for a text with spaces,
// on as many lines as the box is tall enough for. Never below a quarter of `fontSize`.
int FittingFontSize(std::string_view utf8, int fontSize, glm::vec2 box);
// Sets the text and shrinks its size from `designedSize` until it fits its rectangle; a label whose
// rectangle is not laid out yet (zero size) keeps the designed size.
void SetFittedText(engine::Text& label, std::string_view utf8, int designedSize);

}  // namespace hideaway
