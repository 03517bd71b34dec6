/*
 * Works out where a UI element lies on the screen. Each level turns its parent's frame (pivot in
 * pixels, scale, size in canvas units) into its own, starting from the outermost rectangle, which
 * takes its frame from the screen. The queries go through frameBelow, which brings the kept frames
 * up to date from the top down; a child compares its parent's stamp to learn whether it must be
 * laid out again. A change to an element's layout values clears its frameKept_, and the next query
 * does the work.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIInput.h"

namespace engine {

// A null result is trusted only when there is no parent at all. Under a parent that had no
// rectangle the lookup runs again on every call, so a RectTransform added there later is found.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (parentCached_ && parent == cachedParent_ && (!parent || cachedParentRect_))
        return cachedParentRect_.get();
    return lookUpParentRect(parent);
}

RectTransform* RectTransform::lookUpParentRect(const Transform* parent) const {
    cachedParent_ = parent;
    cachedParentRect_ = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
    parentCached_ = true;
    return cachedParentRect_.get();
}

// The walk goes on past the first canvas it meets, so the last one found, the outermost, wins. The
// element's own object counts too.
Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
    }
    return root;
}

RectTransform::Frame RectTransform::rootFrame(const RectTransform& top) {
    const glm::vec2 screen = UIInput::currentScreenSize();
    // On a canvas the element fills the screen: its anchors, size delta and local scale are not
    // read. With a 1920 x 1080 screen, a factor of 2 and a centred pivot the size is 960 x 540
    // units and the origin is pixel (960, 540).
    if (const Canvas* canvas = UIInput::current().canvasOn(top.gameObject())) {
        const float factor = canvas->scaleFactor();
        return Frame{top.pivot_ * screen, glm::vec2(factor), screen / factor, top.pivot_};
    }
    // A loose element is laid out on the bare screen.
    return top.childFrame(Frame{screen * 0.5f, glm::vec2(1.0f), screen, glm::vec2(0.5f)});
}

glm::vec2 RectTransform::anchorReference(const Frame& parent) const {
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 low = parentMin + anchorMin_ * parent.size;
    const glm::vec2 high = parentMin + anchorMax_ * parent.size;
    return low + (high - low) * pivot_;
}

RectTransform::Frame RectTransform::childFrame(const Frame& parent) const {
    // The size delta is added to the span of the anchors: 0 to 1 over a parent 200 wide with a
    // delta of -20 gives 180.
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
    const glm::vec2 pivotInParent = anchorReference(parent) + anchoredPosition_;
    const glm::vec3& scale = transform().localScale();
    // The origin uses the parent's scale alone. The element's own scale goes only into the scale
    // handed on, which is what makes it grow about its pivot instead of moving.
    return Frame{parent.origin + pivotInParent * parent.scale,
                 parent.scale * glm::vec2(scale.x, scale.y) * feedbackScale_, size, pivot_};
}

// A setter or a copy leaves frameKept_ cleared, which forces a fresh stamp here even if the
// numbers come out equal. Stamps start at 1, so the initial keptParentStamp_ of 0 matches no
// parent that has been laid out.
void RectTransform::keepFrame(const Frame& f) const {
    // Bit for bit the same frame keeps the stamp: the children's kept frames stay good.
    if (!frameKept_.value || stamp_ == 0 || std::memcmp(&f, &kept_, sizeof(Frame)) != 0)
        stamp_ = ++nextStamp_;
    kept_ = f;
    keptChanges_ = transform().changeCount();
    frameKept_.value = true;
}

void RectTransform::refreshTopFrame() const {
    const uint64_t environment = environment_;
    const uint64_t reparents = Engine::get().reparentCount();
    // The canvas and its root stay the same objects while the environment and the hierarchy do, unless one
    // ends unseen; the scaler may also be switched.
    if (frameKept_.value && !keptParent_ && keptEnvironment_ == environment && keptReparents_ == reparents &&
        keptChanges_ == transform().changeCount() && keptHasRoot_ == (keptRoot_.get() != nullptr)) {
        // A scaler that has ended reads as null while keptHasScaler_ is still true, and that
        // mismatch leads to a new layout.
        const CanvasScaler* scaler = keptScaler_.get();
        if (keptHasScaler_ == (scaler != nullptr) && (!scaler || scaler->enabled() == keptScalerEnabled_))
            return;
    }
    layOutTop(environment, reparents);
}

void RectTransform::layOutTop(uint64_t environment, uint64_t reparents) const {
    const Canvas* canvas = UIInput::current().canvasOn(gameObject());
    const Canvas* root = canvas ? &canvas->rootCanvasOfTree() : nullptr;
    const CanvasScaler* scaler = canvas ? canvas->rootScaler() : nullptr;
    keptRoot_ = Ref<const Canvas>(root);
    keptScaler_ = Ref<const CanvasScaler>(scaler);
    keptHasRoot_ = root != nullptr;
    keptHasScaler_ = scaler != nullptr;
    keptScalerEnabled_ = scaler && scaler->enabled();
    // The null parent marks the frame as laid out at the top; refreshTopFrame refuses a frame kept
    // while the element still had a parent.
    keptParent_ = nullptr;
    keptParentStamp_ = 0;
    keptEnvironment_ = environment;
    keptReparents_ = reparents;
    keepFrame(rootFrame(*this));
}

void RectTransform::refreshChildFrame(const RectTransform& parent) const {
    // Valid only once the parent's own frame is current. A change further up arrives here as a new
    // parent stamp, which is why frameBelow must refresh from the top.
    if (frameKept_.value && keptParent_ == &parent && keptParentStamp_ == parent.stamp_ &&
        keptChanges_ == transform().changeCount()) {
        return;
    }
    layOutChild(parent);
}

void RectTransform::layOutChild(const RectTransform& parent) const {
    keptParent_ = &parent;
    keptParentStamp_ = parent.stamp_;
    keepFrame(childFrame(parent.kept_));
}

// Walks up once and brings the chain's kept frames up to date from the top down, so a query costs a
// comparison per level when nothing moved and the cost grows with the depth and no more when something did.
RectTransform::Frame RectTransform::frameBelow(int skip) const {
    // The chain runs from this element at 0 to the outermost at depth - 1. `skip` picks the level
    // to return, 0 for this element and 1 for its parent, and must be less than the chain's
    // length; levels below it are not refreshed.
    constexpr int MaxDepth = 64;
    const RectTransform* chain[MaxDepth];
    int depth = 0;
    const RectTransform* r = this;
    for (; r && depth < MaxDepth; r = r->parentRect()) chain[depth++] = r;
    if (r) {
        // Deeper than any real layout: the outermost element within reach is laid out as the top, and such a
        // truncated chain is not kept.
        Frame f = rootFrame(*chain[depth - 1]);
        for (int i = depth - 2; i >= skip; --i) f = chain[i]->childFrame(f);
        return f;
    }
    chain[depth - 1]->refreshTopFrame();
    for (int i = depth - 2; i >= skip; --i) chain[i]->refreshChildFrame(*chain[i + 1]);
    return chain[skip]->kept_;
}

RectTransform::Frame RectTransform::frame() const {
    return frameBelow(0);
}

RectTransform::Frame RectTransform::parentFrame() const {
    // This check also guarantees that the chain has a second level for frameBelow(1) to return.
    if (!parentRect()) {
        const glm::vec2 screen = UIInput::currentScreenSize();
        return Frame{screen * 0.5f, glm::vec2(1.0f), screen, glm::vec2(0.5f)};
    }
    return frameBelow(1);
}

Rect RectTransform::rect() const {
    const Frame f = frame();
    const glm::vec2 min = -f.pivot * f.size;
    return Rect{min, min + f.size};
}

Rect RectTransform::screenRect() const {
    const Frame f = frame();
    // The pivot splits the scaled size: origin 500, pivot 0.25, size 100 and scale 2 give edges at
    // 450 and 650.
    const glm::vec2 a = f.origin - f.pivot * f.size * f.scale;
    const glm::vec2 b = f.origin + (1.0f - f.pivot) * f.size * f.scale;
    // A negative scale mirrors the element; the rectangle stays well formed.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RectTransform::screenPosition() const {
    return frame().origin;
}

glm::vec2 RectTransform::screenScale() const {
    return frame().scale;
}

void RectTransform::setScreenPosition(const glm::vec2& pixels) {
    if (!parentRect() && gameObject().getComponent<Canvas>())
        return;  // a root canvas always fills the screen
    const Frame parent = parentFrame();
    // A parent scaled to zero puts every position on the same pixel, so there is nothing to solve
    // for and the element stays where it is.
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;
    // Solves childFrame's origin for the anchored position. With the parent's origin at 960, a
    // scale of 2 and an anchor reference of 0, pixel 1160 gives 100.
    setAnchoredPosition((pixels - parent.origin) / parent.scale - anchorReference(parent));
}

void RectTransform::setAnchorPreset(AnchorPreset preset, bool alsoPivot) {
    struct Anchors {
        glm::vec2 min, max;
    };
    // The rows are indexed by the enum's value, so they must keep the order of AnchorPreset.
    static constexpr Anchors table[] = {
        {{0.0f, 1.0f}, {0.0f, 1.0f}}, {{0.5f, 1.0f}, {0.5f, 1.0f}}, {{1.0f, 1.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.5f}, {0.0f, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1.0f, 0.5f}, {1.0f, 0.5f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}}, {{0.5f, 0.0f}, {0.5f, 0.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 1.0f}, {1.0f, 1.0f}}, {{0.0f, 0.5f}, {1.0f, 0.5f}}, {{0.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 1.0f}}, {{0.5f, 0.0f}, {0.5f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}},
        {{0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    const auto index = static_cast<size_t>(preset);
    if (index >= std::size(table)) {
        Debug::warning(
            str("UI: unknown anchor preset ", index, " on ", gameObject().name(), "; anchors kept"));
        return;
    }
    setAnchors(table[index].min, table[index].max);
    // The midpoint of the anchors: StretchTop, (0, 1) to (1, 1), gives the pivot (0.5, 1).
    if (alsoPivot) setPivot((table[index].min + table[index].max) * 0.5f);
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    if ((axis != 0 && axis != 1) || !std::isfinite(size)) {
        Debug::warning(str("UI: size ", size, " along axis ", axis, " refused on ", gameObject().name()));
        return;
    }
    const float parentSize = parentFrame().size[axis];
    // childFrame's size formula solved for the delta: size 150 with anchors 0.25 to 0.75 in a
    // parent 200 wide gives 150 - 100 = 50.
    sizeDelta_[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
    // One axis is written directly, past change(), so the kept frame has to be dropped by hand.
    frameKept_.value = false;
}

GameObject& createUIObject(std::string name, Transform* parent) {
    GameObject& object = Engine::get().createObject(std::move(name), parent);
    object.setLayer(Layers::UI);
    object.addComponent<RectTransform>();
    return object;
}

GameObject& createStretchedUIObject(std::string name, Transform* parent) {
    GameObject& object = createUIObject(std::move(name), parent);
    auto* rect = object.getComponent<RectTransform>();
    rect->setAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // The default size delta of 100 would make the element 100 units larger than its parent on
    // both axes.
    rect->setSizeDelta(glm::vec2(0.0f));
    return object;
}

}  // namespace engine
