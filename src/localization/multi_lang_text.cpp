/*
 * Turns a label id into displayed text: Refresh looks it up, capitalizes it if asked, and passes
 * it to the subclass's VisualizeString.
 */
#include "localization/multi_lang_text.h"

#include "localization/language_manager.h"
#include "platform/text/system_locale.h"
#include "platform/text/upper_case.h"

namespace ta {

void MultiLangTextBase::setLabelID(int id) {
    _labelID = id;
    Refresh();
}

void MultiLangTextBase::Refresh() {
    std::string text = LanguageManager::GetString(scene(), _labelID);
    // The `ta::` is needed, because inside the class plain `toUpper` names the bool member. The
    // result replaces the local string.
    if (toUpper) text = ta::toUpper(text, systemLocale());
    VisualizeString(text);
}

Text* MultiLangTextUI::text() {
    return cachedOn(*this, _text);
}

void MultiLangTextUI::VisualizeString(const std::string& str) {
    if (Text* t = text()) t->text = str;
}

void MultiLangTextMesh::VisualizeString(const std::string& str) {
    if (TextMesh* t = cachedOn(*this, _text)) t->text = str;
}

}  // namespace ta
