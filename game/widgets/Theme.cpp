/*
 * Builds the UI elements that screens and popups are made of, all in one style. Node turns a Box
 * into a placed object; Panel, Label and Icon each add one graphic to such an object, and Button
 * combines a Panel with a Label. The TextKey versions call the plain ones with the key as text and
 * then attach a LocalizedText. ScreenCanvas makes the root that such elements can be placed under.
 */
#include "game/widgets/Theme.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/TextFit.h"

namespace hideaway::theme {

engine::GameObject& Node(std::string name, engine::Transform& parent, const Box& box) {
    engine::GameObject& object = engine::createUIObject(std::move(name), &parent);
    auto* rect = object.getComponent<engine::RectTransform>();
    rect->setAnchors(box.anchorMin, box.anchorMax);
    rect->setPivot(box.pivot);
    rect->setAnchoredPosition(box.position);
    // This is a size relative to the anchors. When both anchors coincide it is the size itself;
    // for a stretched box it is added to the parent's size, so Fill(20) passes -40 and loses 20
    // units on each side.
    rect->setSizeDelta(box.size);
    return object;
}

engine::Image& Panel(std::string name, engine::Transform& parent, const Box& box, glm::vec4 color,
                     float radius) {
    auto& image = Node(std::move(name), parent, box).addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

engine::Text& Label(std::string name, engine::Transform& parent, const Box& box, std::string_view text,
                    int size, glm::vec4 color) {
    auto& label = Node(std::move(name), parent, box).addComponent<engine::Text>();
    // Names and translations may be longer than the layout was drawn for: they shrink to their box.
    SetFittedText(label, text, size);
    label.bold = true;
    label.color = color;
    // Labels take no touches, so a press on a button's text reaches the button beneath.
    label.raycastTarget = false;
    // Only bright text gets the rim and shadow. White sums to 3.0 and passes; Yellow at 1.98 and
    // Ink at 0.55 stay plain.
    if (color.r + color.g + color.b > 2.0f) {
        label.outlineColor = Outline;
        label.outlineWidth = size >= HeadingSize ? 5.0f : 3.0f;
        label.shadowOffset = size >= HeadingSize ? 6.0f : 4.0f;
    }
    return label;
}

engine::Text& Label(std::string name, engine::Transform& parent, const Box& box, TextKey key, int size,
                    glm::vec4 color) {
    engine::Text& label = Label(std::move(name), parent, box, key.key, size, color);
    LocalizedText::Attach(label, key.key);
    return label;
}

engine::Image& Icon(std::string name, engine::Transform& parent, const Box& box, const char* icon,
                    glm::vec4 color) {
    auto& image = Node(std::move(name), parent, box).addComponent<engine::Image>();
    image.icon = icon;
    image.color = color;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

engine::Button& Button(std::string name, engine::Transform& parent, const Box& box, std::string_view label,
                       glm::vec4 color, int size) {
    // Must be built before name is moved into Panel, which may leave the string empty.
    const std::string textName = name + " Text";
    engine::Image& image = Panel(std::move(name), parent, box, color, ButtonRadius);
    image.lipHeight = LipHeight;
    image.shadowOffset = ShadowOffset;
    engine::GameObject& object = image.gameObject();
    auto& button = object.addComponent<engine::Button>();
    if (!label.empty()) Label(textName, object.transform(), Box::Fill(), label, size);
    return button;
}

engine::Button& Button(std::string name, engine::Transform& parent, const Box& box, TextKey key,
                       glm::vec4 color, int size) {
    const std::string textName = name + " Text";
    engine::Button& button = Button(std::move(name), parent, box, key.key, color, size);
    // An empty key produces no label child, so the lookup can come back null and nothing is
    // attached.
    if (engine::Transform* label = button.transform().find(textName)) {
        if (auto* text = label->gameObject().getComponent<engine::Text>())
            LocalizedText::Attach(*text, key.key);
    }
    return button;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        // Plain comparisons keep the result independent of the C locale, and bytes of other
        // multi-byte characters pass through unchanged.
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE map to U+00C0..U+00DE, except the division sign.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // These letters are two bytes in UTF-8 and their capitals lie 0x20 lower in the second
            // byte: é is C3 A9 and becomes C3 89, which is É. The length stays the same. ÿ (C3 BF)
            // is left alone, because its capital has a different first byte.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return out;
}

engine::GameObject& ScreenCanvas(std::string name, engine::Transform* parent, int sortingOrder) {
    engine::GameObject& object = engine::createStretchedUIObject(std::move(name), parent);
    object.addComponent<engine::CanvasScaler>();
    auto& canvas = object.addComponent<engine::Canvas>();
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(sortingOrder);
    return object;
}

}  // namespace hideaway::theme
