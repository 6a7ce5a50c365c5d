#include "platform/core/block_pool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <atomic>
#include <new>

namespace ta {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kSizes = kLargestPooledBlock / kStep;
constexpr std::size_t kSlabBytes = 64 * 1024;
static_assert(kStep >= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

struct FreeBlock {
    FreeBlock* next;
};

// The lists per size step, 16 bytes and up. A block given back joins the end of its list, so
// that memory just freed is the last to be handed out again: as with the heap, an object made
// after another's removal does not take its address at once.
struct List {
    FreeBlock* first = nullptr;
    FreeBlock* last = nullptr;
};
thread_local std::array<List, kSizes> lists{};

// Every slab ever made, chained through its first bytes: the memory is kept on purpose, and a
// leak checker finds it from here.
struct SlabHeader {
    SlabHeader* previous;
};
std::atomic<SlabHeader*> slabs{nullptr};

std::size_t stepOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

void push(std::size_t step, void* p) {
    auto* block = static_cast<FreeBlock*>(p);
    block->next = nullptr;
    ASAN_POISON_MEMORY_REGION(block, (step + 1) * kStep);
    List& list = lists[step];
    if (list.last) {
        ASAN_UNPOISON_MEMORY_REGION(list.last, sizeof(FreeBlock));
        list.last->next = block;
        ASAN_POISON_MEMORY_REGION(list.last, sizeof(FreeBlock));
    } else {
        list.first = block;
    }
    list.last = block;
}

void grow(std::size_t step) {
    std::size_t stride = (step + 1) * kStep;
    auto* slab = static_cast<char*>(::operator new(kSlabBytes));
    auto* header = new (slab) SlabHeader{slabs.load()};
    while (!slabs.compare_exchange_weak(header->previous, header)) {
    }
    char* first = slab + kStep;
    for (std::size_t at = 0; at + stride <= kSlabBytes - kStep; at += stride) push(step, first + at);
}

}  // namespace

void* takeBlock(std::size_t size) {
    if (size > kLargestPooledBlock) return ::operator new(size);
    std::size_t step = stepOf(size);
    List& list = lists[step];
    if (!list.first) grow(step);
    FreeBlock* block = list.first;
    ASAN_UNPOISON_MEMORY_REGION(block, (step + 1) * kStep);
    list.first = block->next;
    if (!list.first) list.last = nullptr;
    return block;
}

void giveBlock(void* block, std::size_t size) {
    if (!block) return;
    if (size > kLargestPooledBlock) return ::operator delete(block);
    push(stepOf(size), block);
}

}  // namespace ta
