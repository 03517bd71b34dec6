#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class RectTransform;

// A running mix of the values a layout reads; layouts compare digests instead of keeping copies of their
// inputs. A word at a time: it runs for every layout every frame.
struct LayoutDigest {
    uint64_t value = 0x9e3779b97f4a7c15ull;

    void add(uint64_t bits) {
        value ^= bits + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
        value *= 0xff51afd7ed558ccdull;
    }
    void add(float v);
    void add(bool v) { add(uint64_t(v ? 1 : 2)); }
    void add(const void* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    // Anchors, pivot and size delta: what sizes an element inside a parent whose own size is digested
    // separately. Not the position.
    void add(const RectTransform& rect);
    // The same with the element's own size, which depends on its parents.
    void addWithSize(const RectTransform& rect);
    // Never 0, which stands for "rebuild".
    uint64_t result() const { return value | 1u; }
};

// A component that sizes its own rectangle (a fitter) or places its children (a layout group). The rebuilder
// keeps the enabled ones and lays them out again when what they read has changed.
class LayoutController : public Component {
public:
    // A digest of everything the layout reads: its own settings and rectangle, its children's sizes, anchors
    // and flags. Positions are left out, so a tween that slides a child is not undone.
    virtual uint64_t layoutInputHash() const = 0;
    // Runs the layout once: a fitter resizes its own rectangle, a group places its children.
    virtual void applyLayout() = 0;
    // Fitters run before the group on the same object: the group places its children in the fitted rectangle.
    virtual int layoutOrder() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend class LayoutRebuilder;
    uint64_t lastHash_ = 0;  // 0: never laid out or marked
};

// Brings layout groups and fitters up to date once a frame, after the late updates and before drawing. Only
// layouts whose inputs changed are rebuilt, from the outermost group that places them, so a steady frame
// costs one digest per layout and allocates nothing.
class LayoutRebuilder : public SceneModule {
public:
    static LayoutRebuilder& current();

    // Lays out `root` and everything beneath it now, for code that reads positions in the same frame.
    static void forceRebuildLayoutImmediate(RectTransform& root);
    // The layouts on `rect` and on its parent are rebuilt before the next drawing even if nothing they read
    // changed.
    static void markLayoutForRebuild(RectTransform& rect);

    // The once-a-frame pass; tests may call it directly.
    void rebuildChanged();
    void lateAdvance(float) override { rebuildChanged(); }

    void add(LayoutController& controller);
    void remove(LayoutController& controller);

private:
    static RectTransform* layoutRootOf(RectTransform& rect);
    static void applyTo(RectTransform& rect);
    void rebuild(RectTransform& root, bool wholeSubtree);
    void refreshHashes(RectTransform& rect, bool wholeSubtree);

    std::vector<Ref<LayoutController>> controllers_;
    std::vector<RectTransform*> roots_;
    bool warnedUnsettled_ = false;
};

}  // namespace engine
