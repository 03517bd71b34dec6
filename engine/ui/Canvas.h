#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class CanvasScaler;
class Graphic;

// The root of a UI tree; disabling it hides everything beneath. A root canvas fills the screen. A canvas
// inside another one is laid out like any element and draws with its parent's order unless it overrides the
// sorting.
class Canvas : public Component {
public:
    // Canvases with a higher order draw later, on top.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    bool isRootCanvas() const;
    // Canvas units to pixels: the scaler's factor on a root canvas, the root's for a nested one.
    float scaleFactor() const;
    // The outermost canvas of this one's tree (itself for a root canvas), and the scaler on it, or null.
    const Canvas& rootCanvasOfTree() const;
    const CanvasScaler* rootScaler() const;
    // The order this canvas draws with.
    int effectiveSortingOrder() const;

    // A nested canvas that overrides the sorting draws as a tree of its own.
    bool sortsOnItsOwn() const { return !isRootCanvas() && overrideSorting_; }
    // Every canvas above this one is enabled and active.
    bool shownThroughParents() const;

    // The enabled graphics beneath this canvas in drawing order (later ones on top). Inactive objects and
    // disabled nested canvases hide their subtrees; nested canvases that sort on their own are left to
    // themselves.
    void collectGraphics(std::vector<Graphic*>& out) const;

    Canvas();
    ~Canvas() override;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    mutable Ref<CanvasScaler> scaler_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

// Whether no switched-off canvas, on the object or above it, hides it: a hidden screen's canvas is off while
// its objects stay active (a hidden screen keeps running).
bool shownByCanvases(const GameObject& object);

}  // namespace engine
