#pragma once
#include "localization/language.h"
#include "platform/core/component.h"

namespace ta {

/// Base of the label-driven localized components: while enabled it follows the language of the
/// LanguageManager, refreshing when enabled and on every change; a disabled one keeps what it
/// showed last.
class MultiLangComponent : public Component {
public:
    void onEnable() override;
    void onDisable() override;

protected:
    Language currentLanguage() const { return _currentLanguage; }
    /// Stores the language and refreshes.
    void setCurrentLanguage(Language language);
    /// Shows what belongs to the current language; nothing here.
    virtual void Refresh() {}

    Language _currentLanguage = Language::Russian;

private:
    void OnLanguageRefresh();
};

/// Finds a component on the object on first use and keeps it.
template <class T>
T* cachedOn(Component& owner, Ref<T>& cache) {
    if (!cache) cache.reset(owner.get<T>());
    return cache.get();
}

/// Subscribes `hook` of `component` to the language changes, after calling it once.
void followLanguage(Component& component, const std::function<void()>& hook);
/// Ends the subscription of `component`.
void stopFollowingLanguage(Component& component);

}  // namespace ta
