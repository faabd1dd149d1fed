#pragma once
// Memory for small objects that are made and dropped by the thousand (coroutine frames, round-action
// records, the gems of a broken box): a freed block is kept, by size, for the next object of that size, so the main thread's
// steady work allocates nothing once it has run a while.
//
// Points of attention:
// - Blocks are kept per thread and never given back; the kept memory is bounded by the most blocks
//   of each size alive at once.
// - Release must be told the size that Allocate was given (a sized operator delete does so).
// - Under AddressSanitizer every block comes from and goes back to the plain heap, so its checks
//   see each object.

#include <cstddef>

namespace Engine::Core::SmallBlocks {

// Blocks up to this size are kept; larger ones come from the plain heap.
inline constexpr std::size_t LargestKept = 512;

[[nodiscard]] void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

// A standard allocator over these blocks, for std::allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept // converting, as the standard containers expect
    {
    }
    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { Release(block, count * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept
    {
        return true;
    }
};

} // namespace Engine::Core::SmallBlocks
