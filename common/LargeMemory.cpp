#include "common/LargeMemory.h"

#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

// Below this the heap serves better than a mapping of its own: the reading takes and gives
// back many blocks of tens of kilobytes, for which a mapping's system calls cost more than the
// faults they save.
constexpr std::size_t kMappedFrom = std::size_t{256} << 10;

#ifndef _WIN32
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A mapping of bytes whose start is aligned to align (a power of two): more is mapped and the
// ends cut off, so that a huge page can back every aligned 2 MiB of it.
void* MapAligned(std::size_t bytes, std::size_t align)
{
    if (bytes > static_cast<std::size_t>(-1) - align)
        return nullptr;
    void* mapped = ::mmap(nullptr, bytes + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const std::uintptr_t end = start + bytes + align, used = aligned + bytes;
    const std::uintptr_t usedPages = (used + 4095) & ~static_cast<std::uintptr_t>(4095);
    if (end > usedPages)
        ::munmap(reinterpret_cast<void*>(usedPages), end - usedPages);
    return reinterpret_cast<void*>(aligned);
}
#endif

}  // namespace

void* AllocateLarge(std::size_t bytes) noexcept
{
    if (bytes < kMappedFrom)
        return std::malloc(bytes == 0 ? 1 : bytes);
#ifdef _WIN32
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* block = bytes >= kHugePage ? MapAligned(bytes, kHugePage) : nullptr;
#ifdef MADV_HUGEPAGE
    // Only advice: without huge pages the block is as good, if slower to touch.
    if (block)
        ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // The pages in place at once; a kernel that cannot leaves them to fault in on first touch.
    if (block)
        (void)::madvise(block, bytes, MADV_POPULATE_WRITE);
#endif
    if (!block) {
#ifdef MAP_POPULATE
        constexpr int kInPlace = MAP_POPULATE;
#else
        constexpr int kInPlace = 0;
#endif
        block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | kInPlace, -1, 0);
        if (block == MAP_FAILED)
            return nullptr;
    }
    return block;
#endif
}

void FreeLarge(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes < kMappedFrom) {
        std::free(block);
        return;
    }
#ifdef _WIN32
    ::VirtualFree(block, 0, MEM_RELEASE);
#else
    ::munmap(block, bytes);
#endif
}
