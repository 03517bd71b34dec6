/*
 * Shows an agent's current path as a line: awake looks up both components once, and each update
 * passes the path's corners to the line or hides it.
 */
#include "game/tools/NavigationPathDebugger.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace hideaway {

void NavigationPathDebugger::awake() {
    lineRenderer = getComponent<engine::LineRenderer>();
    agent = getComponent<engine::NavMeshAgent>();
    // A missing component only brings a warning, as update copes with either one absent.
    if (!lineRenderer || !agent) {
        const char* missing = !lineRenderer && !agent ? "a LineRenderer and a NavMeshAgent"
                              : !lineRenderer         ? "a LineRenderer"
                                                      : "a NavMeshAgent";
        engine::Debug::warning(engine::str("NavigationPathDebugger on '", gameObject().name(), "' needs ",
                                           missing, " on its object"));
    }
}

void NavigationPathDebugger::update() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    if (agent && agent->hasPath()) {
        line->setPositions(agent->path().corners);
        line->setEnabled(true);
    } else {
        // Also reached without an agent, so no outdated path stays on screen.
        line->setEnabled(false);
    }
}

}  // namespace hideaway
