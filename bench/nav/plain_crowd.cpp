/*
 * Builds its own navigation mesh from an engine's scene, with the settings of the engine's
 * Navigation service, and drives Detour agents over it. The constructor makes the mesh first, then
 * the query and the crowd that work on it, and adds one agent per NavAgent in the order the scene
 * returns them. That order links indices_, positions_ and velocities_: slot i in each is the same
 * agent. A call to frame steers, updates and then refreshes the two result lists.
 */
#include "nav/plain_crowd.h"

#include <benchmark/benchmark.h>
#include <algorithm>

#include "platform/nav/crowd_setup.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/navigation.h"

namespace ta::bench {

PlainCrowd::PlainCrowd(Engine& engine) {
    NavSettings settings = engine.service<Navigation>()->settings();
    std::vector<unsigned char> data = buildNavMeshData(gatherNavGeometry(engine.scene()), settings);
    // The mesh takes this buffer over through DT_TILE_FREE_DATA and releases it with Detour's own
    // allocator, so the vector's memory can't be passed directly.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::copy(data.begin(), data.end(), copy);
    mesh_ = dtAllocNavMesh();
    mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
    query_ = dtAllocNavMeshQuery();
    query_->init(mesh_, 2048);
    std::vector<NavAgent*> agents = engine.scene().findObjectsOfType<NavAgent>();
    crowd_ = dtAllocCrowd();
    crowd_->init(std::max<int>(1, static_cast<int>(agents.size())), crowdMaxAgentRadius(settings.agentRadius), mesh_);
    configureCrowd(*crowd_);
    for (NavAgent* a : agents) {
        dtCrowdAgentParams params =
            crowdAgentParams({a->radius, a->height, a->speed, a->acceleration, a->obstacleAvoidance});
        Vec3 p = a->object().position();
        indices_.push_back(crowd_->addAgent(&p.x, &params));
    }
    positions_.resize(indices_.size());
    velocities_.resize(indices_.size());
}

PlainCrowd::~PlainCrowd() {
    // The crowd and the query hold pointers to the mesh, so the mesh goes last.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

void PlainCrowd::frame(Vec3 target, float dt) {
    const float extents[3] = {2, 4, 2};
    dtPolyRef ref = 0;
    float on[3];
    query_->findNearestPoly(&target.x, extents, &filter_, &ref, on);
    for (int i : indices_) {
        // As the game does: a target that stays in the polygon the path ends in moves the end of
        // that path; any other asks for a new one.
        dtCrowdAgent* ag = crowd_->getEditableAgent(i);
        // The corridor move comes last in the chain because it changes the path; it must run only
        // when the earlier tests hold.
        bool samePath = ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan && ag->targetRef == ref &&
                        ag->corridor.getLastPoly() == ref && ag->corridor.moveTargetPosition(on, query_, &filter_);
        if (samePath) dtVcopy(ag->targetPos, ag->corridor.getTarget());
        else crowd_->requestMoveTarget(i, ref, on);
    }
    crowd_->update(dt, nullptr);
    for (size_t i = 0; i < indices_.size(); ++i) {
        const dtCrowdAgent* ag = crowd_->getAgent(indices_[i]);
        positions_[i] = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
        velocities_[i] = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
    }
    benchmark::DoNotOptimize(positions_.data());
}

void PlainCrowd::removeAll() {
    for (int i : indices_) crowd_->removeAgent(i);
    indices_.clear();
    positions_.clear();
    velocities_.clear();
}

}  // namespace ta::bench
