#pragma once
#include <cstddef>

namespace ta {

/// Small blocks of memory in steps of 16 bytes, taken from and given back onto lists of their own
/// instead of the general heap. Scene objects, components, assets and their `Ref` tokens live in
/// them: a scene that removes thousands of objects in a frame gives each block back with two
/// pointer writes, where the heap would sort out every one of them, and a copy of a template
/// takes them back as quickly. A block given back is the last of its size to be handed out
/// again. Each thread keeps lists of its own; a block given back on another
/// thread than it came from joins that thread's lists. The memory is kept for later blocks and
/// never returned. Larger requests go to the heap. Under AddressSanitizer a block on a list is
/// poisoned, so that a use after it was given back is still reported.
inline constexpr std::size_t kLargestPooledBlock = 1024;

void* takeBlock(std::size_t size);
/// `size` is the one the block was taken with.
void giveBlock(void* block, std::size_t size);

}  // namespace ta
