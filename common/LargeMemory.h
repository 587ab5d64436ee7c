#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// Large blocks that are written whole right after they are taken: a screen's pictures and
// planes, the word list's slots, the result collection. A fresh process pays a page fault for
// every 4 KiB of them on first touch, which on some virtual machines costs more than the work
// done in them: here blocks from half a megabyte on ask for huge pages where the system lends
// them (Linux; elsewhere they are mapped whole). Smaller blocks come from the usual heap.

// Null when there is no memory; free with FreeLarge and the same size.
void* AllocateLarge(std::size_t bytes) noexcept;
void FreeLarge(void* block, std::size_t bytes) noexcept;

// For a program that runs once and is done in tens of milliseconds, the heap's own first-touch
// faults (thousands of 4 KiB pages of blocks of tens of kilobytes) weigh as much as the large
// blocks': the heap is grown by `bytes` at once, lent huge pages where the system does, and
// neither given back nor bypassed by mappings of its own, so that a freed block's pages serve
// the next. Call it first, before the heap is busy; elsewhere than Linux with the GNU C library
// it does nothing.
void ReserveRunHeap(std::size_t bytes) noexcept;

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
    void deallocate(T* block, std::size_t n) noexcept { FreeLarge(block, n * sizeof(T)); }
    // resize(n) leaves new elements of plain types unset, as the block is written whole next:
    // clearing it first would touch every page twice.
    template <class U>
    void construct(U* at) noexcept(noexcept(::new (static_cast<void*>(at)) U))
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U>
    friend bool operator==(const LargeAllocator&, const LargeAllocator<U>&) noexcept
    {
        return true;
    }
};

template <class T>
using LargeVector = std::vector<T, LargeAllocator<T>>;
