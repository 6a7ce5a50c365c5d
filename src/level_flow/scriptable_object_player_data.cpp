#include "level_flow/scriptable_object_player_data.h"

namespace ta {

void ScriptableObjectPlayerData::describe(Describe<ScriptableObjectPlayerData>& d) {
    d.field("Health", &ScriptableObjectPlayerData::Health)
        .field("testingz", &ScriptableObjectPlayerData::testingz)
        .field("isAiming", &ScriptableObjectPlayerData::isAiming)
        .field("EnemiesLeft", &ScriptableObjectPlayerData::EnemiesLeft);
}

}  // namespace ta
