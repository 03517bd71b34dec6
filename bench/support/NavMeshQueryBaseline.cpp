#include "bench/support/NavMeshQueryBaseline.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshWorld.h"

namespace bench {

namespace {

// The engine's own query sizes, so that both sides search as far and return as many corners.
constexpr int MaxQueryNodes = 2048;
constexpr int MaxPathPolys = 256;
// The first, small box the engine looks for a polygon under a point in, before the full snap box.
constexpr float NearBox = 0.1f;

struct QueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

}  // namespace

struct NavMeshQueryBaseline::Impl {
    std::unique_ptr<dtNavMeshQuery, QueryFree> query{dtAllocNavMeshQuery()};
    dtQueryFilter filter;  // includes every area, as NavMesh::AllAreas does
    bool valid = false;
    dtPolyRef polys[MaxPathPolys];
    float straight[MaxPathPolys * 3];
    unsigned char straightFlags[MaxPathPolys];
    dtPolyRef straightRefs[MaxPathPolys];
    int corners = 0;
    float climb = 0.0f;

    // The engine's nearest-polygon search: a polygon right under the point within climb of it, found in
    // a box only a little taller than the climb, is the one the full box would give; otherwise the full box.
    dtPolyRef nearest(const float* p, const float* extents, float* out) const {
        const float small[3] = {NearBox, climb + NearBox, NearBox};
        dtPolyRef ref = 0;
        float point[3];
        bool over = false;
        if (dtStatusSucceed(query->findNearestPoly(p, small, &filter, &ref, point, &over)) && ref && over &&
            std::abs(p[1] - point[1]) - climb <= 0.0f) {
            out[0] = point[0];
            out[1] = point[1];
            out[2] = point[2];
            return ref;
        }
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(p, extents, &filter, &ref, out))) return 0;
        return ref;
    }
};

NavMeshQueryBaseline::NavMeshQueryBaseline(const engine::NavMeshWorld& world)
    : impl_(std::make_unique<Impl>()) {
    const dtNavMesh* mesh = world.detourMesh();
    impl_->valid = mesh && impl_->query && dtStatusSucceed(impl_->query->init(mesh, MaxQueryNodes));
    impl_->filter.setIncludeFlags(0xffff);
    for (int i = 0; mesh && i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) {
            impl_->climb = tile->header->walkableClimb;
            break;
        }
    }
}

NavMeshQueryBaseline::~NavMeshQueryBaseline() = default;

bool NavMeshQueryBaseline::valid() const {
    return impl_->valid;
}

int NavMeshQueryBaseline::findPath(const glm::vec3& from, const glm::vec3& to) {
    Impl& q = *impl_;
    q.corners = 0;
    const float extents[3] = {engine::NavMesh::PathSnapHorizontal, engine::NavMesh::PathSnapVertical,
                              engine::NavMesh::PathSnapHorizontal};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    startRef = q.nearest(&from.x, extents, start);
    if (!startRef) return 0;
    endRef = q.nearest(&to.x, extents, end);
    if (!endRef) return 0;
    int count = 0;
    const dtStatus status =
        q.query->findPath(startRef, endRef, start, end, &q.filter, q.polys, &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return 0;
    if (dtStatusDetail(status, DT_PARTIAL_RESULT) || q.polys[count - 1] != endRef)
        q.query->closestPointOnPoly(q.polys[count - 1], end, end, nullptr);
    q.query->findStraightPath(start, end, q.polys, count, q.straight, q.straightFlags, q.straightRefs,
                              &q.corners, MaxPathPolys);
    return q.corners;
}

glm::vec3 NavMeshQueryBaseline::lastCorner() const {
    if (impl_->corners == 0) return glm::vec3(0.0f);
    const float* p = &impl_->straight[(impl_->corners - 1) * 3];
    return {p[0], p[1], p[2]};
}

glm::vec3 NavMeshQueryBaseline::corner(int i) const {
    if (i < 0 || i >= impl_->corners) return glm::vec3(0.0f);
    const float* p = &impl_->straight[i * 3];
    return {p[0], p[1], p[2]};
}

bool NavMeshQueryBaseline::nearest(const glm::vec3& point, const glm::vec3& halfExtents,
                                   glm::vec3& found) const {
    if (!impl_->valid) return false;
    dtPolyRef ref = 0;
    return dtStatusSucceed(
               impl_->query->findNearestPoly(&point.x, &halfExtents.x, &impl_->filter, &ref, &found.x)) &&
           ref != 0;
}

}  // namespace bench
