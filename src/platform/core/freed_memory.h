#pragma once

namespace ta {

/// While one lives, memory the program frees goes back to the system at once instead of a
/// little later. A scene load frees megabytes of scratch (its file, the navigation mesh's
/// build); given back later, it would go at the first free that lands next to it once a short
/// delay has passed, which is some frame of play, as one long system call. Scopes nest.
/// Builds with a sanitizer keep the sanitizer's own heap, which this leaves as it is.
class FreedMemoryGoesBackAtOnce {
public:
    FreedMemoryGoesBackAtOnce();
    ~FreedMemoryGoesBackAtOnce();
    FreedMemoryGoesBackAtOnce(const FreedMemoryGoesBackAtOnce&) = delete;
    FreedMemoryGoesBackAtOnce& operator=(const FreedMemoryGoesBackAtOnce&) = delete;

private:
    [[maybe_unused]] long delayBefore_ = 0;  // only read where the heap has such a delay
};

}  // namespace ta
