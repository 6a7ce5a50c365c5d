#pragma once
// Compaction of the scene's lists: the entries of trees removed this frame are mostly cold by the
// time the lists are compacted, so each is fetched a few places ahead and the misses overlap
// instead of following one another.
#include <cstddef>
#include <utility>

namespace ta {

/// Keeps, in order, the entries of `list` whose target (`target(entry)`) is still alive.
template <class List, class Target>
void dropRetired(List& list, Target target) {
    constexpr std::size_t kAhead = 8;
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(target(list[i + kAhead]));
        if (target(list[i])->alive()) {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.resize(kept);
}

}  // namespace ta
