/*
 * Drives coroutines and repeating timers from the scene's game time. start() takes over a
 * coroutine and runs its first step; each wait then records a due time that step() checks once per
 * frame. Stopping only sets a flag, and collect() later destroys what is stopped or done, so
 * routines and handlers may stop each other, or themselves, in the middle of a pass. Owners are
 * held as plain pointers, so forgetRemovedOwners() has to run before they are freed.
 */
#include "platform/core/sequence.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_time.h"
#include "platform/core/guarded_call.h"

namespace ta {

// Relies on start() having set `runner` and `entry` before the first resume. A wait(0.5) begun at
// time 10 in frame 600 is due at 10.5, and not before frame 601.
void Wait::await_suspend(Sequence::Handle h) {
    auto& promise = h.promise();
    auto* entry = static_cast<SequenceRunner::Running*>(promise.entry);
    const GameTime& time = promise.runner->time_;
    entry->resumeAt = time.time() + seconds;
    entry->waitFrame = time.frame();
}

SequenceRunner::~SequenceRunner() { clear(); }

void SequenceRunner::start(Component& owner, Sequence sequence, std::string name) {
    // From here the runner owns the coroutine, and collect() destroys it.
    Sequence::Handle h = sequence.release();
    if (!h) return;
    auto entry = std::make_unique<Running>();
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->handle = h;
    h.promise().runner = this;
    h.promise().entry = entry.get();
    // The entry lives on the heap, so this reference and the promise's pointer stay valid when the
    // first step starts more sequences and the vector grows.
    Running& r = *entry;
    sequences_.push_back(std::move(entry));
    resume(r);
}

void SequenceRunner::resume(Running& r) {
    // While busy, collect() leaves the entry alone, so a step that stops its own sequence does not
    // destroy the coroutine it is running in.
    r.busy = true;
    r.handle.resume();
    r.busy = false;
    // The coroutine has already ended with its exception stored; rethrowing inside guardedCall
    // reports it against the owner.
    if (auto error = std::exchange(r.handle.promise().error, nullptr))
        guardedCall(*r.owner, "sequence '" + (r.name.empty() ? std::string("(unnamed)") : r.name) + "'",
                    [&] { std::rethrow_exception(error); });
}

void SequenceRunner::stop(const Component& owner, const std::string& name) {
    for (auto& r : sequences_)
        if (r->owner == &owner && (name.empty() || r->name == name)) r->stopped = true;
    collect();
}

int SequenceRunner::running(const Component& owner, const std::string& name) const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(), [&](auto& r) {
        return r->owner == &owner && !r->stopped && !r->handle.done() && (name.empty() || r->name == name);
    }));
}

void SequenceRunner::startRepeating(Component& owner, std::string message, float delay, float interval) {
    timers_.push_back(Timer{&owner, std::move(message), time_.time() + delay, interval});
}

void SequenceRunner::stopRepeating(const Component& owner, const std::string& message) {
    // Timers are only marked, as step() may be walking them by index; the next collect() erases
    // them.
    for (auto& t : timers_)
        if (t.owner == &owner && (message.empty() || t.message == message)) t.stopped = true;
}

bool SequenceRunner::isRepeating(const Component& owner, const std::string& message) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.owner == &owner && !t.stopped && t.message == message; });
}

void SequenceRunner::step() {
    stepping_ = true;
    long frame = time_.frame();
    // Sequences started during this pass keep their first wait for a later frame.
    size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = *sequences_[i];
        if (r.stopped || r.busy || r.handle.done()) continue;
        if (frame > r.waitFrame && time_.reached(r.resumeAt)) resume(r);
    }
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Re-read the timer each time: a handler may start new timers and move the vector.
        for (int fired = 0; fired < 1000; ++fired) {
            Timer& t = timers_[i];
            if (t.stopped || !time_.reached(t.next)) break;
            // Moved on before the call, so a late timer catches up: due at 5 with interval 2 and
            // time now 10, it fires for 5, 7 and 9 and is next due at 11. Without a positive
            // interval it goes 1e9 seconds ahead.
            t.next += t.interval > 0 ? t.interval : 1e9;
            Component* owner = t.owner;
            std::string message = t.message;
            // An inactive owner misses this call; it is not made up later.
            if (owner->isActiveAndEnabled()) invokeGuarded(*owner, message);
        }
    }
    stepping_ = false;
    collect();
}

void SequenceRunner::collect() {
    if (stepping_) return;  // step() collects once its pass is over
    auto finished = [](const std::unique_ptr<Running>& r) { return !r->busy && (r->stopped || r->handle.done()); };
    // A partition keeps the finished entries whole at the end, where their handles can still be
    // destroyed, and the rest in start order.
    auto first = std::stable_partition(sequences_.begin(), sequences_.end(), [&](auto& r) { return !finished(r); });
    for (auto it = first; it != sequences_.end(); ++it) (*it)->handle.destroy();
    sequences_.erase(first, sequences_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.stopped; }),
                  timers_.end());
}

void SequenceRunner::forgetRemovedOwners() {
    // Owners stay in memory until the scene frees them after this call; a stopped one may be
    // gone already, so it is not looked at.
    for (auto& r : sequences_)
        if (!r->stopped && !r->owner->alive()) r->stopped = true;
    for (auto& t : timers_)
        if (!t.stopped && !t.owner->alive()) t.stopped = true;
    collect();
}

void SequenceRunner::clear() {
    for (auto& r : sequences_) r->stopped = true;
    for (auto& t : timers_) t.stopped = true;
    collect();
}

}  // namespace ta
