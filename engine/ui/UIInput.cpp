/*
 * Queues pointer events and replays them in processInput(), keeping one state per pointer id. Each
 * position is resolved by a raycast through the draw list, topmost graphic first, and then by a
 * walk up the parents to the nearest component that wants that kind of event. A press fixes who
 * gets its release, click and drag; later moves only decide hovering and whether a drag begins.
 * Canvases and graphics register here, and the draw list is rebuilt from those registers for every
 * raycast. Finding, clicking and dragging by name feed the same queue.
 */
#include "engine/ui/UIInput.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Kept UI frames were laid out on another screen.
UIInput::UIInput() {
    RectTransform::layoutEnvironmentChanged();
}

UIInput::~UIInput() {
    RectTransform::layoutEnvironmentChanged();
}

UIInput& UIInput::current() {
    return Engine::get().persistentScene().module<UIInput>();
}

// Without an engine the default size is returned, so the size can be asked for at any time.
glm::vec2 UIInput::currentScreenSize() {
    Engine* engine = Engine::tryGet();
    return engine ? current().screenSize() : DefaultScreenSize;
}

void UIInput::setScreenSize(const glm::vec2& pixels) {
    if (!(std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x > 0.0f && pixels.y > 0.0f)) {
        Debug::warning(str("UI: screen size ", pixels.x, " x ", pixels.y, " refused; keeping ", screenSize_.x,
                           " x ", screenSize_.y));
        return;
    }
    // Setting the same size again leaves kept layouts valid.
    if (pixels != screenSize_) RectTransform::layoutEnvironmentChanged();
    screenSize_ = pixels;
}

// Only queued: no handler runs and isPressed() does not change until processInput().
void UIInput::pointerDown(const glm::vec2& position, int pointerId) {
    queue_.push_back({Kind::Down, position, pointerId});
}
void UIInput::pointerMove(const glm::vec2& position, int pointerId) {
    queue_.push_back({Kind::Move, position, pointerId});
}
void UIInput::pointerUp(const glm::vec2& position, int pointerId) {
    queue_.push_back({Kind::Up, position, pointerId});
}
void UIInput::clickAt(const glm::vec2& position, int pointerId) {
    pointerDown(position, pointerId);
    pointerUp(position, pointerId);
}

bool UIInput::isPressed(int pointerId) const {
    for (const PointerState& p : pointers_) {
        if (p.pointerId == pointerId) return p.pressed;
    }
    return false;
}

void UIInput::processInput() {
    if (queue_.empty()) return;
    // Handlers may queue more events; those wait for the next frame.
    std::swap(queue_, processing_);
    for (const QueuedEvent& e : processing_) {
        PointerState& state = stateOf(e.pointerId);
        switch (e.kind) {
            case Kind::Down:
                // The old press ends where the pointer was last seen, so its handlers get their
                // release before the new press starts.
                if (state.pressed) up(state, state.data.position);  // a lost release
                down(state, e.position);
                break;
            case Kind::Move:
                move(state, e.position);
                break;
            case Kind::Up:
                up(state, e.position);
                break;
        }
    }
    // Must be left empty, or the next swap would put these events back into the queue and replay
    // them.
    processing_.clear();
}

// A pointer id gets its state with its first event, even if that is a move without a press.
UIInput::PointerState& UIInput::stateOf(int pointerId) {
    for (PointerState& p : pointers_) {
        if (p.pointerId == pointerId) return p;
    }
    PointerState& created = pointers_.emplace_back();
    created.pointerId = pointerId;
    created.data.pointerId = pointerId;
    return created;
}

// The nearest object wins, starting with the hit one. Disabled handlers and those not asking for
// any bit of `kind` are passed over, so the event reaches a parent that wants it.
UIInput::HandlerRef UIInput::findHandler(const Graphic* hit, uint32_t kind) {
    if (!hit) return {};
    for (const Transform* t = &hit->transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->isActiveAndEnabled() && (handler->pointerEvents() & kind)) {
                return HandlerRef{Ref<Component>(component.get()), handler};
            }
        }
    }
    return {};
}

// One walk finds the nearest handler for each kind, and they may sit on different objects. For a
// toggle inside a scroll view, the toggle takes press, release, click and hover, and the walk goes
// on to the scroll view for the drag.
void UIInput::findHandlers(const Graphic* hit, HandlerRef (&handlers)[HandlerKinds]) {
    // The order has to match the indexes, such as UpKind and DragKind, by which down() reads the
    // result.
    constexpr uint32_t kinds[HandlerKinds] = {PointerDown, PointerUp, PointerClick, PointerDrag,
                                              PointerEnter | PointerExit};
    for (HandlerRef& h : handlers) h = {};
    if (!hit) return;
    int found = 0;
    for (const Transform* t = &hit->transform(); t && found < HandlerKinds; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (!handler || !component->isActiveAndEnabled()) continue;
            const uint32_t wanted = handler->pointerEvents();
            for (int k = 0; k < HandlerKinds; ++k) {
                // A slot already filled belongs to something closer to the hit graphic and is
                // kept.
                if (!handlers[k].handler && (wanted & kinds[k])) {
                    handlers[k] = HandlerRef{Ref<Component>(component.get()), handler};
                    ++found;
                }
            }
        }
    }
}

void UIInput::hoverOver(PointerState& state, const HandlerRef& handler) {
    if (state.hover.get() == handler.get()) return;
    const HandlerRef left = state.hover;
    // Stored before the callbacks, which may move the hover themselves; the enter is sent only if
    // this handler is still the hovered one after the exit.
    state.hover = handler;
    if (PointerHandler* h = left.get()) h->onPointerExit(state.data);
    if (PointerHandler* h = handler.get(); h && state.hover.get() == h) h->onPointerEnter(state.data);
}

void UIInput::down(PointerState& state, const glm::vec2& position) {
    state.pressed = true;
    state.eligibleForClick = true;
    state.data.position = position;
    state.data.pressPosition = position;
    state.data.delta = glm::vec2(0.0f);
    state.data.dragging = false;
    HandlerRef handlers[HandlerKinds];
    findHandlers(raycast(position), handlers);
    // Held until the release, so these handlers get their events even when the pointer has left
    // them.
    state.up = handlers[UpKind];
    state.click = handlers[ClickKind];
    state.drag = handlers[DragKind];
    hoverOver(state, handlers[HoverKind]);
    // Comes before the press callback; a scroll view uses it to stop its motion as soon as it is
    // touched, before any drag begins.
    if (PointerHandler* h = state.drag.get()) h->onInitializePotentialDrag(state.data);
    if (PointerHandler* h = handlers[DownKind].get()) h->onPointerDown(state.data);
}

void UIInput::beginDrag(PointerState& state) {
    state.data.dragging = true;
    // A press that became a drag never clicks, even if it returns to where it started.
    state.eligibleForClick = false;
    // The drag takes the press over: whoever was pressed lets go now, and hovering stops until the release.
    if (state.up.get() && state.up.get() != state.drag.get()) {
        const HandlerRef released = state.up;
        state.up = {};
        released.get()->onPointerUp(state.data);
    }
    hoverOver(state, {});
    if (PointerHandler* h = state.drag.get()) h->onBeginDrag(state.data);
}

void UIInput::move(PointerState& state, const glm::vec2& position) {
    // Taken before the position is overwritten.
    state.data.delta = position - state.data.position;
    state.data.position = position;
    // During a drag the hover stays empty, as beginDrag() left it, and the raycast is saved.
    if (!(state.pressed && state.data.dragging)) {
        hoverOver(state, findHandler(raycast(position), PointerEnter | PointerExit));
    }
    if (!state.pressed || !state.drag.get()) return;
    // Measured from the press, not from the last move, so slow movement adds up: with a threshold
    // of 10, steps of 4 pixels begin the drag on the third, at 12.
    if (!state.data.dragging && glm::length(position - state.data.pressPosition) >= dragThreshold) {
        beginDrag(state);
    }
    // The move that begins a drag also delivers its first onDrag, with the delta of that move
    // alone. The handler is fetched again because onBeginDrag may have changed things.
    if (PointerHandler* h = state.drag.get(); h && state.data.dragging) h->onDrag(state.data);
}

void UIInput::up(PointerState& state, const glm::vec2& position) {
    if (!state.pressed) return;
    // A release somewhere new counts as a move first, so a drag gets its last position, and a long
    // enough jump becomes a drag instead of a click.
    if (position != state.data.position) move(state, position);
    state.data.delta = glm::vec2(0.0f);
    state.pressed = false;
    // Handlers work from copies while the state is already reset. The copied data still has the
    // dragging flag, which decides below whether the drag has to be ended.
    const PointerEventData data = state.data;
    const HandlerRef upHandler = state.up;
    const HandlerRef clickHandler = state.click;
    const HandlerRef dragHandler = state.drag;
    const bool clickable = state.eligibleForClick;
    state.up = state.click = state.drag = {};
    state.data.dragging = false;
    if (PointerHandler* h = upHandler.get()) h->onPointerUp(data);
    if (clickable && clickHandler.get()) {
        // A click needs the release over the same handler as the press. The raycast runs after
        // onPointerUp, so an element hidden by that callback is not clicked.
        const HandlerRef underPointer = findHandler(raycast(position), PointerClick);
        if (underPointer.get() == clickHandler.get()) clickHandler.get()->onPointerClick(data);
    }
    if (PointerHandler* h = dragHandler.get(); h && data.dragging) h->onEndDrag(data);
    // A lifted finger is over nothing any more.
    hoverOver(state, {});
}

void UIInput::collectDrawList() {
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
    roots_.clear();
    for (const CanvasEntry& e : canvases_) {
        const Canvas& c = *e.canvas;
        if (!c.isActiveAndEnabled()) continue;
        // Nested canvases that do not sort on their own are left out here; collectFrom() reaches
        // them through their parent canvas.
        if (c.isRootCanvas() || (c.sortsOnItsOwn() && c.shownThroughParents())) roots_.push_back(e);
    }
    // Sequences are unique, so a plain sort is stable enough and needs no buffer.
    std::sort(roots_.begin(), roots_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        const int oa = a.canvas->effectiveSortingOrder();
        const int ob = b.canvas->effectiveSortingOrder();
        // Ascending, so the last one is on top. Of two canvases with equal order, the one added or
        // enabled later covers the other.
        return oa != ob ? oa < ob : a.sequence < b.sequence;
    });
    drawList_.clear();
    // Canvases are appended whole, so graphics of different roots never interleave.
    for (const CanvasEntry& e : roots_) collectGraphics(*e.canvas, drawList_);
}

// Adds an object's own graphics before those of its children, so children lie on top of their
// parents and later siblings on top of earlier ones.
void UIInput::collectFrom(const GameObject& object, const Canvas& owner, std::vector<Graphic*>& out) const {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* nested = canvasOn(object); nested && nested != &owner) {
        // A disabled nested canvas hides its whole subtree. One that sorts on its own is a root in
        // collectDrawList(), and going into it here would list its graphics twice.
        if (!nested->enabled() || nested->sortsOnItsOwn()) return;
    }
    const auto [first, last] = graphics_.equal_range(&object);
    for (auto it = first; it != last; ++it) {
        if (it->second->isActiveAndEnabled()) out.push_back(it->second);
    }
    for (const Transform* child : object.transform().children()) collectFrom(child->gameObject(), owner, out);
}

void UIInput::collectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const {
    collectFrom(canvas.gameObject(), canvas, out);
}

Graphic* UIInput::raycast(const glm::vec2& position) {
    collectDrawList();
    // Walked backwards, because the graphic drawn last is the one on top.
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        if ((*it)->hitTest(position)) return *it;
    }
    return nullptr;
}

void UIInput::raycastAll(const glm::vec2& position, std::vector<Graphic*>& hits) {
    hits.clear();
    collectDrawList();
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        if ((*it)->hitTest(position)) hits.push_back(*it);
    }
}

RectTransform* UIInput::find(std::string_view name) {
    Engine* engine = Engine::tryGet();
    if (!engine) return nullptr;
    return findAmong(engine->objectsNamed(name));
}

// Several objects may share a name; the first in the given order that is alive, active and shown
// by its canvases is taken.
RectTransform* UIInput::findAmong(const std::vector<GameObject*>& named) {
    for (GameObject* object : named) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        auto* rect = object->getComponent<RectTransform>();
        if (rect && shownByCanvases(*object)) return rect;
    }
    return nullptr;
}

bool UIInput::click(std::string_view name) {
    const RectTransform* element = find(name);
    if (!element) {
        Debug::warning(str("UI: no shown element named \"", name, "\" to click"));
        return false;
    }
    // Aims at the element's centre through the normal queue. True means that it was found, not
    // that it got the click: whatever covers that point takes the press.
    clickAt(element->screenRect().center());
    return true;
}

void UIInput::dragAt(const glm::vec2& from, const glm::vec2& to, int steps, int pointerId) {
    constexpr int MaxSteps = 1000;
    if (steps > MaxSteps) {
        Debug::warning(str("UI: a drag of ", steps, " steps is cut to ", MaxSteps));
        steps = MaxSteps;
    }
    steps = std::max(steps, 1);
    pointerDown(from, pointerId);
    for (int i = 1; i <= steps; ++i) {
        // Evenly spaced and ending on the target: 0 to 100 in 4 steps moves to 25, 50, 75 and 100.
        // All of it is queued at once and so handled by one processInput().
        pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointerId);
    }
    pointerUp(to, pointerId);
}

bool UIInput::drag(std::string_view name, const glm::vec2& offset, int steps) {
    const RectTransform* element = find(name);
    if (!element) {
        Debug::warning(str("UI: no shown element named \"", name, "\" to drag"));
        return false;
    }
    const glm::vec2 from = element->screenRect().center();
    dragAt(from, from + offset, steps);
    return true;
}

void UIInput::addCanvas(Canvas& canvas) {
    canvasByObject_[&canvas.gameObject()] = &canvas;
    RectTransform::layoutEnvironmentChanged();
    for (const CanvasEntry& e : canvases_) {
        // Adding a canvas again keeps its place among its equals.
        if (e.canvas.get() == &canvas) return;
    }
    canvases_.push_back({Ref<Canvas>(&canvas), ++canvasSequence_});
}

void UIInput::canvasEnabled(Canvas& canvas) {
    // Shown again means on top of its equals again.
    for (CanvasEntry& e : canvases_) {
        if (e.canvas.get() == &canvas) e.sequence = ++canvasSequence_;
    }
}

void UIInput::removeCanvas(Canvas& canvas) {
    RectTransform::layoutEnvironmentChanged();
    std::erase_if(canvases_,
                  [&canvas](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == &canvas; });
    if (auto it = canvasByObject_.find(&canvas.gameObject());
        it != canvasByObject_.end() && it->second == &canvas) {
        canvasByObject_.erase(it);
    }
}

Canvas* UIInput::canvasOn(const GameObject& object) const {
    auto it = canvasByObject_.find(&object);
    return it != canvasByObject_.end() ? it->second : nullptr;
}

void UIInput::addGraphic(Graphic& graphic) {
    const auto [first, last] = graphics_.equal_range(&graphic.gameObject());
    for (auto it = first; it != last; ++it) {
        // A second entry would put the graphic into the draw list twice.
        if (it->second == &graphic) return;
    }
    graphics_.emplace(&graphic.gameObject(), &graphic);
}

// The map holds plain pointers that collectFrom() follows, so a graphic has to be removed before
// it is gone, while it still names the object it was added under.
void UIInput::removeGraphic(Graphic& graphic) {
    const auto [first, last] = graphics_.equal_range(&graphic.gameObject());
    for (auto it = first; it != last; ++it) {
        if (it->second == &graphic) {
            graphics_.erase(it);
            return;
        }
    }
}

}  // namespace engine
