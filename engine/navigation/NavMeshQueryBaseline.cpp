/*
 * Runs path and nearest-point queries directly on Detour, with a query object and filter of its
 * own, against the mesh the world serves at construction. findPath() keeps its corners in Impl,
 * where corner() and lastCorner() read them until the next call. The mesh is borrowed from the
 * world, so it must outlive the queries made here.
 */
#include "engine/navigation/NavMeshQueryBaseline.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {

struct NavMeshQueryBaseline::Impl {
    std::unique_ptr<dtNavMeshQuery, nav::NavMeshFree> query{dtAllocNavMeshQuery()};
    dtQueryFilter filter;
    bool valid = false;
    dtPolyRef polys[nav::MaxPathPolys];
    float straight[nav::MaxPathPolys * 3];
    unsigned char straightFlags[nav::MaxPathPolys];
    dtPolyRef straightRefs[nav::MaxPathPolys];
    int corners = 0;
};

NavMeshQueryBaseline::NavMeshQueryBaseline(NavMeshWorld& world) : impl_(std::make_unique<Impl>()) {
    const NavMeshData* data = world.currentData();
    impl_->valid = data && dtStatusSucceed(impl_->query->init(data->mesh.get(), nav::MaxQueryNodes));
    impl_->filter.setIncludeFlags(nav::includeFlagsFor(NavMesh::AllAreas));
}

NavMeshQueryBaseline::~NavMeshQueryBaseline() = default;

bool NavMeshQueryBaseline::valid() const {
    return impl_->valid;
}

// Needs valid() to be true, because the query has no mesh before a successful init.
int NavMeshQueryBaseline::findPath(const glm::vec3& from, const glm::vec3& to) {
    Impl& q = *impl_;
    // Reset first, so that a failed search does not leave the previous path's corners readable.
    q.corners = 0;
    const float extents[3] = {NavMesh::PathSnapHorizontal, NavMesh::PathSnapVertical,
                              NavMesh::PathSnapHorizontal};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q.query->findNearestPoly(&from.x, extents, &q.filter, &startRef, start);
    q.query->findNearestPoly(&to.x, extents, &q.filter, &endRef, end);
    if (!startRef || !endRef) return 0;
    int count = 0;
    // Detour can also return a partial path that ends at the polygon nearest the goal, so a
    // non-zero corner count does not prove that the target was reached.
    q.query->findPath(startRef, endRef, start, end, &q.filter, q.polys, &count, nav::MaxPathPolys);
    if (count == 0) return 0;
    q.query->findStraightPath(start, end, q.polys, count, q.straight, q.straightFlags, q.straightRefs,
                              &q.corners, nav::MaxPathPolys);
    return q.corners;
}

glm::vec3 NavMeshQueryBaseline::lastCorner() const {
    if (impl_->corners == 0) return glm::vec3(0.0f);
    // Three floats per corner: with 4 corners the last one starts at index 9.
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
    // Detour reports success even when no polygon lies in the box, so ref has to be checked too.
    return dtStatusSucceed(
               impl_->query->findNearestPoly(&point.x, &halfExtents.x, &impl_->filter, &ref, &found.x)) &&
           ref != 0;
}

}  // namespace engine
