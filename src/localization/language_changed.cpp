#include "localization/language_changed.h"

#include <algorithm>

namespace ta {

void LanguageChanged::subscribe(const void* owner, std::function<void()> hook) {
    hooks_.push_back({owner, std::move(hook), nextSerial_++});
}

void LanguageChanged::unsubscribe(const void* owner) {
    std::erase_if(hooks_, [&](const Hook& h) { return h.owner == owner; });
}

void LanguageChanged::notify() {
    // A refresh may enable or disable other components (an object set switching its objects), so
    // the list is walked by serial: hooks added meanwhile have refreshed on enabling, and hooks
    // removed meanwhile belong to components that keep what they showed.
    std::vector<unsigned> serials;
    for (const Hook& h : hooks_) serials.push_back(h.serial);
    for (unsigned serial : serials) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.serial == serial; });
        if (it == hooks_.end()) continue;
        auto call = it->call;
        call();
    }
}

}  // namespace ta
