#pragma once
#include <string>

#include "localization/label.h"
#include "localization/language.h"
#include "localization/language_changed.h"
#include "platform/core/component.h"

namespace ta {

/// Holds the interface language for the whole process: chosen at start from the device or a
/// default, switched by the player, announced to every localized component, and used for label
/// lookups. A scene may carry one; otherwise one is made on demand and kept across scene loads.
/// The language is not stored: every start of the program chooses again.
///
/// The operations that may have to find or make the manager take the scene to look in.
class LanguageManager : public Component {
public:
    static void describe(Describe<LanguageManager>& d);

    bool autoDetectLanguage = true;
    Language defaultLanguage = Language::Russian;

    /// The manager in use's language.
    static Language currentLang(Scene& scene);
    /// Logs, stores the language process-wide, gives it to the manager in use and notifies every
    /// subscriber before it returns (also when the language is already current).
    static void setCurrentLang(Scene& scene, Language language);

    /// Bound to the language buttons.
    void SetEnglishLang() { setCurrentLang(scene(), Language::English); }
    void SetRussianLang() { setCurrentLang(scene(), Language::Russian); }
    void SetKazakhLang() { setCurrentLang(scene(), Language::Kazakh); }

    /// The first label with that id, else the default label.
    static Label& GetLabel(int labelID);
    /// The label's text in the current language ("not translated " where it has none).
    static std::string GetString(Scene& scene, int labelID);
    static std::string GetString(int labelID, Language lang);
    /// The device's language: Belarusian, Russian and Ukrainian give Russian, English gives
    /// English, any other the manager in use's `defaultLanguage`.
    static Language GetSystemLanguage(Scene& scene);
    /// The language a device language code ("uk", "kk") maps to, `fallback` for the unmapped.
    static Language mapSystemLanguage(const std::string& code, Language fallback);

    /// The refresh hooks of the localized components.
    static LanguageChanged& onLanguageChanged();

    /// The last language set in this process, and whether one has been set.
    static Language currentGlobalLang() { return state().currentGlobalLang; }
    static bool initLang() { return state().initLang; }
    /// Back to the state of a program that has just started: no language set, no manager held,
    /// nobody subscribed. For runs of the program that start it again inside one process.
    static void resetProcessState();

    void onEnable() override;
    void onStart() override;

private:
    struct ProcessState {
        Language currentGlobalLang = Language::Russian;
        Ref<LanguageManager> _instance;
        bool initLang = false;
        LanguageChanged onLanguageChanged;
    };
    static ProcessState& state();
    static LanguageManager& instance(Scene& scene);

    Language _currentLang = Language::Russian;
};

}  // namespace ta
