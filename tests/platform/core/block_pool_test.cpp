/*
 * Checks the block pool's promises to its callers: blocks held together don't overlap and are
 * aligned to 16 bytes, and a block given back goes to the end of the queue for its size. Each
 * block is returned with the size it was taken with.
 */
#include "platform/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace ta {
namespace {

TEST(BlockPool, BlocksHeldAtOnceAreApartAlignedAndWholeAtEverySize) {
    for (std::size_t size : {1u, 16u, 24u, 100u, 1024u, 1025u, 5000u}) {
        std::vector<void*> held;
        for (int i = 0; i < 3000; ++i) {
            void* b = takeBlock(size);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u) << size;
            std::memset(b, i & 0xff, size);
            held.push_back(b);
        }
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(static_cast<unsigned char*>(held[i])[size - 1], i & 0xff) << "size " << size << ", block " << i;
        // The fill pattern repeats after 256 blocks, so it could miss one block handed out twice;
        // distinct addresses rule that out.
        EXPECT_EQ(std::set<void*>(held.begin(), held.end()).size(), held.size()) << size;
        for (void* b : held) giveBlock(b, size);
    }
}

TEST(BlockPool, ABlockGivenBackIsTheLastOfItsSizeToBeHandedOutAgain) {
    constexpr std::size_t kSize = 200;
    void* earlier = takeBlock(kSize);
    void* given = takeBlock(kSize);
    giveBlock(earlier, kSize);
    giveBlock(given, kSize);
    std::vector<void*> next;
    // Takes blocks until `given` turns up again. The limit turns an endless search into a failure.
    for (void* b = takeBlock(kSize); b != given; b = takeBlock(kSize)) {
        next.push_back(b);
        ASSERT_LT(next.size(), 100000u) << "the block never came back";
    }
    EXPECT_FALSE(next.empty()) << "handed out again at once";
    next.push_back(given);
    for (void* b : next) giveBlock(b, kSize);
}

}  // namespace
}  // namespace ta
