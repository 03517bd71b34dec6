/*
 * Answers questions about a canvas by walking up the transform parents: which canvas is the root,
 * whether one above hides it, and which order and scale it draws with. Of these answers just the
 * root's scaler is kept. UIInput learns of a canvas in awake, of its enabling in onEnable and of
 * its end in onDestroy.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine {

namespace {

const Canvas* parentCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform().parent();
    return parent ? parent->gameObject().getComponentInParent<Canvas>(true) : nullptr;
}

}  // namespace

bool shownByCanvases(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const Canvas* canvas = t->gameObject().getComponent<Canvas>();
        // Looks at the enabled flag alone, so an inactive object does not make this false.
        if (canvas && !canvas->enabled()) return false;
    }
    return true;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas(*this) == nullptr;
}

bool Canvas::shownThroughParents() const {
    for (const Canvas* c = parentCanvas(*this); c; c = parentCanvas(*c)) {
        if (!c->isActiveAndEnabled()) return false;
    }
    return true;
}

// A canvas found above another one, even before it wakes, changes the root of that tree.
Canvas::Canvas() {
    RectTransform::layoutEnvironmentChanged();
}

Canvas::~Canvas() {
    RectTransform::layoutEnvironmentChanged();
}

const Canvas& Canvas::rootCanvasOfTree() const {
    const Canvas* root = this;
    while (const Canvas* parent = parentCanvas(*root)) root = parent;
    return *root;
}

const CanvasScaler* Canvas::rootScaler() const {
    const Canvas& root = rootCanvasOfTree();
    // Kept on the root, so nested canvases share one lookup; it repeats while none is found.
    if (!root.scaler_) root.scaler_ = root.getComponent<CanvasScaler>();
    return root.scaler_.get();
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = rootScaler();
    return scaler && scaler->enabled() ? scaler->scaleFactor(UIInput::currentScreenSize()) : 1.0f;
}

// Climbs to the nearest canvas that overrides the sorting, else the root: with root order 2 and
// nested order 5, the result is 2 without the override and 5 with it.
int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->isRootCanvas() && !c->overrideSorting_) c = parentCanvas(*c);
    return c->sortingOrder_;
}

void Canvas::collectGraphics(std::vector<Graphic*>& out) const {
    UIInput::current().collectGraphics(*this, out);
}

void Canvas::awake() {
    UIInput::current().addCanvas(*this);
}

void Canvas::onEnable() {
    UIInput::current().canvasEnabled(*this);
}

void Canvas::onDestroy() {
    // At teardown the engine or the module may already be gone, so both are checked.
    if (Engine* engine = Engine::tryGet()) {
        if (auto* input = engine->persistentScene().findModule<UIInput>()) input->removeCanvas(*this);
    }
}

}  // namespace engine
