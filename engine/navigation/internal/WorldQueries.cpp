/*
 * Answers nearest-point, path, sampling and ray questions on a Detour navigation mesh. Each query
 * clears its result, gives up when there is no mesh data or the starting point is not finite, and
 * then snaps its points to polygons through nearest. Snapped points and whole paths are kept in
 * two small rings, whose entries count just for the revision they were stored under. The filter
 * and the polygon and corner buffers are shared members that later calls overwrite, so nothing
 * read from them may be held across queries.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/navigation/internal/NavMath.h"
#include "engine/navigation/internal/NavMeshWorldImpl.h"

namespace engine {

using nav::finite;

namespace {

// Half size of the first, small box in which nearest polygons are looked for.
constexpr float NearBox = 0.1f;

// Bit for bit: a recalled answer must be the one this very question got, and -0 and 0 are different
// questions to Detour's arithmetic.
bool sameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0;
}

}  // namespace

// Hands out the one shared filter, rewritten when the mask differs from the last one. The
// reference stays valid, but its flags change at the next call with another mask, so finish one
// query before asking for the next filter.
const dtQueryFilter& NavMeshWorld::Impl::filterFor(int areaMask) {
    if (areaMask != filterMask) {
        filter.setIncludeFlags(nav::includeFlagsFor(areaMask));
        filterMask = areaMask;
    }
    return filter;
}

// Detour ranks a polygon right under the point, within climb of it, above every other and takes the first
// such one in its search order; every such polygon also lies in a box only a little taller than the
// climb, searched in the same order. So when the small box finds one, it is the answer the full box would
// give, at a fraction of the polygons tested. Points off the mesh fall through to the full box.
dtPolyRef NavMeshWorld::Impl::nearest(const glm::vec3& p, const glm::vec3& extents, const dtQueryFilter& f,
                                      glm::vec3& out) {
    // Both flag words are 16 bits wide, so they pack into one key: include 0x0003 and exclude
    // 0x0004 give 0x00030004. Area costs are left out, as they play no part in finding a nearest
    // polygon.
    const uint32_t flags = static_cast<uint32_t>(f.getIncludeFlags()) << 16 | f.getExcludeFlags();
    for (const RecalledNearest& r : recalledNearest) {
        // A changed revision makes old entries fail here, so the ring needs no clearing when the
        // mesh changes.
        if (r.revision == revision && r.filterFlags == flags && sameBits(r.point, p) &&
            sameBits(r.extents, extents)) {
            ++counters.nearestRecalled;
            // Misses are kept too. A recalled miss returns 0 and leaves out as it was, just as the
            // first search did.
            if (r.ref) out = r.found;
            return r.ref;
        }
    }
    // Searching into a local keeps out untouched on a miss, whatever the search wrote on its way.
    glm::vec3 found = out;
    const dtPolyRef ref = searchNearest(p, extents, f, found);
    RecalledNearest& slot = recalledNearest[recalledNearestNext];
    // The oldest entry is the next to be overwritten: in a ring of 4, slot 3 is followed by slot
    // 0.
    recalledNearestNext = (recalledNearestNext + 1) % recalledNearest.size();
    slot = {p, extents, flags, revision, ref, found};
    if (ref) out = found;
    return ref;
}

dtPolyRef NavMeshWorld::Impl::searchNearest(const glm::vec3& p, const glm::vec3& extents,
                                            const dtQueryFilter& f, glm::vec3& out) const {
    dtPolyRef ref = 0;
    if (data) {
        // With a climb of 0.4 the box reaches 0.5 up and down, but just 0.1 sideways.
        const glm::vec3 small{NearBox, data->settings.agentClimb + NearBox, NearBox};
        // The small box must fit inside the one asked for, or it could return a polygon beyond the
        // caller's limits.
        if (extents.x >= small.x && extents.y >= small.y && extents.z >= small.z) {
            glm::vec3 point;
            bool over = false;
            if (dtStatusSucceed(query->findNearestPoly(&p.x, &small.x, &f, &ref, &point.x, &over)) && ref &&
                over) {
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                data->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
                // Being over the polygon is not enough. With a climb of 0.4, a floor 0.45 below is
                // inside the small box but gets no priority from Detour, so the full box has to
                // decide.
                if (std::abs(p.y - point.y) - tile->header->walkableClimb <= 0.0f) {
                    out = point;
                    return ref;
                }
            }
            ref = 0;
        }
    }
    // Detour also reports success when the box holds no polygon; ref is then 0, which callers read
    // as a miss.
    if (dtStatusFailed(query->findNearestPoly(&p.x, &extents.x, &f, &ref, &out.x))) return 0;
    return ref;
}

// Returns false with no corners and PathInvalid when no path is found. A partial path returns
// true, so callers that need the real end must look at the status.
bool NavMeshWorld::Impl::calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                                       NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    if (!data) return false;
    if (!finite(from) || !finite(to)) {
        Debug::warning("NavMesh.calculatePath: a non-finite end point");
        return false;
    }
    for (const RecalledPath& r : recalledPaths) {
        if (r.revision == revision && r.areaMask == areaMask && sameBits(r.from, from) &&
            sameBits(r.to, to)) {
            ++counters.pathsRecalled;
            path.corners.assign(r.corners.begin(), r.corners.begin() + r.cornerCount);
            path.status = r.status;
            return r.found;
        }
    }
    const bool found = planPath(from, to, filterFor(areaMask), path);
    // Longer paths do not fit a slot and are planned anew each time. A failed search has no
    // corners, so it is kept, and asking again for an unreachable point costs no search.
    if (path.corners.size() <= nav::RecalledCorners) {
        RecalledPath& slot = recalledPaths[recalledPathNext];
        recalledPathNext = (recalledPathNext + 1) % recalledPaths.size();
        slot.from = from;
        slot.to = to;
        slot.areaMask = areaMask;
        slot.revision = revision;
        slot.found = found;
        slot.status = path.status;
        slot.cornerCount = static_cast<uint32_t>(path.corners.size());
        // Entries past cornerCount keep values from an earlier path, which is why the recall above
        // copies by count.
        std::copy(path.corners.begin(), path.corners.end(), slot.corners.begin());
    }
    return found;
}

// The Detour searches behind calculatePath, from checked end points.
bool NavMeshWorld::Impl::planPath(const glm::vec3& from, const glm::vec3& to, const dtQueryFilter& f,
                                  NavMeshPath& path) {
    const glm::vec3 extents{NavMesh::PathSnapHorizontal, NavMesh::PathSnapVertical,
                            NavMesh::PathSnapHorizontal};
    glm::vec3 start, end;
    const dtPolyRef startRef = nearest(from, extents, f, start);
    if (!startRef) return false;
    // A path to where it starts (an agent told to stay) finds its end among the kept answers.
    const dtPolyRef endRef = nearest(to, extents, f, end);
    if (!endRef) return false;
    int count = 0;
    const dtStatus status =
        query->findPath(startRef, endRef, &start.x, &end.x, &f, polys, &count, nav::MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // The end was not reached if Detour says so or if the last polygon is not the one the end
    // snapped to.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    // The end moves onto the last polygon reached, so that the corners finish inside the corridor.
    if (partial) query->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    int corners = 0;
    if (dtStatusFailed(query->findStraightPath(&start.x, &end.x, polys, count, straight, straightFlags,
                                               straightRefs, &corners, nav::MaxPathPolys)) ||
        corners == 0) {
        return false;
    }
    path.corners.resize(static_cast<size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        // Corners are packed as x, y, z: corner 2 is at floats 6, 7 and 8.
        path.corners[static_cast<size_t>(i)] = {straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]};
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMeshWorld::Impl::samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                                        int areaMask) {
    hit = NavMeshHit{};
    if (!data) return false;
    if (!finite(source)) {
        Debug::warning("NavMesh.samplePosition: a non-finite source point");
        return false;
    }
    // Zero, negative, infinite and NaN distances all mean no limit.
    const bool unlimited = !std::isfinite(maxDistance) || maxDistance <= 0.0f;
    // Takes the farther side of the bounds on each axis: for bounds 0 to 100 and a source at 30,
    // that is 70, plus 1 of margin. The box then covers the whole mesh from wherever the source
    // is.
    const glm::vec3 extents =
        unlimited ? glm::max(glm::abs(source - data->boundsMin), glm::abs(data->boundsMax - source)) + 1.0f
                  : glm::vec3(maxDistance);
    glm::vec3 point;
    const dtPolyRef ref = nearest(source, extents, filterFor(areaMask), point);
    if (!ref) return false;
    const float distance = glm::length(point - source);
    // The search box has corners beyond the radius: with a limit of 2, a point off by 1.5 in both
    // x and z was found but is about 2.12 away.
    if (!unlimited && distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    data->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = point;
    hit.distance = distance;
    // The mask has the single bit of the polygon's area: area 3 gives 8.
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

bool NavMeshWorld::Impl::raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    if (!data) return false;
    if (!finite(from) || !finite(to)) {
        Debug::warning("NavMesh.raycast: a non-finite end point");
        return false;
    }
    const dtQueryFilter& f = filterFor(areaMask);
    glm::vec3 start;
    const dtPolyRef startRef =
        nearest(from, {NavMesh::PathSnapHorizontal, NavMesh::PathSnapVertical, NavMesh::PathSnapHorizontal},
                f, start);
    if (!startRef) return false;
    return raycastFrom(startRef, start, to, f, hit);
}

void NavMeshWorld::Impl::raycasts(const glm::vec3& from, std::span<const glm::vec3> ends,
                                  std::span<NavMeshHit> hits, int areaMask) {
    const size_t count = std::min(ends.size(), hits.size());
    // Cleared before the early returns, so no caller reads hits of an earlier call. Entries beyond
    // the shorter span are left alone.
    for (size_t i = 0; i < count; ++i) hits[i] = NavMeshHit{};
    if (!data || count == 0) return;
    if (!finite(from)) {
        Debug::warning("NavMesh.raycast: a non-finite end point");
        return;
    }
    const dtQueryFilter& f = filterFor(areaMask);
    glm::vec3 start;
    // One snap serves all the rays, which is what this saves over calling raycast for each end.
    const dtPolyRef startRef =
        nearest(from, {NavMesh::PathSnapHorizontal, NavMesh::PathSnapVertical, NavMesh::PathSnapHorizontal},
                f, start);
    if (!startRef) return;
    for (size_t i = 0; i < count; ++i) {
        if (!finite(ends[i])) {
            Debug::warning("NavMesh.raycast: a non-finite end point");
            // A bad end loses just its own ray, and its hit stays cleared.
            continue;
        }
        raycastFrom(startRef, start, ends[i], f, hits[i]);
    }
}

// Returns true when something stops the ray, false when the way is clear or the search fails. The
// start must already lie on startRef.
bool NavMeshWorld::Impl::raycastFrom(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& to,
                                     const dtQueryFilter& f, NavMeshHit& hit) {
    float t = 0.0f;
    glm::vec3 normal{0.0f};
    int count = 0;
    if (dtStatusFailed(
            query->raycast(startRef, &start.x, &to.x, &f, &t, &normal.x, polys, &count, nav::MaxPathPolys))) {
        return false;
    }
    // Detour leaves t at FLT_MAX when the ray reaches its end. The hit then carries the target and
    // its distance, with its hit flag still false.
    if (t == FLT_MAX) {
        hit.position = to;
        hit.distance = glm::length(to - start);
        return false;
    }
    // t is the fraction of the way covered: from x 2 to x 10 with t 0.25 the ray stops at 4. The
    // height comes from the line too, not from the mesh surface.
    hit.position = start + (to - start) * t;
    hit.normal = normal;
    hit.distance = glm::length(hit.position - start);
    hit.mask = 1;
    hit.hit = true;
    return true;
}

}  // namespace engine
