#pragma once
#include "platform/core/asset.h"

namespace ta {

/// The player record that the level controller and the tank share while a level runs. One asset,
/// shared by reference; nothing writes it back to disk, so changes last only for this run.
class ScriptableObjectPlayerData : public Asset {
public:
    static void describe(Describe<ScriptableObjectPlayerData>& d);

    /// Heart icons on the tank's panel: one per full 100.
    int Health = 999;
    bool testingz = true;
    /// Whether the aiming overlay may appear during a drag.
    bool isAiming = false;
    int EnemiesLeft = 0;
};

}  // namespace ta
