#include "bench/support/NavMeshQueryBaseline.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshWorld.h"

namespace bench {

namespace {

// The engine's own query sizes, so that both sides search as far and return as many corners.
constexpr int MaxQueryNodes = 2048;
constexpr int MaxPathPolys = 256;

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
};

NavMeshQueryBaseline::NavMeshQueryBaseline(const engine::NavMeshWorld& world)
    : impl_(std::make_unique<Impl>()) {
    const dtNavMesh* mesh = world.detourMesh();
    impl_->valid = mesh && impl_->query && dtStatusSucceed(impl_->query->init(mesh, MaxQueryNodes));
    impl_->filter.setIncludeFlags(0xffff);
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
    q.query->findNearestPoly(&from.x, extents, &q.filter, &startRef, start);
    q.query->findNearestPoly(&to.x, extents, &q.filter, &endRef, end);
    if (!startRef || !endRef) return 0;
    int count = 0;
    q.query->findPath(startRef, endRef, start, end, &q.filter, q.polys, &count, MaxPathPolys);
    if (count == 0) return 0;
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
