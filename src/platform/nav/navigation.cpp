#include "platform/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/crowd_setup.h"
#include "platform/nav/hull_obstacle.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/physics/box_collider.h"

namespace ta {

namespace {

constexpr int kQueryNodes = 2048;
// The crowd starts with room for this many agents (or for those the scene holds) and doubles
// whenever it fills.
constexpr int kFirstCrowdSize = 64;
constexpr int kMaxStraightPath = 256;
constexpr size_t kCachedMeshes = 8;
// The path ahead counts as walked once this short (the crowd only creeps over the last bit).
constexpr float kArrival = 0.02f;
// Slower than this an agent does not turn its object.
constexpr float kTurnSpeed = 0.1f;
// Placing an agent looks this far around its point; a destination looks ever wider.
constexpr float kPlaceExtents[3] = {2, 4, 2};
constexpr float kDestinationExtents[3][3] = {{2, 4, 2}, {10, 20, 10}, {50, 100, 50}};

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

CrowdAgentSettings settingsOf(const NavAgent& a) {
    return {a.radius, a.height, a.speed, a.acceleration, a.obstacleAvoidance};
}

bool waitingForPath(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Avoidance keeps an agent a radius clear of the mesh's edges, which already keep the agent
// radius from walls: the last stretch is walked straight, or it would stop short of a goal by
// the wall.
bool nearPathEnd(const dtCrowdAgent& ag, float radius) {
    return ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END) && dtVdist2D(ag.npos, ag.cornerVerts) < 4 * radius;
}

bool isPlusZero(const float* v) {
    static constexpr float kZero[3] = {0, 0, 0};
    return std::memcmp(v, kZero, sizeof kZero) == 0;
}

// An agent the crowd will steer at no speed at all (halted, or never sent anywhere): avoidance
// would try its samples in a circle of radius 0 and keep the zero velocity, which is what the
// crowd gives without it, to the bit. So it is not asked, and the agent's neighbours still see it.
bool standsStill(const dtCrowdAgent& ag) {
    if (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) return isPlusZero(ag.targetPos);
    return ag.targetState == DT_CROWDAGENT_TARGET_NONE && ag.desiredSpeed == 0 && isPlusZero(ag.dvel);
}

// The length along the crowd's corners; `complete` when they reach the path's end.
float cornerPathLength(const dtCrowdAgent& ag, bool& complete) {
    float length = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        length += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    complete = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    return length;
}

}  // namespace

/// An agent as the crowd knows it.
struct AgentRecord {
    NavAgent* agent = nullptr;
    size_t slot = 0;
    /// Crowd slot; -1 while the agent is off the mesh (or there is none).
    int index = -1;
    Vec3 parkedAt{0};
    CrowdAgentSettings applied{};
    bool stopped = false;
    bool hasTarget = false;
    dtPolyRef targetRef = 0;
    Vec3 target{0};
    /// The crowd was asked to walk to the target (a stopped agent is asked when it walks on).
    bool requested = false;
    bool arrived = false;
    /// Without auto-braking the last stretch is driven at full speed, by velocity.
    bool coasting = false;
    /// The path ahead when it halted (stopped or arrived); a halted agent keeps it.
    float held = 0;
    mutable long remainingFrame = -2;
    mutable float remaining = 0;
    /// The box of an agent that blocks others, looked up again only after the scene's structure
    /// changed (a component came, went or was switched).
    const BoxCollider* hullBox = nullptr;
    std::uint64_t hullBoxVersion = ~std::uint64_t{0};
};

struct Navigation::Impl {
    explicit Impl(Engine& engine) : engine(engine) { filter.setExcludeFlags(kBlockedFlag); }
    ~Impl() { releaseMesh(); }

    Engine& engine;
    NavSettings settings;
    NavSettings pending;
    bool pendingRead = false;
    std::vector<std::pair<uint64_t, std::vector<unsigned char>>> cache;  // most recent last
    int built = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdSize = 0;
    dtQueryFilter filter;
    std::vector<std::unique_ptr<AgentRecord>> agents;
    /// Of this frame's agents on the mesh: those that may not be pushed and stand, with where
    /// they stood before the crowd moved, and those that block others.
    std::vector<std::pair<AgentRecord*, Vec3>> held;
    std::vector<AgentRecord*> blockers;
    // Obstacles that cut the mesh while they stand: the polygons under each, and how many
    // standing obstacles cover each of those polygons.
    std::vector<NavCarve> carves;
    std::vector<std::vector<dtPolyRef>> carvePolys;
    std::vector<char> carveStanding;
    std::unordered_map<dtPolyRef, int> coverCount;
    bool warnedFull = false;
    // Many agents chase one point: its projection onto the mesh is looked up once.
    bool memoValid = false;
    Vec3 memoAsked{0};
    dtPolyRef memoRef = 0;
    Vec3 memoPoint{0};

    void releaseMesh() {
        for (auto& r : agents) r->index = -1;
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        crowdSize = 0;
        query = nullptr;
        mesh = nullptr;
        memoValid = false;
        carves.clear();
        carvePolys.clear();
        carveStanding.clear();
        coverCount.clear();
    }

    const std::vector<unsigned char>& meshData(const NavGeometry& geometry) {
        uint64_t key = geometry.hash(settings);
        auto it = std::find_if(cache.begin(), cache.end(), [key](auto& e) { return e.first == key; });
        if (it != cache.end()) {
            std::rotate(it, it + 1, cache.end());
        } else {
            if (cache.size() == kCachedMeshes) cache.erase(cache.begin());
            cache.emplace_back(key, buildNavMeshData(geometry, settings));
            ++built;
        }
        return cache.back().second;
    }

    void buildMesh() {
        NavGeometry geometry = gatherNavGeometry(engine.scene(), settings);
        if (geometry.walkable.empty()) return;
        const std::vector<unsigned char>& data = meshData(geometry);
        if (data.empty()) {
            Log::warning("navigation: the walkable colliders leave no room to walk; the scene has no navigation mesh");
            return;
        }
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
        std::memcpy(copy, data.data(), data.size());
        mesh = dtAllocNavMesh();
        if (dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
            dtFree(copy);
            releaseMesh();
            return;
        }
        query = dtAllocNavMeshQuery();
        if (dtStatusFailed(query->init(mesh, kQueryNodes)) || !(crowd = makeCrowd(crowdSizeFor(int(agents.size()))))) {
            releaseMesh();
            return;
        }
        carves = std::move(geometry.carves);
        findCarvedPolygons();
        carveStanding.assign(carves.size(), false);
        updateCarves();
    }

    // ---- obstacles that come and go ----

    static bool inside(const std::vector<float>& outline, float x, float z) {
        size_t n = outline.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const float* a = &outline[2 * i];
            const float* b = &outline[2 * ((i + 1) % n)];
            if ((b[0] - a[0]) * (z - a[1]) - (b[1] - a[1]) * (x - a[0]) < 0) return false;
        }
        return true;
    }

    void findCarvedPolygons() {
        carvePolys.assign(carves.size(), {});
        const dtNavMesh& m = *mesh;
        for (int t = 0; t < m.getMaxTiles(); ++t) {
            const dtMeshTile* tile = m.getTile(t);
            if (!tile || !tile->header) continue;
            dtPolyRef base = m.getPolyRefBase(tile);
            for (int i = 0; i < tile->header->polyCount; ++i) {
                const dtPoly& poly = tile->polys[i];
                if (poly.getArea() != kCarveArea || poly.vertCount == 0) continue;
                float x = 0, z = 0;
                for (int v = 0; v < poly.vertCount; ++v) {
                    x += tile->verts[poly.verts[v] * 3];
                    z += tile->verts[poly.verts[v] * 3 + 2];
                }
                x /= poly.vertCount;
                z /= poly.vertCount;
                for (size_t c = 0; c < carves.size(); ++c)
                    if (inside(carves[c].outline, x, z)) carvePolys[c].push_back(base | static_cast<dtPolyRef>(i));
            }
        }
    }

    // Blocks the ground under every obstacle that stands and opens it under those that went;
    // returns the carves that opened.
    std::vector<const NavCarve*> updateCarves() {
        std::vector<const NavCarve*> opened;
        for (size_t c = 0; c < carves.size(); ++c) {
            bool stands = carveStands(carves[c]);
            if (stands == static_cast<bool>(carveStanding[c])) continue;
            carveStanding[c] = stands;
            for (dtPolyRef ref : carvePolys[c]) {
                int& count = coverCount[ref];
                count += stands ? 1 : -1;
                mesh->setPolyFlags(ref, count > 0 ? kBlockedFlag : kWalkFlag);
            }
            memoValid = false;
            if (!stands) opened.push_back(&carves[c]);
        }
        return opened;
    }

    // A walker whose straight way to its target crosses ground that opened may now have a
    // shorter path there.
    static bool crosses(const NavCarve& carve, Vec3 from, Vec3 to) {
        Vec2 centre(0), a(from.x, from.z), b(to.x, to.z);
        size_t n = carve.outline.size() / 2;
        for (size_t i = 0; i < n; ++i) centre += Vec2(carve.outline[2 * i], carve.outline[2 * i + 1]);
        centre /= static_cast<float>(n);
        float radius = 0;
        for (size_t i = 0; i < n; ++i)
            radius = std::max(radius, glm::distance(centre, Vec2(carve.outline[2 * i], carve.outline[2 * i + 1])));
        Vec2 ab = b - a;
        float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(centre - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
        return glm::distance(a + ab * t, centre) < radius;
    }

    int crowdSizeFor(int wanted) const {
        int size = std::max(wanted, kFirstCrowdSize);
        return settings.maxAgents > 0 ? std::min(size, settings.maxAgents) : size;
    }

    dtCrowd* makeCrowd(int size) {
        dtCrowd* made = dtAllocCrowd();
        if (!made->init(size, crowdMaxAgentRadius(settings.agentRadius), mesh)) {
            dtFreeCrowd(made);
            return nullptr;
        }
        configureCrowd(*made);
        made->getEditableFilter(0)->setExcludeFlags(kBlockedFlag);
        crowdSize = size;
        return made;
    }

    /// Moves every agent into a crowd twice the size; false at the scene's limit.
    bool growCrowd() {
        int size = crowdSizeFor(2 * crowdSize);
        if (size <= crowdSize) return false;
        int oldSize = crowdSize;
        dtCrowd* bigger = makeCrowd(size);
        if (!bigger) {
            crowdSize = oldSize;
            return false;
        }
        dtCrowd* old = std::exchange(crowd, bigger);
        for (auto& rp : agents) {
            AgentRecord& r = *rp;
            if (r.index < 0) continue;
            const dtCrowdAgent& was = *old->getAgent(r.index);
            dtCrowdAgentParams params = crowdAgentParams(r.applied);
            r.index = crowd->addAgent(was.npos, &params);
            dtCrowdAgent* now = crowd->getEditableAgent(r.index);
            dtVcopy(now->vel, was.vel);
            dtVcopy(now->dvel, was.dvel);
            // The new crowd plans its own path to the same target.
            if (r.hasTarget && r.requested && !r.stopped && !r.coasting && !r.arrived) walk(r);
            r.remainingFrame = -2;
        }
        dtFreeCrowd(old);
        return true;
    }

    dtPolyRef nearest(Vec3 p, const float* extents, Vec3& out) const {
        dtPolyRef ref = 0;
        float found[3];
        if (!query || dtStatusFailed(query->findNearestPoly(&p.x, extents, &filter, &ref, found)) || !ref) return 0;
        out = toVec(found);
        return ref;
    }

    dtPolyRef nearestForDestination(Vec3 p, Vec3& out) {
        if (memoValid && p == memoAsked) {
            out = memoPoint;
            return memoRef;
        }
        dtPolyRef ref = 0;
        for (auto& extents : kDestinationExtents)
            if ((ref = nearest(p, extents, out))) break;
        memoValid = true;
        memoAsked = p;
        memoRef = ref;
        memoPoint = out;
        return ref;
    }

    // ---- agents in and out of the crowd ----

    void park(AgentRecord& r, Vec3 where) {
        if (r.index >= 0) crowd->removeAgent(r.index);
        r.index = -1;
        r.parkedAt = where;
    }

    void place(AgentRecord& r, Vec3 where) {
        NavAgent& a = *r.agent;
        Vec3 on;
        if (!crowd || !nearest(where, kPlaceExtents, on)) return park(r, where);
        r.applied = settingsOf(a);
        dtCrowdAgentParams params = crowdAgentParams(r.applied);
        r.index = crowd->addAgent(&on.x, &params);
        if (r.index < 0 && growCrowd()) r.index = crowd->addAgent(&on.x, &params);
        if (r.index < 0) {
            if (!warnedFull)
                Log::error("navigation: the crowd is full at " + std::to_string(crowdSize) +
                           " agents, the navigation section's maxAgents; '" + a.object().name() + "' stays put");
            warnedFull = true;
            return park(r, where);
        }
        r.stopped = r.hasTarget = r.requested = r.arrived = r.coasting = false;
        r.remainingFrame = -2;
        a.nextPosition_ = on + Vec3(0, a.baseOffset, 0);
        a.velocity_ = Vec3(0);
        if (a.updatePosition) a.object().setPosition(a.nextPosition_);
        if (a.hasDestination_) a.destinationChanged_ = true;
    }

    void teleport(AgentRecord& r, Vec3 where) {
        if (r.index < 0) return place(r, where);
        Vec3 on;
        dtPolyRef ref = nearest(where, kPlaceExtents, on);
        if (!ref) return park(r, where);
        dtCrowdAgent* ag = crowd->getEditableAgent(r.index);
        dtVcopy(ag->npos, &on.x);
        ag->corridor.reset(ref, &on.x);
        ag->boundary.reset();
        ag->partial = false;
        ag->topologyOptTime = 0;
        ag->targetReplanTime = 0;
        ag->nneis = 0;
        ag->ncorners = 0;
        ag->desiredSpeed = 0;
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->vel, 0, 0, 0);
        r.agent->nextPosition_ = on + Vec3(0, r.agent->baseOffset, 0);
        r.agent->velocity_ = Vec3(0);
        r.remainingFrame = -2;
        r.requested = false;
        if (r.hasTarget && !r.stopped) walk(r);
    }

    // ---- steering ----

    void walk(AgentRecord& r) {
        crowd->requestMoveTarget(r.index, r.targetRef, &r.target.x);
        r.requested = true;
        r.arrived = r.coasting = false;
    }

    void halt(AgentRecord& r) {
        const float zero[3] = {0, 0, 0};
        const dtCrowdAgent& current = *crowd->getAgent(r.index);
        r.held = !r.hasTarget ? 0
                 : r.requested && !waitingForPath(current) && current.targetState == DT_CROWDAGENT_TARGET_VALID
                     ? pathLength(r)
                     : glm::distance(toVec(current.npos), r.target);
        crowd->requestMoveVelocity(r.index, zero);
        dtCrowdAgent* ag = crowd->getEditableAgent(r.index);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->vel, 0, 0, 0);
        ag->desiredSpeed = 0;
    }

    void takeDestination(AgentRecord& r) {
        NavAgent& a = *r.agent;
        a.destinationChanged_ = false;
        r.remainingFrame = -2;
        Vec3 on;
        dtPolyRef ref = nearestForDestination(a.asked_, on);
        if (!ref) {
            // Nowhere on the mesh to go: the agent halts where it is.
            r.hasTarget = r.requested = false;
            crowd->resetMoveTarget(r.index);
            return;
        }
        bool walking = r.hasTarget && r.requested && !r.stopped && !r.arrived && !r.coasting;
        a.destination_ = on;
        r.target = on;
        r.targetRef = ref;
        r.hasTarget = true;
        if (walking && moveTargetAlongPath(r)) return;
        r.requested = r.arrived = r.coasting = false;
        if (!r.stopped) walk(r);
    }

    // A destination that moved within the polygon its current path ends in keeps that path: only
    // its end point moves. Walkers that set their destination every frame (a marcher a step
    // ahead of itself) would otherwise plan a new path, and rebuild the walls around them, in
    // every frame.
    bool moveTargetAlongPath(AgentRecord& r) {
        dtCrowdAgent& ag = *crowd->getEditableAgent(r.index);
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.targetReplan || ag.targetRef != r.targetRef ||
            ag.corridor.getLastPoly() != r.targetRef)
            return false;
        if (!ag.corridor.moveTargetPosition(&r.target.x, query, crowd->getFilter(ag.params.queryFilterType)))
            return false;
        dtVcopy(ag.targetPos, ag.corridor.getTarget());
        return true;
    }

    void steer(AgentRecord& r) {
        NavAgent& a = *r.agent;
        CrowdAgentSettings wanted = settingsOf(a);
        wanted.avoidance = wanted.avoidance && !nearPathEnd(*crowd->getAgent(r.index), a.radius);
        if (a.isStopped != r.stopped) {
            r.stopped = a.isStopped;
            if (r.stopped) halt(r);
            else if (r.hasTarget && !a.destinationChanged_) walk(r);
        }
        if (a.destinationChanged_) takeDestination(r);
        // After this frame's requests: nothing else asks the crowd anything before it moves.
        wanted.avoidance = wanted.avoidance && !standsStill(*crowd->getAgent(r.index));
        if (!(wanted == r.applied)) {
            dtCrowdAgentParams params = crowdAgentParams(wanted);
            crowd->updateAgentParameters(r.index, &params);
            r.applied = wanted;
        }
    }

    void arrive(AgentRecord& r, float dt) {
        NavAgent& a = *r.agent;
        if (!r.hasTarget || !r.requested || r.stopped || r.arrived) return;
        const dtCrowdAgent& ag = *crowd->getAgent(r.index);
        if (!a.autoBraking) {
            // The crowd slows down within two radii of the end; take over before it does.
            bool endInReach = ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.ncorners == 1 &&
                              (ag.cornerFlags[0] & DT_STRAIGHTPATH_END) &&
                              dtVdist2D(ag.npos, ag.cornerVerts) < 2 * a.radius + a.speed * dt;
            r.coasting = r.coasting || endInReach;
            if (r.coasting) {
                Vec3 position = toVec(ag.npos);
                if (glm::distance(position, r.target) <= std::max({a.stoppingDistance, a.speed * dt, kArrival})) {
                    halt(r);
                    r.arrived = true;
                } else {
                    Vec3 v = normalized(r.target - position) * a.speed;
                    crowd->requestMoveVelocity(r.index, &v.x);
                }
                return;
            }
        }
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        bool complete = false;
        float length = cornerPathLength(ag, complete);
        if (complete && length <= std::max(a.stoppingDistance, kArrival)) {
            halt(r);
            r.arrived = true;
        }
    }

    void follow(AgentRecord& r, float dt) {
        NavAgent& a = *r.agent;
        const dtCrowdAgent& ag = *crowd->getAgent(r.index);
        a.nextPosition_ = toVec(ag.npos) + Vec3(0, a.baseOffset, 0);
        a.velocity_ = toVec(ag.vel);
        r.remainingFrame = -2;
        arrive(r, dt);
        SceneObject& o = a.object();
        if (a.updatePosition && o.position() != a.nextPosition_) o.setPosition(a.nextPosition_);
        Vec3 flat(a.velocity_.x, 0, a.velocity_.z);
        if (a.updateRotation && glm::length(flat) > kTurnSpeed)
            o.setRotation(rotateTowards(o.rotation(), lookRotation(flat), a.angularSpeed * dt));
    }

    void update(float dt) {
        // The crowd replans a path that runs into blocked ground by itself; ground that opens
        // may offer a shorter way to those whose straight way crosses it, so they plan again.
        for (const NavCarve* opened : updateCarves())
            for (auto& r : agents)
                if (r->index >= 0 && r->hasTarget && r->requested && !r->stopped && !r->arrived && !r->coasting &&
                    crosses(*opened, toVec(crowd->getAgent(r->index)->npos), r->target))
                    walk(*r);
        // One pass over the agents before the crowd moves them, which also notes those that
        // hold their ground or block others: a crowd of thousands is not walked four times.
        held.clear();
        blockers.clear();
        for (auto& rp : agents) {
            AgentRecord& r = *rp;
            NavAgent& a = *r.agent;
            Vec3 standing = a.object().position() - Vec3(0, a.baseOffset, 0);
            if (r.index < 0) {
                // Off the mesh: an agent that moves its object comes back when the object does.
                if (a.updatePosition && standing != r.parkedAt) place(r, standing);
                if (r.index < 0) continue;
            } else if (a.updatePosition && glm::distance(a.object().position(), a.nextPosition_) > 1e-3f) {
                teleport(r, standing);  // the game moved the object
                if (r.index < 0) continue;
            }
            steer(r);
            if (!a.pushable && Impl::standing(r)) held.emplace_back(&r, Vec3(0));
            if (a.blocksAgents) blockers.push_back(&r);
        }
        holdUnpushable();
        crowd->update(dt, nullptr);
        restoreUnpushable();
        keepOutOfHulls();
        for (auto& r : agents)
            if (r->index >= 0) follow(*r, dt);
    }

    // ---- agents that others may not move ----

    static bool standing(const AgentRecord& r) { return !r.hasTarget || r.stopped || r.arrived; }

    void moveAlongMesh(dtCrowdAgent& ag, Vec3 to) {
        ag.corridor.movePosition(&to.x, query, crowd->getFilter(ag.params.queryFilterType));
        dtVcopy(ag.npos, ag.corridor.getPos());
    }

    // The crowd resolves overlaps by pushing both agents apart; an agent that is not pushable
    // and stands is put back where it stood, so that the other one keeps out of its way alone.
    // Where they stand is read once every agent has been placed and steered (a crowd that grew
    // meanwhile placed them anew).
    void holdUnpushable() {
        for (auto& [r, at] : held) at = toVec(crowd->getAgent(r->index)->npos);
    }

    void restoreUnpushable() {
        for (auto& [r, at] : held) {
            dtCrowdAgent& ag = *crowd->getEditableAgent(r->index);
            moveAlongMesh(ag, at);
            dtVset(ag.vel, 0, 0, 0);
        }
    }

    const BoxCollider* hullBoxOf(AgentRecord& r) {
        std::uint64_t version = r.agent->scene().structureVersion();
        if (version != r.hullBoxVersion) {
            r.hullBox = r.agent->object().get<BoxCollider>();
            r.hullBoxVersion = version;
        }
        return r.hullBox;
    }

    // Every agent stops at the box of an agent that blocks others: it is moved out to the box's
    // side and loses the part of its velocity that points into the box.
    void keepOutOfHulls() {
        for (AgentRecord* b : blockers) {
            const BoxCollider* box = hullBoxOf(*b);
            std::optional<Hull> hull = box ? hullOf(*box) : std::nullopt;
            if (!hull) continue;
            for (auto& r : agents) {
                if (r->index < 0 || r.get() == b) continue;
                dtCrowdAgent& ag = *crowd->getEditableAgent(r->index);
                Vec3 at = toVec(ag.npos);
                Vec3 out = outsideHull(*hull, at, r->agent->radius, r->agent->height);
                if (out == at) continue;
                moveAlongMesh(ag, out);
                Vec3 away = Vec3(out.x - at.x, 0, out.z - at.z);
                away = normalized(away);
                Vec3 v = toVec(ag.vel);
                float inward = glm::dot(v, away);
                if (inward < 0) v -= away * inward;
                dtVcopy(ag.vel, &v.x);
            }
        }
    }

    float pathLength(const AgentRecord& r) const {
        const dtCrowdAgent& ag = *crowd->getAgent(r.index);
        // The crowd's corners already reach the end of a short path: no need to pull the
        // whole corridor straight again.
        bool complete = false;
        float alongCorners = cornerPathLength(ag, complete);
        if (complete) return alongCorners;
        float points[kMaxStraightPath * 3];
        int count = 0;
        if (dtStatusFailed(query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                                   ag.corridor.getPathCount(), points, nullptr, nullptr, &count,
                                                   kMaxStraightPath)))
            return alongCorners;
        float length = 0;
        for (int i = 1; i < count; ++i) length += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
        return length;
    }
};

Navigation::Navigation(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Navigation::~Navigation() = default;

bool Navigation::hasNavMesh() const { return impl_->mesh != nullptr; }

std::vector<std::vector<Vec3>> Navigation::meshPolygons() const {
    std::vector<std::vector<Vec3>> polygons;
    const dtNavMesh* mesh = impl_->mesh;
    if (!mesh) return polygons;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Ground under a standing obstacle is cut out for now.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || (poly.flags & kBlockedFlag)) continue;
            std::vector<Vec3>& corners = polygons.emplace_back();
            for (int v = 0; v < poly.vertCount; ++v) corners.push_back(toVec(&tile->verts[poly.verts[v] * 3]));
        }
    }
    return polygons;
}

std::vector<Vec3> Navigation::pathCorners(const NavAgent& agent) const {
    const AgentRecord* r = agent.record_;
    if (!r || r->index < 0 || !r->hasTarget) return {};
    const dtCrowdAgent& ag = *impl_->crowd->getAgent(r->index);
    std::vector<Vec3> corners;
    for (int i = 0; i < ag.ncorners; ++i) corners.push_back(toVec(&ag.cornerVerts[i * 3]));
    return corners;
}

std::optional<Vec3> Navigation::nearestPoint(Vec3 point) const {
    Vec3 out;
    for (auto& extents : kDestinationExtents)
        if (impl_->nearest(point, extents, out)) return out;
    return std::nullopt;
}

const NavSettings& Navigation::settings() const { return impl_->settings; }
int Navigation::meshesBuilt() const { return impl_->built; }

void Navigation::readSceneSection(const std::string&, const Json& value) {
    impl_->pending = NavSettings::fromJson(value);
    impl_->pendingRead = true;
}

Json Navigation::sceneSectionSchema(const std::string&) const {
    return NavSettings::schema();
}

void Navigation::sceneLoaded() {
    impl_->releaseMesh();
    impl_->settings = impl_->pendingRead ? impl_->pending : NavSettings{};
    impl_->pendingRead = false;
    impl_->warnedFull = false;
    impl_->buildMesh();
    if (!impl_->mesh && !impl_->agents.empty())
        Log::warning("navigation: the scene has agents but no navigation mesh (no collider is marked walkable); they stay put");
    for (auto& r : impl_->agents) impl_->place(*r, r->agent->object().position() - Vec3(0, r->agent->baseOffset, 0));
}

void Navigation::sceneUnloading() { impl_->releaseMesh(); }

void Navigation::afterUpdate() {
    float dt = impl_->engine.time().deltaTime();
    if (impl_->crowd && dt > 0) impl_->update(dt);
}

void Navigation::join(NavAgent& agent) {
    auto r = std::make_unique<AgentRecord>();
    r->agent = &agent;
    r->slot = impl_->agents.size();
    agent.record_ = r.get();
    impl_->agents.push_back(std::move(r));
    if (impl_->crowd) impl_->place(*agent.record_, agent.object().position() - Vec3(0, agent.baseOffset, 0));
}

void Navigation::leave(NavAgent& agent) {
    AgentRecord* r = agent.record_;
    if (!r) return;
    if (r->index >= 0) impl_->crowd->removeAgent(r->index);
    agent.record_ = nullptr;
    auto& list = impl_->agents;
    size_t slot = r->slot;
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
    list.pop_back();
}

void Navigation::teleport(NavAgent& agent, Vec3 position) {
    if (agent.record_ && impl_->crowd) impl_->teleport(*agent.record_, position - Vec3(0, agent.baseOffset, 0));
}

bool Navigation::pathPending(const NavAgent& agent) const {
    const AgentRecord* r = agent.record_;
    if (agent.destinationChanged_) return true;
    if (!r || r->index < 0 || !r->hasTarget) return false;
    return !r->requested || waitingForPath(*impl_->crowd->getAgent(r->index));
}

float Navigation::remainingDistance(const NavAgent& agent) const {
    if (!agent.hasDestination_) return 0;
    const AgentRecord* r = agent.record_;
    float straight = glm::distance(agent.nextPosition_ - Vec3(0, agent.baseOffset, 0), agent.destination_);
    if (!r || r->index < 0 || !r->hasTarget || pathPending(agent)) return straight;
    if (r->stopped || r->arrived) return r->held;
    if (r->coasting) return glm::distance(agent.nextPosition_ - Vec3(0, agent.baseOffset, 0), r->target);
    long frame = impl_->engine.time().frame();
    if (r->remainingFrame != frame) {
        r->remaining = impl_->pathLength(*r);
        r->remainingFrame = frame;
    }
    return r->remaining;
}

bool Navigation::isOnNavMesh(const NavAgent& agent) const { return agent.record_ && agent.record_->index >= 0; }

}  // namespace ta
