/*
 * Finds layouts whose inputs changed and lays out their trees again. Controllers register on
 * enabling and leave on disabling; each keeps a hash of the inputs it last worked from, with 0
 * meaning it must run. rebuildChanged compares the hashes, climbs from a changed controller
 * through the groups placing it, rebuilds from the top one downwards and stores new hashes,
 * repeating until nothing differs or the rounds run out. The hashes are taken after the rebuild
 * because layouts write to rectangles that are themselves inputs.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <bit>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Layouts feed each other (a fitter grows, its parent group places it again); a handful of rounds settles any
// sane tree, and a tree that keeps changing is left as it is rather than hanging the frame.
constexpr int MaxRounds = 4;

// Null makes the rectangle a layout root: it has no parent rectangle, no running group sits there,
// or its enabled LayoutElement ignores layout.
LayoutGroup* placingGroupOf(const RectTransform& rect) {
    const RectTransform* parent = rect.parentRect();
    if (!parent) return nullptr;
    auto* group = parent->gameObject().getComponent<LayoutGroup>();
    if (!group || !group->isActiveAndEnabled()) return nullptr;
    if (const auto* element = rect.gameObject().getComponent<LayoutElement>();
        element && element->enabled() && element->ignoreLayout) {
        return nullptr;
    }
    return group;
}

}  // namespace

void LayoutDigest::add(float v) {
    // Hashing the bits lets a NaN match itself from one frame to the next, where comparing values
    // would report a change each time.
    add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v)));
}

void LayoutDigest::addWithSize(const RectTransform& rect) {
    // The computed size goes in as well, because a stretched rectangle follows its parent while
    // its own fields stay the same.
    const glm::vec2 size = rect.rect().size();
    add(size.x);
    add(size.y);
    add(rect);
}

void LayoutDigest::add(const RectTransform& rect) {
    // The anchored position is left out, so merely moving an element does not cause a layout.
    for (const glm::vec2& v : {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.sizeDelta()}) {
        add(v.x);
        add(v.y);
    }
}

void LayoutController::onEnable() {
    LayoutRebuilder::current().add(*this);
}

void LayoutController::onDisable() {
    if (Engine* engine = Engine::tryGet()) {
        if (auto* rebuilder = engine->persistentScene().findModule<LayoutRebuilder>())
            rebuilder->remove(*this);
    }
}

LayoutRebuilder& LayoutRebuilder::current() {
    return Engine::get().persistentScene().module<LayoutRebuilder>();
}

void LayoutRebuilder::add(LayoutController& controller) {
    // Comes before the duplicate check, so adding a listed controller again still forces a layout.
    controller.lastHash_ = 0;
    for (const Ref<LayoutController>& c : controllers_) {
        if (c.get() == &controller) return;
    }
    controllers_.emplace_back(&controller);
}

void LayoutRebuilder::remove(LayoutController& controller) {
    std::erase_if(controllers_,
                  [&controller](const Ref<LayoutController>& c) { return !c || c.get() == &controller; });
}

RectTransform* LayoutRebuilder::layoutRootOf(RectTransform& rect) {
    RectTransform* root = &rect;
    while (placingGroupOf(*root)) root = root->parentRect();
    return root;
}

void LayoutRebuilder::applyTo(RectTransform& rect) {
    // At most a fitter and a group share an object; the fitter goes first.
    LayoutController* ordered[2] = {nullptr, nullptr};
    for (const auto& component : rect.gameObject().components()) {
        auto* controller = dynamic_cast<LayoutController*>(component.get());
        if (!controller || !controller->isActiveAndEnabled()) continue;
        const int slot = controller->layoutOrder() == 0 ? 0 : 1;
        if (!ordered[slot]) ordered[slot] = controller;
    }
    // The group shares out its own rectangle, so it has to run after the fitter has sized it.
    for (LayoutController* c : ordered) {
        if (c) c->applyLayout();
    }
}

void LayoutRebuilder::rebuild(RectTransform& rect, bool wholeSubtree) {
    if (!rect.gameObject().activeInHierarchy()) return;
    // Parents go before children: a nested group divides the size it has just been given.
    applyTo(rect);
    for (const Transform* child : rect.transform().children()) {
        auto* childRect = child->gameObject().getComponent<RectTransform>();
        if (!childRect || !child->gameObject().activeSelf()) continue;
        // Beneath a plain element, layouts are roots of their own and come up in the next round.
        if (wholeSubtree || placingGroupOf(*childRect)) rebuild(*childRect, wholeSubtree);
    }
}

// Has to walk the same tree as rebuild: a layout that ran but kept its old hash would count as
// changed again in the next round.
void LayoutRebuilder::refreshHashes(RectTransform& rect, bool wholeSubtree) {
    if (!rect.gameObject().activeInHierarchy()) return;
    for (const auto& component : rect.gameObject().components()) {
        auto* controller = dynamic_cast<LayoutController*>(component.get());
        if (controller && controller->isActiveAndEnabled())
            controller->lastHash_ = controller->layoutInputHash();
    }
    for (const Transform* child : rect.transform().children()) {
        auto* childRect = child->gameObject().getComponent<RectTransform>();
        if (!childRect || !child->gameObject().activeSelf()) continue;
        if (wholeSubtree || placingGroupOf(*childRect)) refreshHashes(*childRect, wholeSubtree);
    }
}

void LayoutRebuilder::rebuildChanged() {
    for (int round = 0;; ++round) {
        roots_.clear();
        for (size_t i = 0; i < controllers_.size(); ++i) {
            LayoutController* c = controllers_[i].get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (c->lastHash_ != 0 && c->layoutInputHash() == c->lastHash_) continue;
            auto* rect = c->getComponent<RectTransform>();
            if (!rect) {
                // Without a rectangle there is nothing to lay out; storing the hash keeps the
                // controller from coming up again until its settings change.
                c->lastHash_ = c->layoutInputHash();
                continue;
            }
            RectTransform* root = layoutRootOf(*rect);
            if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
        }
        if (roots_.empty()) return;
        // Rounds 0 to 3 rebuild; round 4 just checks whether the last of them settled everything.
        if (round == MaxRounds) break;
        // A root inside another root's subtree is laid out again by it; doing both is harmless.
        for (RectTransform* root : roots_) rebuild(*root, false);
        for (RectTransform* root : roots_) refreshHashes(*root, false);
    }
    if (!warnedUnsettled_) {
        warnedUnsettled_ = true;
        Debug::warning(str("UI: layouts still changing after ", MaxRounds,
                           " rounds (a fitter fighting its group?); left as they are this frame"));
    }
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& root) {
    LayoutRebuilder& rebuilder = current();
    // Goes below plain elements too, unlike rebuildChanged, so separate layouts further down are
    // done in this one call.
    rebuilder.rebuild(root, true);
    rebuilder.refreshHashes(root, true);
}

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect) {
    // Leaves the work to the next rebuildChanged. The parent is included because its group reads
    // this element's sizes.
    for (const RectTransform* r : {&rect, rect.parentRect()}) {
        if (!r) continue;
        for (const auto& component : r->gameObject().components()) {
            if (auto* controller = dynamic_cast<LayoutController*>(component.get()))
                controller->lastHash_ = 0;
        }
    }
}

}  // namespace engine
