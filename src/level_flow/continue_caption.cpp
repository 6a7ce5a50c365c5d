#include "level_flow/continue_caption.h"

#include "level_flow/progress_keys.h"

namespace ta {

void ContinueCaption::describe(Describe<ContinueCaption>& d) {
    d.field("caption", &ContinueCaption::caption).field("prefix", &ContinueCaption::prefix);
}

void ContinueCaption::onStart() {
    // The same read as the menu's start of play, so the caption names the level it opens.
    int level = prefs().getInt(progress::kMaxOpenedLevel, progress::kMaxOpenedLevelDefault);
    caption->text = prefix + std::to_string(level);
}

}  // namespace ta
