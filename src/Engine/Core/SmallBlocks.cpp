/*
 * Keeps freed blocks in per-thread linked lists, one per 16-byte size class: Release pushes a
 * block, Allocate pops the latest or falls back to the heap.
 */
#include "Engine/Core/SmallBlocks.h"

#include <array>
#include <new>

namespace Engine::Core::SmallBlocks {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Keep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Keep = false;
#else
constexpr bool Keep = true;
#endif
#else
constexpr bool Keep = true;
#endif

constexpr std::size_t Step = 16;
constexpr std::size_t Classes = LargestKept / Step + 1;

// The free blocks of each size class, each holding the next one.
thread_local std::array<void*, Classes> freeBlocks{};

// Rounds up: 1 to 16 bytes give class 1, 512 gives 32, and 513 gives 33, which equals Classes and
// goes to the plain heap.
[[nodiscard]] std::size_t ClassOf(std::size_t size) { return (size + Step - 1) / Step; }

} // namespace

void* Allocate(std::size_t size)
{
    const std::size_t sizeClass = ClassOf(size);
    if (!Keep || sizeClass >= Classes)
        return ::operator new(size);
    if (void* block = freeBlocks[sizeClass]) {
        freeBlocks[sizeClass] = *static_cast<void**>(block);
        return block;
    }
    // Takes the full class size: a block made for 20 bytes has 32 and can later serve 17 to 32.
    return ::operator new(sizeClass * Step);
}

void Release(void* block, std::size_t size) noexcept
{
    const std::size_t sizeClass = ClassOf(size);
    if (!Keep || sizeClass >= Classes) {
        ::operator delete(block);
        return;
    }
    *static_cast<void**>(block) = freeBlocks[sizeClass];
    freeBlocks[sizeClass] = block;
}

} // namespace Engine::Core::SmallBlocks
