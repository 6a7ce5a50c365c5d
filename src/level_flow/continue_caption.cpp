#include "level_flow/continue_caption.h"

#include "level_flow/progress_keys.h"
#include "localization/language_manager.h"
#include "localization/multi_lang_component.h"

namespace ta {

void ContinueCaption::describe(Describe<ContinueCaption>& d) {
    d.field("caption", &ContinueCaption::caption)
        .field("prefix", &ContinueCaption::prefix)
        .field("labelID", &ContinueCaption::labelID);
}

void ContinueCaption::onEnable() {
    followLanguage(*this, [this] { refresh(); });
}

void ContinueCaption::onDisable() {
    stopFollowingLanguage(*this);
}

void ContinueCaption::refresh() {
    // The same read as the menu's start of play, so the caption names the level it opens.
    const std::string level =
        std::to_string(prefs().getInt(progress::kMaxOpenedLevel, progress::kMaxOpenedLevelDefault));
    if (labelID < 0) {
        caption->text = prefix + level;
        return;
    }
    std::string text = LanguageManager::GetString(scene(), labelID);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, level);
    caption->text = text;
}

}  // namespace ta
