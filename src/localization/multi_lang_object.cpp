/*
 * Switches each listed object on or off by comparing its entry's language with the current one.
 */
#include "localization/multi_lang_object.h"

namespace ta {

void MultiLangObject::describe(Describe<MultiLangObject>& d) {
    d.field("translations", &MultiLangObject::translations)
        .state("_currentLanguage", static_cast<Language MultiLangObject::*>(&MultiLangObject::_currentLanguage));
}

void MultiLangObject::Refresh() {
    // Entries for one object under Russian, then English: in Russian it is activated, then
    // deactivated, and ends hidden.
    for (const SwitchObject& entry : translations)
        if (entry.obj) entry.obj->setActive(entry.lang == _currentLanguage);
}

}  // namespace ta
