/*
 * Keeps one interface language for the process and one manager in use, both in a shared state that
 * outlives single scenes. A manager's start chooses the language, or takes over the one already
 * set, and `setCurrentLang` stores and announces it. Label lookups find the label by id and then
 * ask it for the text in the current language.
 */
#include "localization/language_manager.h"

#include "localization/labels_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/text/system_locale.h"

namespace ta {

void LanguageManager::describe(Describe<LanguageManager>& d) {
    d.field("autoDetectLanguage", &LanguageManager::autoDetectLanguage)
        .field("defaultLanguage", &LanguageManager::defaultLanguage)
        .state("_currentLang", &LanguageManager::_currentLang)
        .message("SetEnglishLang", &LanguageManager::SetEnglishLang)
        .message("SetRussianLang", &LanguageManager::SetRussianLang)
        .message("SetKazakhLang", &LanguageManager::SetKazakhLang)
        // Awake before the scene's localized components, so that a scene's own manager is in use.
        .createOrder(-10);
}

LanguageManager::ProcessState& LanguageManager::state() {
    // Built on the first call, so it is ready whichever component asks first.
    static ProcessState process;
    return process;
}

void LanguageManager::resetProcessState() {
    state() = ProcessState{};
}

LanguageChanged& LanguageManager::onLanguageChanged() {
    return state().onLanguageChanged;
}

// Tries the held manager, then one found in the scene, and only then makes a new one. The made one
// is kept across loads, so later scenes find it still held.
LanguageManager& LanguageManager::instance(Scene& scene) {
    ProcessState& s = state();
    if (s._instance) return *s._instance;
    if (auto* found = scene.findObjectOfType<LanguageManager>()) {
        s._instance.reset(found);
        return *found;
    }
    SceneObject& holder = scene.create("LanguageManager");
    scene.keepAcrossLoads(holder);
    LanguageManager& made = holder.add<LanguageManager>();
    s._instance.reset(&made);
    return made;
}

Language LanguageManager::currentLang(Scene& scene) {
    return instance(scene)._currentLang;
}

void LanguageManager::setCurrentLang(Scene& scene, Language language) {
    Log::info("LanguageManager: language " + languageName(language));
    // The language is stored in both places before the hooks run, because a hook that calls
    // `currentLang` or `GetString` must already get the new one.
    ProcessState& s = state();
    s.currentGlobalLang = language;
    s.initLang = true;
    instance(scene)._currentLang = language;
    if (!s.onLanguageChanged.empty()) s.onLanguageChanged.notify();
}

void LanguageManager::onEnable() {
    // The first manager enabled holds the place; a later one does not displace it while it is
    // still held.
    if (!state()._instance) state()._instance.reset(this);
}

void LanguageManager::onStart() {
    // A language set earlier in the process wins over detection and the default, so a new scene's
    // manager does not undo the player's choice. Setting it again also refreshes the subscribers.
    if (state().initLang) {
        setCurrentLang(scene(), state().currentGlobalLang);
        return;
    }
    setCurrentLang(scene(), autoDetectLanguage ? GetSystemLanguage(scene()) : defaultLanguage);
    Log::info("LanguageManager: initialized. Current language: " + languageName(currentLang(scene())));
}

// The reference points into the loaded labels data: it must not be kept across
// `LabelsData::reload`, which replaces that data. Unknown ids all share the one default label, so
// a change made through it shows for each of them.
Label& LanguageManager::GetLabel(int labelID) {
    for (Label& label : LabelsData::labels())
        if (label.id() == labelID) return label;
    return LabelsData::defaultLabel();
}

std::string LanguageManager::GetString(Scene& scene, int labelID) {
    return GetLabel(labelID).Get(currentLang(scene));
}

std::string LanguageManager::GetString(int labelID, Language lang) {
    return GetLabel(labelID).Get(lang);
}

// Compares exact lowercase codes without a region: "uk" gives Russian, while "kk" or "en-US" gives
// `fallback`.
Language LanguageManager::mapSystemLanguage(const std::string& code, Language fallback) {
    if (code == "be" || code == "ru" || code == "uk") return Language::Russian;
    if (code == "en") return Language::English;
    return fallback;
}

Language LanguageManager::GetSystemLanguage(Scene& scene) {
    return mapSystemLanguage(systemLanguageCode(), instance(scene).defaultLanguage);
}

}  // namespace ta
