#pragma once
// The floor of a crowd update: the navigation mesh of a loaded scene and its agents, driven
// straight through a bare Detour crowd with the game's crowd set-up.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/core/engine.h"

namespace ta::bench {

class PlainCrowd {
public:
    /// One crowd agent per NavAgent of the engine's scene, with that agent's settings.
    explicit PlainCrowd(Engine& engine);
    ~PlainCrowd();
    PlainCrowd(const PlainCrowd&) = delete;
    PlainCrowd& operator=(const PlainCrowd&) = delete;

    /// One nearest-poly look-up, a move request per agent (or, while the target stays in the
    /// polygon an agent's path ends in, a move of that path's end), one crowd update, then
    /// positions and velocities read back.
    void frame(Vec3 target, float dt);
    const std::vector<Vec3>& positions() const { return positions_; }
    /// Takes every agent out of the crowd.
    void removeAll();

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::vector<int> indices_;
    std::vector<Vec3> positions_, velocities_;
};

}  // namespace ta::bench
