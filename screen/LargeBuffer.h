#pragma once

#include <cstddef>
#include <new>
#include <vector>

// Memory for the pictures and planes of a whole screen, megabytes each. A fresh process pays a
// page fault for every 4 KiB of them on first touch, which costs more than the reading itself;
// where the system lends huge pages on request (Linux), large blocks ask for them.

// Null when there is no memory; free with FreeLarge.
void* AllocateLarge(std::size_t bytes) noexcept;
void FreeLarge(void* block) noexcept;

template <class T>
struct LargeAllocator
{
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (void* block = AllocateLarge(n * sizeof(T)))
            return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t) noexcept { FreeLarge(block); }
    template <class U>
    friend bool operator==(const LargeAllocator&, const LargeAllocator<U>&) noexcept
    {
        return true;
    }
};

template <class T>
using LargeVector = std::vector<T, LargeAllocator<T>>;
