#include "common/LargeMemory.h"

#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

// Below this the heap serves better than a mapping of its own: the reading takes and gives
// back many blocks of tens of kilobytes, and a process that scans again and again gets its
// blocks back from the heap with their pages in place.
constexpr std::size_t kMappedFrom = std::size_t{512} << 10;

#ifdef __linux__
// From this on a block asks for huge pages: one fault per 2 MiB instead of 512 (a screen's
// brightness plane and its sums, half a megabyte and more, among them).
constexpr std::size_t kHugeFrom = kMappedFrom;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif

}  // namespace

void* AllocateLarge(std::size_t bytes) noexcept
{
    if (bytes < kMappedFrom)
        return std::malloc(bytes == 0 ? 1 : bytes);
#ifdef _WIN32
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
#ifdef __linux__
    if (bytes >= kHugeFrom) {
        if (bytes > static_cast<std::size_t>(-1) - kHugePage)
            return nullptr;
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* block = std::aligned_alloc(kHugePage, rounded);
        // Only advice: without huge pages the block is as good, if slower to touch.
        if (block)
            ::madvise(block, rounded, MADV_HUGEPAGE);
        return block;
    }
#endif
#ifdef MAP_POPULATE
    constexpr int kInPlace = MAP_POPULATE;
#else
    constexpr int kInPlace = 0;
#endif
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | kInPlace, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
#endif
}

void FreeLarge(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
#ifdef _WIN32
    if (bytes < kMappedFrom)
        std::free(block);
    else
        ::VirtualFree(block, 0, MEM_RELEASE);
#else
#ifdef __linux__
    if (bytes >= kHugeFrom) {
        std::free(block);
        return;
    }
#endif
    if (bytes < kMappedFrom)
        std::free(block);
    else
        ::munmap(block, bytes);
#endif
}

void ReserveRunHeap(std::size_t bytes) noexcept
{
#if defined(__linux__) && defined(__GLIBC__)
    // glibc serves no block from the heap past 32 MiB.
    constexpr std::size_t kHeapBlockMost = std::size_t{32} << 20;
    if (bytes < kHugePage || bytes >= kHeapBlockMost)
        return;
    // A block of the reserve's size, taken from the heap and given back to it whole, is the
    // reserve; the heap then never shrinks, and blocks below a large one's size stay on it.
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapBlockMost * 2));
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlockMost));
    void* reserve = std::malloc(bytes);
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFrom));
    if (!reserve)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(reserve);
    const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t last = (start + bytes) / kHugePage * kHugePage;
    // Only advice, as for the large blocks.
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    std::free(reserve);
#else
    (void)bytes;
#endif
}
