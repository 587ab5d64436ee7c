#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Large blocks that are filled right after they are allocated (the word list's slots, the
// result collection) are mapped with their pages in place: one system call instead of one
// page fault per 4 KiB, which is most of their cost on some virtual machines. Small blocks
// come from the usual heap.
void* AllocatePrefaulted(std::size_t bytes);
void FreePrefaulted(void* block, std::size_t bytes) noexcept;

template <typename T>
struct PrefaultedAllocator
{
    using value_type = T;

    PrefaultedAllocator() = default;
    template <typename U>
    PrefaultedAllocator(const PrefaultedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocatePrefaulted(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { FreePrefaulted(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const PrefaultedAllocator<U>&) const noexcept
    {
        return true;
    }
};
