#include "level_flow/scriptable_object_player_data.h"

namespace ta {

namespace {
// The level's panel shows a heart for every 100 health; past 100 hearts it only fills memory.
bool isHealthWithinIcons(const int& health) {
    return health >= 0 && health <= 10000;
}
}  // namespace

void ScriptableObjectPlayerData::describe(Describe<ScriptableObjectPlayerData>& d) {
    d.field("Health", &ScriptableObjectPlayerData::Health, &isHealthWithinIcons, "from 0 to 10000 (100 heart icons)")
        .field("testingz", &ScriptableObjectPlayerData::testingz)
        .field("isAiming", &ScriptableObjectPlayerData::isAiming)
        .field("EnemiesLeft", &ScriptableObjectPlayerData::EnemiesLeft);
}

}  // namespace ta
