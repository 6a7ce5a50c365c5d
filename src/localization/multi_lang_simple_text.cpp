/*
 * Picks the text for the current language and writes it to the object's text component, if there
 * is one.
 */
#include "localization/multi_lang_simple_text.h"

namespace ta {

std::string MultiLangSimpleTextBase::GetCurrentText() const {
    const SwitchText* entry = current();
    // An entry with empty text shows as empty; the placeholder stands for a missing entry.
    return entry ? entry->text : kNotTranslated;
}

void MultiLangSimpleTextUI::RefreshString(const std::string& str) {
    if (Text* t = text()) t->text = str;
}

void MultiLangSimpleTextMesh::RefreshString(const std::string& str) {
    if (TextMesh* t = cachedOn(*this, _text)) t->text = str;
}

}  // namespace ta
