/*
 * Turns the triangles of a NavGeometry into the bytes of one Detour tile by running Recast's
 * stages in order: heightfield, compact heightfield, regions, contours, polygons, detail heights.
 * The settings are first converted from metres to cells, and the size of the grid is checked
 * before anything large is allocated. Each stage reads what earlier ones produced, and a stage
 * that fails ends the build with an empty vector, the intermediates being released by their
 * owners.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/log.h"

namespace ta {

namespace {

// The walkable polygons' flag; the crowd's default filter takes every flag.
constexpr unsigned short kWalkFlag = 1;

// Recast's objects must go back through their own rcFree function. Taking it as a template
// argument keeps the deleter free of state.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig configFor(const NavGeometry& g, const NavSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12 / c.cs);
    c.maxSimplificationError = 1.3f;
    // Region areas count cells, so they scale with cellSize: at 0.25 m, 64 cells are 4 square
    // metres and 400 are 25.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    // Unlike maxEdgeLen, the detail distances are in world units: 1.5 m at the default cell size.
    c.detailSampleDist = 6 * c.cs;
    c.detailSampleMaxError = c.ch;
    rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), c.bmin, c.bmax);
    // Recast puts a surface's span top on the next cell boundary above it. Starting the cells
    // half a cell low puts that boundary half a cell above ground at round heights; the built
    // mesh is lowered by that half cell again.
    c.bmin[1] -= 0.5f * c.ch;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

bool rasterize(rcContext& ctx, const NavGeometry& g, const std::vector<int>& tris, bool walkable, const rcConfig& c,
               rcHeightfield& hf) {
    int count = static_cast<int>(tris.size() / 3);
    if (count == 0) return true;
    // Triangles start unwalkable and only those within the slope limit are raised, so steep ground
    // and obstacles still fill space without offering a surface.
    std::vector<unsigned char> areas(count, RC_NULL_AREA);
    int nverts = static_cast<int>(g.vertices.size() / 3);
    if (walkable) rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, g.vertices.data(), nverts, tris.data(), count, areas.data());
    return rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, tris.data(), areas.data(), count, hf, c.walkableClimb);
}

}  // namespace

std::vector<unsigned char> buildNavMeshData(const NavGeometry& g, const NavSettings& s) {
    // Also keeps rcCalcBounds, which reads the first vertex, from running on empty geometry.
    if (g.walkable.empty()) return {};
    rcContext ctx(false);
    float bmin[3], bmax[3];
    rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), bmin, bmax);
    // Tested before configFor turns the extents into int grid sizes. The negated comparison also
    // refuses a NaN. A 1000 m square at 0.25 m is 4000 * 4000 = 16,000,000 cells and still passes.
    if (double cells = s.cellsAcross(bmax[0] - bmin[0], bmax[2] - bmin[2]); !(cells <= NavSettings::kCellBudget)) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "navigation: the colliders span %.0f by %.0f m, %.3g cells of %g m, beyond the budget of %lld "
                      "cells; the scene has no navigation mesh",
                      double(bmax[0] - bmin[0]), double(bmax[2] - bmin[2]), cells, double(s.cellSize),
                      NavSettings::kCellBudget);
        Log::error(text);
        return {};
    }
    rcConfig c = configFor(g, s);
    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return {};
    // Obstacles go in after the ground: where their spans merge with the ground's, the top
    // that is kept decides the area, and an obstacle's top must stay unwalkable.
    if (!rasterize(ctx, g, g.walkable, true, c, *hf) || !rasterize(ctx, g, g.obstacles, false, c, *hf)) return {};
    // This filter makes low obstacles within the climb walkable again, so it has to run before the
    // two that take ledges and low ceilings away, or it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf)) return {};
    // The compact heightfield replaces this one; freeing it now lowers the peak memory of the
    // later stages.
    hf.reset();
    // Shrinks the walkable area by the agent radius before regions form, so that an agent's centre
    // may follow the mesh right up to its edge.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return {};
    // Region building needs the distance field. The border is 0 because a single tile has no
    // neighbours to match.
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea)) return {};

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours)) return {};
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *mesh)) return {};
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *detail)) return {};
    if (mesh->npolys == 0) return {};
    // Recast leaves the flags at 0, and a Detour filter passes only polygons sharing a flag with
    // it, so without this no query would find any ground.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    // Undoes the half cell taken from bmin in configFor. Detail vertices are world-space floats
    // and move one by one; the polygon vertices are cell counts from bmin, so lowering p.bmin
    // moves them.
    const float drop = 0.5f * c.ch;
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= drop;

    // The parameters only borrow the arrays of mesh and detail, which must live until
    // dtCreateNavMeshData returns.
    dtNavMeshCreateParams p{};
    p.verts = mesh->verts;
    p.vertCount = mesh->nverts;
    p.polys = mesh->polys;
    p.polyAreas = mesh->areas;
    p.polyFlags = mesh->flags;
    p.polyCount = mesh->npolys;
    p.nvp = mesh->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // Metres here, not the cell counts held in c.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, mesh->bmin);
    rcVcopy(p.bmax, mesh->bmax);
    p.bmin[1] -= drop;
    p.bmax[1] -= drop;
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    // Detour allocated the buffer, so the bytes are copied out and the buffer goes back through
    // dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace ta
