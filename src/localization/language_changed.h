#pragma once
#include <functional>
#include <vector>

namespace ta {

/// A notification without arguments: subscribers are called in the order they subscribed.
class LanguageChanged {
public:
    /// Adds `owner`'s hook at the end of the list.
    void subscribe(const void* owner, std::function<void()> hook);
    /// Removes every hook of `owner`.
    void unsubscribe(const void* owner);
    /// Calls each hook once; one removed while the others run is not called.
    void notify();
    bool empty() const { return hooks_.empty(); }
    int count() const { return static_cast<int>(hooks_.size()); }

private:
    struct Hook {
        const void* owner;
        std::function<void()> call;
        unsigned serial;
    };
    std::vector<Hook> hooks_;
    unsigned nextSerial_ = 0;
};

}  // namespace ta
