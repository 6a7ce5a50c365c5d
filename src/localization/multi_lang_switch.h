#pragma once
#include <vector>

#include "localization/language_manager.h"
#include "localization/multi_lang_component.h"
#include "localization/switch_pairs.h"

namespace ta {

/// What every self-contained localized component shares: its list of pairs and the following of
/// the language. `Refresh` applies the current language's entry (nullptr when the list has none)
/// to the target.
template <class Pair>
class MultiLangSwitch : public Component {
public:
    std::vector<Pair> translations;

    void onEnable() override {
        followLanguage(*this, [this] { OnLanguageRefresh(); });
    }
    void onDisable() override { stopFollowingLanguage(*this); }

protected:
    template <class T>
    static void describeSwitch(Describe<T>& d) {
        d.field("translations", static_cast<std::vector<Pair> T::*>(&T::translations))
            .state("_currentLanguage", static_cast<Language T::*>(&T::_currentLanguage));
    }

    Language currentLanguage() const { return _currentLanguage; }
    void setCurrentLanguage(Language language) {
        _currentLanguage = language;
        refreshCurrent();
    }
    /// The first entry of the current language, or nullptr.
    const Pair* current() const {
        for (const Pair& p : translations)
            if (p.lang == _currentLanguage) return &p;
        return nullptr;
    }
    /// The current language's `member`, or the empty value when the list has no entry for it.
    template <class V>
    V currentContent(V Pair::*member) const {
        const Pair* entry = current();
        return entry ? entry->*member : V{};
    }
    virtual void refreshCurrent() = 0;

    Language _currentLanguage = Language::Russian;

private:
    void OnLanguageRefresh() {
        _currentLanguage = LanguageManager::currentLang(scene());
        refreshCurrent();
    }
};

}  // namespace ta
