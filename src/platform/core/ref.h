#pragma once
#include <memory>

#include "platform/core/errors.h"

namespace ta {

/// Anything a `Ref` may point at: scene objects, components and assets. The token dies with the
/// target (or when the scene retires it), which is what empties every `Ref` to it. It is made by
/// the first `Ref` to the target: most parts of a model never get one, and a crowd of them is
/// made and removed without a token each.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    /// True until the object is retired (removed from its scene) or destroyed.
    bool alive() const { return !retired_; }

protected:
    /// Empties every Ref to this object now, ahead of its destruction.
    void retire() {
        retired_ = true;
        token_.reset();
    }

private:
    template <class T> friend class Ref;
    /// The token, made now if no Ref has asked before; none once retired.
    const std::shared_ptr<char>& token() {
        if (!token_ && !retired_) token_ = std::make_shared<char>();
        return token_;
    }
    std::shared_ptr<char> token_;
    bool retired_ = false;
};

/// A weak handle to a `Trackable`. Reads as empty once its target is removed, so
/// `if (spawnHome)` asks whether the object still exists.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) { reset(other.get()); }

    /// The target, or nullptr once it is gone.
    T* get() const { return token_.expired() ? nullptr : target_; }
    /// Throws MissingObject when the target is unset or gone, instead of reaching through null.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) throw MissingObject("a reference that is empty or whose object was removed");
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* target = nullptr) {
        target_ = target;
        if (target && target->alive()) token_ = target->token();
        else {
            token_.reset();
            target_ = nullptr;
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace ta
