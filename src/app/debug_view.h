#pragma once
// The debug view of a level (F3, `--debug-draw`): gathers, once a frame while it is on, what the
// game sees into the `DebugDraw` lists: the navigation mesh, colliders, agents' paths, the
// enemies' sight and strike reaches, their way points and routes, spawn points and the exit.
#include "platform/core/service.h"

namespace ta {

class DebugDraw;
class Engine;

class DebugView : public Service {
public:
    explicit DebugView(Engine& engine) : engine_(engine) {}

    /// Frame step 7, before the renderer draws: nothing at all while the view is off.
    void render() override;

private:
    void gatherNavMesh(DebugDraw& draw);
    void gatherColliders(DebugDraw& draw);
    void gatherAgents(DebugDraw& draw);
    void gatherEnemies(DebugDraw& draw);
    void gatherLevel(DebugDraw& draw);

    Engine& engine_;
};

}  // namespace ta
