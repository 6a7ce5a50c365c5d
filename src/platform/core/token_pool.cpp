/*
 * Makes shared tokens whose char and reference counts share one block from the block pool.
 * allocate_shared rebinds the allocator to its own node type, hence the template and its
 * converting constructor.
 */
#include <cstddef>
#include <memory>

#include "platform/core/block_pool.h"
#include "platform/core/ref.h"

namespace ta {

namespace {

/// Places a token and its counts in one pooled block.
template <class T>
struct TokenAllocator {
    using value_type = T;

    TokenAllocator() = default;
    template <class U>
    TokenAllocator(const TokenAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { giveBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const TokenAllocator<U>&) const {
        // The allocator holds no state, so any copy may free another's block.
        return true;
    }
};

}  // namespace

std::shared_ptr<char> makeToken() { return std::allocate_shared<char>(TokenAllocator<char>()); }

}  // namespace ta
