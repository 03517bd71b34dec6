/*
 * Plays the roll as one routine that the caller has to run. The ring glides from point to point
 * until rollTime is used up, jumps to the chosen slot, swells and shrinks once, rests for two
 * seconds and is hidden; the analytics event comes last. References are tested again after each
 * wait, since an object may go while the routine sleeps.
 */
#include "game/common/Roulette.h"

#include <algorithm>

#include <glm/gtx/compatibility.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/services/AnalyticsEvents.h"
#include "game/tools/Waiters.h"

namespace hideaway {

engine::Routine Roulette::RollHunterSlot(int slot, std::vector<engine::Ref<engine::Transform>> positions) {
    const engine::Ref<engine::GameObject> marker = rollMarker;
    const engine::Ref<engine::GameObject> ring = circle;
    if (marker) marker->setActive(false);
    if (ring) ring->setActive(true);

    // A point that has gone stays in the list: dropping it would move every later slot onto its neighbour.
    const auto present = [](const engine::Ref<engine::Transform>& t) { return static_cast<bool>(t); };
    // none_of is also true for an empty list, so one test covers no points and no living points,
    // and count below is at least 1.
    if (std::none_of(positions.begin(), positions.end(), present)) {
        engine::Debug::error("Positions list is empty or null.");
        co_return;
    }
    const int count = static_cast<int>(positions.size());
    // An index out of range lands on the nearest end: slot 7 of 4 points becomes 3.
    slot = std::clamp(slot, 0, count - 1);
    // The time for one hop, sized so that ten laps fill rollTime: 4 points and a rollTime of 2
    // give 40 hops of 0.05 s.
    const float stepTime = rollTime / static_cast<float>(count * 10);

    float runTime = 0.0f;
    int index = 0;
    while (runTime < rollTime) {
        const int next = (index + 1) % count;
        float stepElapsed = 0.0f;
        while (stepElapsed < stepTime && runTime < rollTime) {
            const float t = stepTime > 0.0f ? std::clamp(stepElapsed / stepTime, 0.0f, 1.0f) : 1.0f;
            if (ring && positions[index] && positions[next]) {
                ring->transform().setPosition(
                    glm::mix(positions[index]->position(), positions[next]->position(), t));
            }
            co_await engine::nextFrame;
            stepElapsed += engine::Time::deltaTime();
            runTime += engine::Time::deltaTime();
        }
        // The last frame of a hop usually falls short of t = 1, so the ring is put exactly on the
        // point before the next hop begins.
        if (ring && positions[next]) ring->transform().setPosition(positions[next]->position());
        index = next;
    }
    // The run ends wherever the time ran out; this jump is what makes the result match the slot.
    if (ring && positions[slot]) ring->transform().setPosition(positions[slot]->position());

    if (ring) {
        const glm::vec3 start = ring->transform().localScale();
        const glm::vec3 large = start * arrowUpscaleCoefficient;
        // The first half grows the ring and the second brings it back: a scale of 1 with a
        // coefficient of 1.3 goes 1, 1.3, 1.
        for (int half = 0; half < 2; ++half) {
            float elapsed = 0.0f;
            while (elapsed <= arrowUpscaleTime) {
                const float t =
                    arrowUpscaleTime > 0.0f ? std::clamp(elapsed / arrowUpscaleTime, 0.0f, 1.0f) : 1.0f;
                if (ring)
                    ring->transform().setLocalScale(half == 0 ? glm::mix(start, large, t)
                                                              : glm::mix(large, start, t));
                co_await engine::nextFrame;
                elapsed += engine::Time::deltaTime();
            }
        }
        // Restores the exact scale, as the last blended value may be slightly larger and would add
        // up over several rolls.
        if (ring) ring->transform().setLocalScale(start);
    }

    co_await CashedWait::ForSeconds(2.0f);
    if (marker) marker->setActive(false);
    if (ring) ring->setActive(false);
    AnalyticsEvents::ShowHunterArrow();
}

}  // namespace hideaway
