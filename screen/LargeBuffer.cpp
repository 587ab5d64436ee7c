#include "screen/LargeBuffer.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

#ifdef __linux__
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a huge page would be mostly waste.
constexpr std::size_t kLargeFrom = std::size_t{1} << 20;
#endif

}  // namespace

void* AllocateLarge(std::size_t bytes) noexcept
{
    if (bytes == 0)
        bytes = 1;
#ifdef __linux__
    if (bytes >= kLargeFrom && bytes <= static_cast<std::size_t>(-1) - kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* block = std::aligned_alloc(kHugePage, rounded);
        // Only advice: without huge pages the block is as good, if slower to touch.
        if (block)
            madvise(block, rounded, MADV_HUGEPAGE);
        return block;
    }
#endif
    return std::malloc(bytes);
}

void FreeLarge(void* block) noexcept
{
    std::free(block);
}
