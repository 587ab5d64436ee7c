/*
 * Serves the prefaulted allocator. Blocks of 16 KiB and more come from a private anonymous mapping
 * committed at once (MEM_COMMIT on Windows, MAP_POPULATE elsewhere), and smaller ones come from
 * malloc. The free side picks its path from the byte count, so a block must be freed with the size
 * it was allocated with.
 */
#include "common/PrefaultedMemory.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

// Below this the heap serves better than a mapping of its own.
constexpr std::size_t kMappedFrom = std::size_t{16} * 1024;

}  // namespace

void* AllocatePrefaulted(std::size_t bytes)
{
    if (bytes >= kMappedFrom) {
#ifdef _WIN32
        if (void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
            return block;
#else
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block != MAP_FAILED)
            return block;
#endif
        throw std::bad_alloc();
    }
    // A zero-byte request still asks malloc for one byte, so a null answer always means failure.
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
        return block;
    throw std::bad_alloc();
}

void FreePrefaulted(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes >= kMappedFrom)
#ifdef _WIN32
        ::VirtualFree(block, 0, MEM_RELEASE);
#else
        ::munmap(block, bytes);
#endif
    else
        std::free(block);
}
