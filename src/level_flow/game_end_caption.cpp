#include "level_flow/game_end_caption.h"

#include "level_flow/progress_keys.h"

namespace ta {

void GameEndCaption::describe(Describe<GameEndCaption>& d) { d.field("caption", &GameEndCaption::caption).required(); }

void GameEndCaption::onEnable() { refresh(); }

void GameEndCaption::onLateUpdate() { refresh(); }

void GameEndCaption::refresh() {
    // The level exit's own test for a next level, on the same stored keys.
    const int current = prefs().getInt(progress::kCurrentLevel, progress::kCurrentLevelDefault);
    const int levels = prefs().getInt(progress::kMaxLevels, progress::kMaxLevelsDefault);
    caption->setActive(current + 1 > levels);
}

}  // namespace ta
