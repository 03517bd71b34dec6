#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCache.h>

#include "engine/core/Engine.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/navigation/internal/TileCarver.h"
#include "tests/engine/navigation/NavTestWorld.h"

// The carver takes the tile cache's place for holes, so the mesh it leaves after every step must be the one
// the tile cache leaves: the same tiles under the same references with the same polygons. Two copies of one
// level are cut side by side, one by the tile cache and one by the carver, with holes that are cut, moved
// within a cell, moved for real, turned, given back, and more of them at once than either takes.
namespace {

using engine::nav::TileCarver;

enum class Op { Cylinder, Box, TurnedBox, Remove };

struct Step {
    Op op;
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float yaw = 0.0f;
    int hole = 0;  // which hole to give back (Remove) or which slot the new one fills
};

class NavMeshTileCarverTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto sources = navtest::with({navtest::floor(), navtest::box({-5, 0.1f, 2}, {3, 0.2f, 3}),
                                            navtest::box({4, 2.15f, -3}, {5, 0.1f, 4}),
                                            navtest::box({4, 1.1f, -0.5f}, {1.2f, 2.2f, 1.2f}, false)},
                                           navtest::wallWithGap());
        engine::nav::BuildReport report;
        detour = engine::nav::buildNavMeshData(sources, {}, "Detour copy", report);
        ASSERT_NE(detour, nullptr) << report.error;
        ours = engine::nav::buildNavMeshData(sources, {}, "Carver copy", report);
        ASSERT_NE(ours, nullptr) << report.error;
        carver.reset(ours.get());
    }

    // Both meshes hold the same tiles, under the same references, with the same polygons.
    void expectSameMeshes(const std::string& when) {
        const dtNavMesh& a = *detour->mesh;
        const dtNavMesh& b = *ours->mesh;
        ASSERT_EQ(a.getMaxTiles(), b.getMaxTiles());
        for (int i = 0; i < a.getMaxTiles(); ++i) {
            const dtMeshTile* ta = a.getTile(i);
            const dtMeshTile* tb = b.getTile(i);
            ASSERT_EQ(ta->header != nullptr, tb->header != nullptr) << when << " tile " << i;
            if (!ta->header) continue;
            ASSERT_EQ(a.getTileRef(ta), b.getTileRef(tb)) << when << " tile " << i;
            const dtMeshHeader& ha = *ta->header;
            const dtMeshHeader& hb = *tb->header;
            ASSERT_EQ(ha.polyCount, hb.polyCount) << when << " tile " << i;
            ASSERT_EQ(ha.vertCount, hb.vertCount) << when << " tile " << i;
            ASSERT_EQ(ha.detailTriCount, hb.detailTriCount) << when << " tile " << i;
            EXPECT_EQ(std::memcmp(ta->verts, tb->verts, sizeof(float) * 3 * ha.vertCount), 0)
                << when << " tile " << i;
            for (int p = 0; p < ha.polyCount; ++p) {
                const dtPoly& pa = ta->polys[p];
                const dtPoly& pb = tb->polys[p];
                EXPECT_EQ(std::memcmp(pa.verts, pb.verts, sizeof(pa.verts)), 0) << when << " tile " << i;
                EXPECT_EQ(std::memcmp(pa.neis, pb.neis, sizeof(pa.neis)), 0) << when << " tile " << i;
                EXPECT_EQ(pa.flags, pb.flags);
                EXPECT_EQ(pa.vertCount, pb.vertCount);
            }
        }
    }

    // Applies the frame's requests to both, then steps both until done or the budget is spent, comparing
    // after every step.
    void frame(const std::vector<Step>& steps, const std::string& name, int budget = 32) {
        for (const Step& s : steps) {
            dtObstacleRef a = 0;
            TileCarver::Ref b = 0;
            dtStatus sa = 0, sb = 0;
            switch (s.op) {
                case Op::Cylinder:
                    sa = detour->cache->addObstacle(&s.a.x, s.b.x, s.b.y, &a);
                    sb = carver.addCylinder(&s.a.x, s.b.x, s.b.y, b);
                    break;
                case Op::Box:
                    sa = detour->cache->addBoxObstacle(&s.a.x, &s.b.x, &a);
                    sb = carver.addBox(&s.a.x, &s.b.x, b);
                    break;
                case Op::TurnedBox:
                    sa = detour->cache->addBoxObstacle(&s.a.x, &s.b.x, s.yaw, &a);
                    sb = carver.addOrientedBox(&s.a.x, &s.b.x, s.yaw, b);
                    break;
                case Op::Remove: {
                    const auto at = static_cast<size_t>(s.hole);
                    sa = detour->cache->removeObstacle(at < refsA.size() ? refsA[at] : 0);
                    sb = carver.remove(at < refsB.size() ? refsB[at] : 0);
                    break;
                }
            }
            ASSERT_EQ(sa, sb) << name;
            if (s.op != Op::Remove && dtStatusSucceed(sa)) {
                ASSERT_EQ(a, b) << name;
                refsA.push_back(a);
                refsB.push_back(b);
            }
        }
        bool doneA = false, doneB = false;
        for (int i = 0; i < budget && !doneA; ++i) {
            ASSERT_EQ(detour->cache->update(0, detour->mesh.get(), &doneA), carver.update(doneB)) << name;
            ASSERT_EQ(doneA, doneB) << name << " step " << i;
            expectSameMeshes(name + " step " + std::to_string(i));
        }
    }

    engine::Engine engine;
    std::unique_ptr<engine::NavMeshData> detour;
    std::unique_ptr<engine::NavMeshData> ours;
    TileCarver carver;
    std::vector<dtObstacleRef> refsA;
    std::vector<TileCarver::Ref> refsB;
};

TEST_F(NavMeshTileCarverTest, CutsAndRebuildsAsTheTileCacheDoes) {
    const glm::vec3 crate{0.85f, 0.7f, 0.85f};
    // Holes 0-2: a box across a tile edge, a turned box and a capsule-sized cylinder under the deck.
    frame({{Op::Box, glm::vec3(2.0f, -0.4f, 0.1f) - crate, glm::vec3(2.0f, -0.4f, 0.1f) + crate},
           {Op::TurnedBox, {-6.0f, 0.3f, -4.0f}, {0.9f, 0.7f, 0.5f}, 0.7f},
           {Op::Cylinder, {4.5f, -0.4f, -2.5f}, {0.65f, 2.2f, 0.0f}}},
          "first cuts");
    // The box moved by a few millimetres (3), the turned box turned half a turn (4): the same cells.
    frame({{Op::Remove, {}, {}, 0.0f, 0},
           {Op::Box, glm::vec3(2.003f, -0.4f, 0.1f) - crate, glm::vec3(2.003f, -0.4f, 0.1f) + crate},
           {Op::Remove, {}, {}, 0.0f, 1},
           {Op::TurnedBox, {-6.0f, 0.3f, -4.0f}, {0.9f, 0.7f, 0.5f}, 0.7f + 3.14159265f}},
          "moved within a cell");
    // Really moved (5), then given back for good: those tiles are uncut again.
    frame({{Op::Remove, {}, {}, 0.0f, 3},
           {Op::Box, glm::vec3(3.1f, -0.4f, 1.2f) - crate, glm::vec3(3.1f, -0.4f, 1.2f) + crate}},
          "moved");
    frame({{Op::Remove, {}, {}, 0.0f, 5}, {Op::Remove, {}, {}, 0.0f, 2}}, "given back");
    // Cut and given back in one frame, and a hole given back twice.
    frame({{Op::Cylinder, {-2.0f, -0.4f, 6.0f}, {0.7f, 2.0f, 0.0f}}}, "cut");
    frame({{Op::Remove, {}, {}, 0.0f, 6},
           {Op::Cylinder, {-2.0f, -0.4f, 6.0f}, {0.7f, 2.0f, 0.0f}},
           {Op::Remove, {}, {}, 0.0f, 7},
           {Op::Remove, {}, {}, 0.0f, 6}},
          "cut and given back");

    // More requests than either takes in a frame, over more tiles than one frame's budget.
    std::vector<Step> flood;
    for (int i = 0; i < 70; ++i) {
        const glm::vec3 at{-9.0f + 0.27f * static_cast<float>(i), -0.4f,
                           -7.0f + 0.2f * static_cast<float>(i)};
        flood.push_back({Op::Cylinder, at, {0.5f, 2.0f, 0.0f}});
    }
    frame(flood, "flood", 8);
    frame({}, "flood continued", 100);
    std::vector<Step> back;
    for (size_t i = 8; i < refsA.size(); ++i) back.push_back({Op::Remove, {}, {}, 0.0f, static_cast<int>(i)});
    frame(back, "flood given back", 100);

    EXPECT_GT(carver.counters().built, 0u);
    EXPECT_GT(carver.counters().kept, 0u);
    EXPECT_GT(carver.counters().restored, 0u);
}

}  // namespace
