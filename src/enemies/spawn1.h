#pragma once
#include <vector>

#include "platform/core/component.h"

namespace ta {

/// Adds a copy of its enemy template to the level every `spawnTime` seconds of game time, at one
/// of its spawn points drawn at random. It keeps no hold on the copies: each lives by its own
/// components, however many there are.
class spawn1 : public Component {
public:
    static void describe(Describe<spawn1>& d);

    /// Delay before the first copy and between copies; read once, before the first frame.
    float spawnTime = 7.0f;
    Ref<SceneObject> enemy;
    /// Where copies appear, with the point's rotation.
    std::vector<Ref<SceneObject>> spawnPoints;

    void onStart() override;
    /// Makes one copy at a random spawn point (none without points).
    void Spawn();
};

}  // namespace ta
