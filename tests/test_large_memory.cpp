// Large blocks: every size on either side of the heap's, the mapping's and the huge pages'
// thresholds is writable end to end and given back, alone and among others.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/LargeMemory.h"

namespace {

TEST(LargeMemory, BlocksOfEverySizeAreWholeAndApart)
{
    const std::size_t sizes[] = {0, 1, (512 << 10) - 1, 512 << 10, (512 << 10) + 1, (2 << 20) - 1, 2 << 20,
                                 (2 << 20) + 4095, (5 << 20) + 3, 9 << 20};
    std::vector<std::pair<std::uint8_t*, std::size_t>> blocks;
    for (std::size_t bytes : sizes) {
        auto* block = static_cast<std::uint8_t*>(AllocateLarge(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        std::memset(block, static_cast<int>(bytes % 251), bytes);
        blocks.push_back({block, bytes});
    }
    // Each still holds its own bytes once all are taken: none overlaps another.
    for (const auto& [block, bytes] : blocks) {
        if (bytes > 0) {
            for (std::size_t at : {std::size_t{0}, bytes / 2, bytes - 1})
                EXPECT_EQ(block[at], static_cast<std::uint8_t>(bytes % 251)) << bytes << " at " << at;
        }
        FreeLarge(block, bytes);
    }
}

TEST(LargeMemory, VectorsGrowAcrossTheThresholds)
{
    LargeVector<double> values;
    for (int i = 0; i < 600000; ++i)
        values.push_back(i);
    EXPECT_EQ(values.size(), 600000u);
    EXPECT_EQ(values[599999], 599999.0);
    LargeVector<double> copy = values;
    values.clear();
    values.shrink_to_fit();
    EXPECT_EQ(copy[123456], 123456.0);
}

}  // namespace
