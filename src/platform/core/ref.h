#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/errors.h"

namespace ta {

/// The slots that tell a `Ref` whether its target is still there. A target that some Ref has
/// asked for is given a slot; when the target is retired or destroyed, its slot's generation
/// moves on, which empties every Ref holding the old one, and the slot goes back to be given out
/// again. Checking a Ref compares the generation it holds with the one its slot keeps: no count
/// to keep up, no block per target, and a copy is a plain copy. Refs are made, copied and read on
/// the game's own thread.
class RefSlots {
public:
    using Slot = std::uint32_t;
    using Generation = std::uint32_t;
    static constexpr Slot kNone = ~Slot{0};

    /// A slot for a new target.
    static Slot take();
    /// Ends the slot's generation and gives the slot back.
    static void release(Slot slot);
    /// Where the slot's generation is kept; the place stays for as long as the program runs.
    static const Generation* cell(Slot slot) { return &at(slot); }
    /// A place whose generation no Ref holds: an empty Ref reads it.
    static const Generation* nowhere() { return &kNowhere; }

private:
    static constexpr Slot kChunk = 4096;
    static constexpr Generation kNowhere = 1;
    struct Table {
        // In chunks that never move, so that a Ref can keep the place of its generation.
        std::vector<std::unique_ptr<Generation[]>> chunks;
        Slot made = 0;
        std::vector<Slot> free;
    };
    /// Never destroyed: a target that outlives the other statics still releases its slot.
    static Table& table() {
        static Table* made = new Table;
        return *made;
    }
    static Generation& at(Slot slot) { return table().chunks[slot / kChunk][slot % kChunk]; }
};

/// Anything a `Ref` may point at: scene objects, components and assets. Its slot ends with the
/// target (or when the scene retires it), which is what empties every `Ref` to it. It is taken by
/// the first `Ref` to the target: most parts of a model never get one.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() {
        if (slot_ != RefSlots::kNone) RefSlots::release(slot_);
    }

    /// True until the object is retired (removed from its scene) or destroyed.
    bool alive() const { return !retired_; }

protected:
    /// Empties every Ref to this object now, ahead of its destruction.
    void retire() {
        retired_ = true;
        if (slot_ != RefSlots::kNone) RefSlots::release(std::exchange(slot_, RefSlots::kNone));
    }

private:
    template <class T> friend class Ref;
    /// The slot, taken now if no Ref has asked before; none once retired.
    RefSlots::Slot slot() {
        if (slot_ == RefSlots::kNone && !retired_) slot_ = RefSlots::take();
        return slot_;
    }
    RefSlots::Slot slot_ = RefSlots::kNone;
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
    T* get() const { return *generationCell_ == generation_ ? target_ : nullptr; }
    /// Throws MissingObject when the target is unset or gone, instead of reaching through null.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) throw MissingObject("a reference that is empty or whose object was removed");
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* target = nullptr) {
        if (target && target->alive()) {
            target_ = target;
            generationCell_ = RefSlots::cell(target->slot());
            generation_ = *generationCell_;
        } else {
            target_ = nullptr;
            generationCell_ = RefSlots::nowhere();
            generation_ = 0;
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    const RefSlots::Generation* generationCell_ = RefSlots::nowhere();
    RefSlots::Generation generation_ = 0;
};

}  // namespace ta
