#pragma once
// Timed sequences: routines a component runs in steps, each step ending in a wait of scaled game
// time. Write one as a member returning `Sequence` that uses `co_await wait(seconds)`.
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ta {

class Component;
class GameTime;
class SequenceRunner;

class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        void* entry = nullptr;  // the runner's record of this sequence
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        /// The runner reports it against the owner once the step has returned.
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Awaitable of `co_await wait(s)`: resumes in the first frame whose game time is at least s
/// seconds later, and never in the frame in which the wait began.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
inline Wait wait(float seconds) { return Wait{seconds}; }

/// Runs the sequences and repeating timers of one scene. Owned by the scene.
class SequenceRunner {
public:
    explicit SequenceRunner(const GameTime& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    /// Runs the first step now; the rest follow its waits.
    void start(Component& owner, Sequence sequence, std::string name);
    /// Stops every running instance of `name` on `owner` (every sequence when name is empty).
    void stop(const Component& owner, const std::string& name);
    /// Number of running instances of `name` on `owner` (all names when empty).
    int running(const Component& owner, const std::string& name) const;

    /// Calls `message` on `owner` after `delay` seconds and then every `interval` seconds.
    void startRepeating(Component& owner, std::string message, float delay, float interval);
    void stopRepeating(const Component& owner, const std::string& message);
    bool isRepeating(const Component& owner, const std::string& message) const;

    /// Engine: resumes the sequences whose waits have passed and fires the timers that are due.
    void step();
    /// Ends everything run by owners that their scene has removed (retired), in one pass over
    /// what runs; the scene calls it before it frees them.
    void forgetRemovedOwners();
    /// Ends everything.
    void clear();

    size_t size() const { return sequences_.size(); }

private:
    friend struct Wait;
    struct Running {
        Component* owner;
        std::string name;
        Sequence::Handle handle;
        double resumeAt = 0;
        long waitFrame = 0;
        bool stopped = false;
        bool busy = false;
    };
    struct Timer {
        Component* owner;
        std::string message;
        double next;
        float interval;
        bool stopped = false;
    };
    void resume(Running& r);
    void collect();

    const GameTime& time_;
    std::vector<std::unique_ptr<Running>> sequences_;
    std::vector<Timer> timers_;
    bool stepping_ = false;
};

}  // namespace ta
