/*
 * Ends the level when the object tagged "Player" touches the portal. It decides from stored keys,
 * two of which the level controller writes at its start, so it needs no reference to that
 * controller. The freeze runs as a sequence, letting the game go on briefly behind the panel.
 */
#include "level_flow/level_complete.h"

#include "level_flow/manager.h"
#include "level_flow/progress_keys.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"

namespace ta {

namespace {
constexpr float kFreezeDelay = 0.5f;
}

void LevelComplete::describe(Describe<LevelComplete>& d) {
    d.field("panelLevelComplete", &LevelComplete::panelLevelComplete)
        .field("btnNextLevel", &LevelComplete::btnNextLevel)
        .sequence("freeze", &LevelComplete::freeze);
}

void LevelComplete::onCollisionBegin(const Collision& collision) {
    SceneObject& other = *collision.object();
    if (other.tag() != "Player") return;
    other.sendMessage("stopSound");
    // A level built without the sound manager still completes, silently.
    if (Manager::Instance)
        Manager::Instance->startSequence("SoundWin");
    else
        Log::warning("LevelComplete: no sound manager in this level, so no win sound");

    int currentLevel = prefs().getInt(progress::kCurrentLevel, progress::kCurrentLevelDefault);
    int maxOpenedLevel = prefs().getInt(progress::kMaxOpenedLevel, progress::kMaxOpenedLevelDefault);
    int maxLevels = prefs().getInt(progress::kMaxLevels, progress::kMaxLevelsDefault);
    // On level 2 of 4, level 3 exists and a stored maximum of 2 rises to 3. On level 4, 5 exceeds
    // 4, so nothing is stored and the button is hidden.
    bool nextExists = currentLevel + 1 <= maxLevels;
    // Progress is never lowered: replaying an early level leaves later ones open.
    if (nextExists && currentLevel + 1 > maxOpenedLevel) prefs().setInt(progress::kMaxOpenedLevel, currentLevel + 1);
    btnNextLevel->object().setActive(nextExists);
    panelLevelComplete->setActive(true);
    startSequence(freeze(), "freeze");
}

Sequence LevelComplete::freeze() {
    // The wait counts game time, so it must end before the scale becomes 0.
    co_await wait(kFreezeDelay);
    time().setTimeScale(0);
}

}  // namespace ta
