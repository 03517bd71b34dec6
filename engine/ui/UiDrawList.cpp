/*
 * Builds one frame's list of UI items by walking the shown canvases in sorting order and turning
 * each graphic into at most one item. addGraphic takes the graphic's colour and unrotated screen
 * rectangle, place folds in the turns and masks from the graphic up to its root, and a describe
 * method fills in the fields of its kind. Graphics that would leave nothing on screen, such as
 * transparent or fully masked ones, are dropped on the way. Items hold views and pointers into
 * live UI elements, so a list must be collected afresh each frame.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"

namespace engine {

// Rotates about the screen origin, not the element's pivot; translation already holds the shift
// that makes up for this, as addTurn builds it.
glm::vec2 UiDrawItem::toScreen(const glm::vec2& p) const {
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y) + translation;
}

namespace {

bool finite(const Rect& r) {
    return std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.max.x) &&
           std::isfinite(r.max.y);
}

// Turns the item by every rotated element above the graphic, each about its own pivot, composed from the
// innermost out.
void addTurn(const Transform& t, const GameObject& object, UiDrawItem& item) {
    const glm::quat& q = t.localRotation();
    // An unrotated element leaves the item alone, which saves the trigonometry and the component
    // lookup for the common case.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return;
    // The turn is read from where the rotation sends the x axis on the screen plane, so a tilt
    // about x alone gives 0 and is ignored below.
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    const float turn = std::atan2(x.y, x.x);
    const auto* rect = object.getComponent<RectTransform>();
    if (!rect || !std::isfinite(turn) || turn == 0.0f) return;
    const glm::vec2 pivot = rect->screenPosition();
    const float c = std::cos(turn), s = std::sin(turn);
    // Only the translation goes round the pivot; the angles simply add up. With pivot (100, 50), a
    // quarter turn and no earlier translation, d is (-100, -50), which turns to (50, -100) and
    // gives (150, -50). toScreen then maps the pivot to (-50, 100) + (150, -50), back onto itself.
    const glm::vec2 d = item.translation - pivot;
    item.translation = glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y) + pivot;
    item.angle += turn;
}

// Narrows the item's clip to the rect mask of this object, when it has one.
void addMask(const GameObject& object, UiDrawItem& item) {
    const auto* mask = object.getComponent<RectMask>();
    const auto* rect = mask && mask->enabled() ? object.getComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const Rect r = rect->screenRect();
    if (!item.clipped) {
        item.clip = r;
        item.clipped = true;
    } else {
        // Masks that do not overlap leave an inverted clip: x ranges 0 to 100 and 150 to 300 give
        // min 150 and max 100. hasArea then fails and addGraphic drops the item.
        item.clip.min = glm::max(item.clip.min, r.min);
        item.clip.max = glm::min(item.clip.max, r.max);
    }
}

// Starts at the graphic itself, so its own turn and mask count too. The walk must go from the
// inside out, because each addTurn rotates the result of those before it.
void place(const Graphic& graphic, UiDrawItem& item) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        addTurn(*t, object, item);
        addMask(object, item);
    }
}

// Converts a style length to pixels; negative and non-finite values become 0, so a bad setting
// switches the effect off.
float canvasUnits(float value, float scale) {
    return std::isfinite(value) ? std::max(value, 0.0f) * scale : 0.0f;
}

bool hasArea(const Rect& r) {
    return r.width() > 0.0f && r.height() > 0.0f;
}

}  // namespace

void UiDrawListCollector::collect(UiDrawList& out) {
    // Cleared before the engine check, so without an engine the caller gets an empty list and not
    // last frame's items.
    out.clear();
    if (!Engine::tryGet()) return;
    collectCanvases();
    for (Canvas* canvas : canvases_) {
        graphics_.clear();
        canvas->collectGraphics(graphics_);
        for (const Graphic* g : graphics_) addGraphic(*g, out);
    }
}

void UiDrawListCollector::collectCanvases() {
    canvases_.clear();
    for (const auto& object : Engine::get().objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        Canvas* c = object->getComponent<Canvas>();
        if (c && c->enabled() && (c->isRootCanvas() || c->sortsOnItsOwn()) && c->shownThroughParents()) {
            canvases_.push_back(c);
        }
    }
    // An insertion sort keeps equal orders in creation order without the buffer std::stable_sort takes.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // The strict comparison stops at an equal order. For orders 0, 5, 0 the last canvas moves
        // past the 5 and stays behind the first 0.
        for (; j > 0 && c->effectiveSortingOrder() < canvases_[j - 1]->effectiveSortingOrder(); --j)
            canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
}

void UiDrawListCollector::addGraphic(const Graphic& g, UiDrawList& out) {
    UiDrawItem item;
    item.color = g.visibleColor();
    if (item.color.a <= 0.0f || !g.rectTransform()) return;
    item.rect = g.rectTransform()->screenRect();
    item.name = g.gameObject().name();
    if (!finite(item.rect)) {
        // The flag is not reset here, so a collector warns once and not every frame.
        if (!badRectLogged_) {
            badRectLogged_ = true;
            Debug::warning(str("UI: ", item.name, " has a rectangle that is not a number; it is left out"));
        }
        return;
    }
    place(g, item);
    if (item.clipped && !hasArea(item.clip)) return;
    if (const auto* text = dynamic_cast<const Text*>(&g)) {
        if (!describeText(*text, item)) return;
    } else if (const auto* image = dynamic_cast<const Image*>(&g)) {
        describeImage(*image, item);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
        describeRaw(*raw, item);
    } else {
        item.kind = UiDrawKind::Rect;
    }
    // Tested again after describing, since an image's fill can shrink the rectangle to nothing.
    // Labels are exempt and stay in the list even when their rectangle is empty.
    if (item.kind != UiDrawKind::Text && !hasArea(item.rect)) return;
    if (item.kind == UiDrawKind::Raw && item.texture == 0) return;  // nothing rendered into it yet
    out.items.push_back(item);
}

void UiDrawListCollector::describeImage(const Image& image, UiDrawItem& item) {
    // The left edge stays put and the right one moves: a fill of 0.25 on a 200 pixel wide image
    // leaves 50 pixels. A non-finite fill counts as full.
    const float fill = std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    item.rect.max.x = item.rect.min.x + item.rect.width() * fill;
    const float scale = std::abs(image.rectTransform()->screenScale().y);
    item.shadow = canvasUnits(image.shadowOffset, scale);
    if (!image.icon.empty()) {
        item.kind = UiDrawKind::Icon;
        item.icon = image.icon;
        return;
    }
    item.kind = UiDrawKind::Panel;
    item.cornerRadius = canvasUnits(image.cornerRadius, scale);
    item.outlineColor = image.outlineColor;
    item.outlineWidth = image.outlineColor.a > 0.0f ? canvasUnits(image.outlineWidth, scale) : 0.0f;
    // The lip takes at most half the height: 30 units at scale 2 make 60 pixels, cut to 40 on a
    // panel 80 pixels high.
    item.lipHeight = std::min(canvasUnits(image.lipHeight, scale), item.rect.height() * 0.5f);
}

void UiDrawListCollector::describeRaw(const RawImage& raw, UiDrawItem& item) {
    item.kind = UiDrawKind::Raw;
    item.texture = raw.texture;
    item.uvRect = raw.uvRect;
}

// A label is rasterised at the canvas's scale and stretched by the element's own scale, so that pop-in
// animations do not make new pictures every frame.
bool UiDrawListCollector::describeText(const engine::Text& label, UiDrawItem& item) {
    if (label.text().empty()) return false;
    const RectTransform* rect = label.rectTransform();
    const Canvas* root = rect->rootCanvas();
    const RectTransform* rootRect = root ? root->gameObject().getComponent<RectTransform>() : nullptr;
    const float canvasScale = rootRect ? std::abs(rootRect->screenScale().y) : 1.0f;
    const float elementScale = std::abs(rect->screenScale().y);
    // Written as negated comparisons so that NaN fails as well as zero; the stretch below divides
    // by canvasScale.
    if (!(canvasScale > 0.0f) || !(elementScale > 0.0f) || !std::isfinite(elementScale)) return false;
    item.kind = UiDrawKind::Text;
    item.label = &label;
    item.text = label.text();
    item.bold = label.bold;
    item.alignment = label.alignment;
    item.outlineColor = label.outlineColor;
    // With canvas scale 0.5 and element scale 0.75, a font size of 40 is rasterised at 20 pixels
    // and stretched by 1.5.
    item.stretch = elementScale / canvasScale;
    item.pixels =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(label.fontSize) * canvasScale)), 4, 400);
    const float rimUnits = std::isfinite(label.outlineWidth) ? std::max(label.outlineWidth, 0.0f) : 0.0f;
    // A visible outline keeps at least one pixel, even where its scaled width rounds to 0.
    item.rim = label.outlineColor.a > 0.0f && rimUnits > 0.0f
                   ? std::clamp(static_cast<int>(std::lround(rimUnits * canvasScale)), 1, 24)
                   : 0;
    // Sentences wrap inside the rectangle; a single word is never broken in two.
    const bool sentence = item.text.find_first_of(" \n") != std::string_view::npos;
    // Wrapping happens before stretching, so the width is divided by the stretch: 300 screen
    // pixels at 1.5 wrap at 200. The floor of 1 matters because 0 means one line.
    item.wrap = sentence ? static_cast<int>(std::max(item.rect.width() / item.stretch, 1.0f)) : 0;
    item.shadow = canvasUnits(label.shadowOffset, elementScale);
    return true;
}

}  // namespace engine
