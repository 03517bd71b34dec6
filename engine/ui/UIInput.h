#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class RectTransform;

// Pointer input of every UI tree. One instance lives in the persistent scene for the whole run, so the screen
// size and the pointers' states survive scene loads. The platform (or a test) queues pointer events in screen
// pixels; they are raycast against the shown canvases and dispatched in the frame's input phase.
class UIInput : public SceneModule {
public:
    static constexpr glm::vec2 DefaultScreenSize{1080.0f, 1920.0f};

    UIInput();
    ~UIInput() override;

    static UIInput& current();
    // The current screen size, or the default when no engine runs.
    static glm::vec2 currentScreenSize();

    const glm::vec2& screenSize() const { return screenSize_; }
    // Sizes that are not positive and finite are refused with a warning.
    void setScreenSize(const glm::vec2& pixels);
    float dragThreshold = 10.0f;  // pixels

    void pointerDown(const glm::vec2& position, int pointerId = 0);
    void pointerMove(const glm::vec2& position, int pointerId = 0);
    void pointerUp(const glm::vec2& position, int pointerId = 0);
    void clickAt(const glm::vec2& position, int pointerId = 0);
    bool hasQueuedEvents() const { return !queue_.empty(); }
    bool isPressed(int pointerId = 0) const;

    // Dispatches the queued events; the frame loop calls it, tests may too.
    void processInput() override;

    // The topmost graphic that takes the pointer at a screen point, or null.
    Graphic* raycast(const glm::vec2& position);
    // Every graphic that takes the pointer there, topmost first.
    void raycastAll(const glm::vec2& position, std::vector<Graphic*>& hits);

    // A shown UI element by object name, from any scene, or null.
    static RectTransform* find(std::string_view name);
    // The same among the objects of one name (Engine::keptObjectsNamed).
    static RectTransform* findAmong(const std::vector<GameObject*>& named);
    // Queues a press and a release at the centre of the named element. The click still goes through the
    // raycast, so a covered, hidden or disabled element does not get it. False, with a warning, when there is
    // no such shown element.
    bool click(std::string_view name);
    // Queues a press at `from`, `steps` moves evenly along the way (at least one, at most 1000) and a release
    // at `to`, all for the next input phase.
    void dragAt(const glm::vec2& from, const glm::vec2& to, int steps = 8, int pointerId = 0);
    // The same from the centre of the named element, moved by `offset` pixels. False, with a warning, when
    // there is no such shown element.
    bool drag(std::string_view name, const glm::vec2& offset, int steps = 8);

    // Kept by the canvases and graphics themselves: canvases from their creation to their end, graphics while
    // enabled. Lookups by object keep the tree walks free of dynamic casts.
    void addCanvas(Canvas& canvas);
    void canvasEnabled(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addGraphic(Graphic& graphic);
    void removeGraphic(Graphic& graphic);
    Canvas* canvasOn(const GameObject& object) const;
    // The enabled graphics beneath a canvas in drawing order; see Canvas::collectGraphics.
    void collectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) const;

private:
    enum class Kind : uint8_t { Down, Move, Up };
    struct QueuedEvent {
        Kind kind;
        glm::vec2 position;
        int pointerId;
    };
    struct HandlerRef {
        Ref<Component> component;
        PointerHandler* handler = nullptr;
        PointerHandler* get() const { return component ? handler : nullptr; }
    };
    struct PointerState {
        int pointerId = 0;
        bool pressed = false;
        bool eligibleForClick = false;
        PointerEventData data;
        HandlerRef up, click, drag, hover;
    };
    enum HandlerKind { DownKind, UpKind, ClickKind, DragKind, HoverKind, HandlerKinds };
    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t sequence = 0;
    };

    PointerState& stateOf(int pointerId);
    void down(PointerState& state, const glm::vec2& position);
    void move(PointerState& state, const glm::vec2& position);
    void up(PointerState& state, const glm::vec2& position);
    void hoverOver(PointerState& state, const HandlerRef& handler);
    void beginDrag(PointerState& state);
    static HandlerRef findHandler(const Graphic* hit, uint32_t kind);
    // The first handler of each kind from the hit element up, in one walk.
    static void findHandlers(const Graphic* hit, HandlerRef (&handlers)[HandlerKinds]);
    void collectDrawList();
    void collectFrom(const GameObject& object, const Canvas& owner, std::vector<Graphic*>& out) const;

    glm::vec2 screenSize_ = DefaultScreenSize;
    std::vector<QueuedEvent> queue_, processing_;
    std::vector<PointerState> pointers_;
    std::vector<CanvasEntry> canvases_;
    std::unordered_map<const GameObject*, Canvas*> canvasByObject_;
    std::unordered_multimap<const GameObject*, Graphic*> graphics_;
    std::vector<CanvasEntry> roots_;
    std::vector<Graphic*> drawList_;
    uint64_t canvasSequence_ = 0;
};

}  // namespace engine
