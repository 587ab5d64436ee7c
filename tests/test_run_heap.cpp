// The reserved heap of a one-shot program, in a process of its own: the C library's mapping
// threshold moves with every block given back, so a process that took and freed large blocks
// before would keep its small ones on the heap without the reserve.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include "common/LargeMemory.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

namespace {

// A block above the C library's own first mapping threshold (128 KiB) and below a large one's
// comes from the heap, and the heap keeps the reserve once it is free again.
TEST(RunHeap, ServesBlocksBelowALargeOnesSizeAndKeepsTheReserve)
{
    constexpr std::size_t kReserve = std::size_t{8} << 20;
    ReserveRunHeap(kReserve);
    const std::size_t mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(std::size_t{400} << 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
    std::free(block);
    EXPECT_GE(mallinfo2().arena, kReserve);
}

}  // namespace
#endif
