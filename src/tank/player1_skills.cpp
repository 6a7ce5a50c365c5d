/*
 * Loads the tank's three skill levels from the preference store and raises them one by one,
 * updating the stored number and the member together.
 */
#include "level_flow/progress_keys.h"
#include "platform/core/preference_store.h"
#include "tank/player1.h"

namespace ta {

void Player1::updateSkills() {
    levelHealth = prefs().getInt(progress::kLevelHealth, progress::kSkillLevelDefault);
    levelFiring = prefs().getInt(progress::kLevelFiring, progress::kSkillLevelDefault);
    levelSpeed = prefs().getInt(progress::kLevelSpeed, progress::kSkillLevelDefault);
}

// Counts up from the stored level, not the member; a key without a value yields the default plus
// one.
int Player1::raiseSkill(const char* key) {
    int raised = prefs().getInt(key, progress::kSkillLevelDefault) + 1;
    prefs().setInt(key, raised);
    return raised;
}

void Player1::addLevelHealth() { levelHealth = raiseSkill(progress::kLevelHealth); }
void Player1::addLevelFiring() { levelFiring = raiseSkill(progress::kLevelFiring); }
void Player1::addLevelSpeed() { levelSpeed = raiseSkill(progress::kLevelSpeed); }

}  // namespace ta
