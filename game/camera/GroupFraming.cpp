/*
 * Places a camera so that a group of points fits its view. FrameGroup solves the distance for one
 * pitch, and FrameGroupWithin calls it with steeper and steeper pitches until the camera stands
 * close enough. Points that are not finite are skipped.
 */
#include "game/camera/GroupFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace hideaway {

namespace {

glm::vec3 FloorHeading(const glm::vec3& heading) {
    const glm::vec3 flat(heading.x, 0.0f, heading.z);
    const float length = glm::length(flat);
    // A heading straight up or down has no floor direction, so +z stands in.
    return length > 1e-5f && std::isfinite(length) ? flat / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

GroupView FrameGroup(std::span<const glm::vec3> points, const glm::vec3& heading, float pitch,
                     const GroupFramingSettings& settings) {
    GroupView view;
    // Short of 90 degrees, forward keeps a floor part and never runs along world up.
    view.pitch = std::isfinite(pitch) ? std::clamp(pitch, -89.0f, 89.0f) : 45.0f;
    const glm::vec3 flat = FloorHeading(heading);
    const float p = glm::radians(view.pitch);
    const glm::vec3 forward = glm::normalize(flat * std::cos(p) - glm::vec3(0.0f, std::sin(p), 0.0f));
    view.rotation = engine::lookRotation(forward);
    const glm::vec3 right = view.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = view.rotation * glm::vec3(0.0f, 1.0f, 0.0f);

    glm::vec3 lo(0.0f);
    glm::vec3 hi(0.0f);
    int count = 0;
    for (const glm::vec3& point : points) {
        if (!std::isfinite(point.x + point.y + point.z)) continue;
        lo = count == 0 ? point : glm::min(lo, point);
        hi = count == 0 ? point : glm::max(hi, point);
        ++count;
    }
    // With no usable point this is the origin, and the distance stays 0.5.
    const glm::vec3 middle = (lo + hi) * 0.5f;
    const float fill = std::clamp(1.0f - settings.margin, 0.1f, 1.0f);
    const float fov =
        std::clamp(std::isfinite(settings.fieldOfView) ? settings.fieldOfView : 60.0f, 5.0f, 170.0f);
    const float aspect = std::isfinite(settings.aspect) && settings.aspect > 0.0f ? settings.aspect : 1.0f;
    const float tanY = std::tan(glm::radians(fov) * 0.5f) * fill;
    const float tanX = tanY * aspect;
    // Each point asks for a distance of the camera behind the middle; the farthest ask wins.
    float distance = 0.5f;
    for (const glm::vec3& point : points) {
        if (!std::isfinite(point.x + point.y + point.z)) continue;
        const glm::vec3 d = point - middle;
        const float depth = glm::dot(d, forward);
        // A point s to the side and d deep fits when s <= (distance + d) * tanX. With s 3, d 1 and
        // tanX 0.5 it asks for 6 - 1 = 5.
        distance = std::max(distance, std::abs(glm::dot(d, right)) / tanX - depth);
        distance = std::max(distance, std::abs(glm::dot(d, up)) / tanY - depth);
    }
    view.position = middle - forward * distance;
    // The floor part of the distance: 10 at a pitch of 60 is 5 back.
    view.back = distance * std::cos(p);
    return view;
}

GroupView FrameGroupWithin(std::span<const glm::vec3> points, const glm::vec3& heading, float maxBack,
                           const GroupFramingSettings& settings) {
    const float lo = std::min(settings.minPitch, settings.maxPitch);
    const float hi = std::max(settings.minPitch, settings.maxPitch);
    GroupView view;
    // Goes up in whole degrees, so the shallowest fitting pitch wins; the slack lets rounding
    // still reach `hi`. If none fits, the steepest view tried is returned.
    for (float pitch = lo; pitch <= hi + 1e-3f; pitch += 1.0f) {
        view = FrameGroup(points, heading, pitch, settings);
        if (view.back <= maxBack) break;
    }
    return view;
}

}  // namespace hideaway
