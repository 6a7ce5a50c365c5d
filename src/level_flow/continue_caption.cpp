#include "level_flow/continue_caption.h"

#include "level_flow/continue_level.h"
#include "level_flow/label_text.h"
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
    // The same rule as the menu's start of play, so the caption names the level it opens.
    const std::string level = std::to_string(continueLevel(engine()).level);
    if (labelID < 0) {
        caption->text = prefix + level;
        return;
    }
    caption->text = withValue(LanguageManager::GetString(scene(), labelID), level);
}

}  // namespace ta
