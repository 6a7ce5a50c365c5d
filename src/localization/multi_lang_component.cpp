/*
 * Keeps label-driven components in step with the manager's language: enabling refreshes once and
 * subscribes, disabling unsubscribes.
 */
#include "localization/multi_lang_component.h"

#include "localization/language_manager.h"

namespace ta {

void followLanguage(Component& component, const std::function<void()>& hook) {
    hook();
    // The component's address is the key that stopFollowingLanguage unsubscribes by. The hooks
    // capture `this`, so the subscription must end before the component does.
    LanguageManager::onLanguageChanged().subscribe(&component, hook);
}

void stopFollowingLanguage(Component& component) {
    LanguageManager::onLanguageChanged().unsubscribe(&component);
}

void MultiLangComponent::setCurrentLanguage(Language language) {
    _currentLanguage = language;
    Refresh();
}

void MultiLangComponent::OnLanguageRefresh() {
    _currentLanguage = LanguageManager::currentLang(scene());
    Refresh();
}

void MultiLangComponent::onEnable() {
    followLanguage(*this, [this] { OnLanguageRefresh(); });
}

void MultiLangComponent::onDisable() {
    stopFollowingLanguage(*this);
}

}  // namespace ta
