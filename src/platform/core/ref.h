#pragma once
#include <cstddef>
#include <memory>

#include "platform/core/block_pool.h"
#include "platform/core/errors.h"

namespace ta {

/// A new token for a `Trackable`, in a pooled block (block_pool.h).
std::shared_ptr<char> makeToken();

/// Anything a `Ref` may point at: scene objects, components and assets. The token dies with the
/// target (or when the scene retires it), which is what empties every `Ref` to it.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : token_(makeToken()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    // Objects, components and assets live in pooled blocks (block_pool.h).
    static void* operator new(std::size_t size) { return takeBlock(size); }
    static void operator delete(void* block, std::size_t size) { giveBlock(block, size); }

    /// True until the object is retired (removed from its scene) or destroyed.
    bool alive() const { return token_ != nullptr; }

protected:
    /// Empties every Ref to this object now, ahead of its destruction.
    void retire() { token_.reset(); }

private:
    template <class T> friend class Ref;
    std::shared_ptr<char> token_ = makeToken();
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
        if (target && target->token_) token_ = target->token_;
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
