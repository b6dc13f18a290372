// Pool: the engine's allocator for small blocks (nodes, actions, timers and
// their small lists). Blocks of like size come from the same slabs, so what
// a frame steps lies close together in the order it was made, and a scene
// that goes leaves its memory for the next one (it is never handed back).
// Larger blocks go to the heap. The sanitizer build uses the heap
// throughout, so it still sees every misuse.
#pragma once

#include <cstddef>
#include <new>

namespace pf::pool {

inline void* allocate(std::size_t size);
inline void deallocate(void* p, std::size_t size) noexcept;  // the size it was allocated with

// For the standard containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

namespace detail {
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

inline constexpr std::size_t kStep = 16;  // keeps every block aligned as the heap would
inline constexpr std::size_t kLargest = 512;

struct FreeBlock {
    FreeBlock* next;
};

struct SizePool {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // unused part of the newest slab
    char* end = nullptr;
    std::size_t slab = 0;  // size of the newest slab
};

// Plain data, so it is there before any static object is made and after the
// last is gone; the slabs live as long as the program.
extern SizePool gPools[kLargest / kStep];

constexpr std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
void* allocateFromNewSlab(SizePool& p, std::size_t block);
} // namespace detail

// Inline: nodes and actions are made and freed by the thousand.
inline void* allocate(std::size_t size)
{
    using namespace detail;
    if (!kPooled || size > kLargest) return ::operator new(size);
    SizePool& p = gPools[classOf(size)];
    if (FreeBlock* b = p.free) {
        p.free = b->next;
        return b;
    }
    const std::size_t block = (classOf(size) + 1) * kStep;
    if (p.next && p.next + block <= p.end) {
        void* out = p.next;
        p.next += block;
        return out;
    }
    return allocateFromNewSlab(p, block);
}

inline void deallocate(void* ptr, std::size_t size) noexcept
{
    using namespace detail;
    if (!ptr) return;
    if (!kPooled || size > kLargest) {
        ::operator delete(ptr);
        return;
    }
    SizePool& p = gPools[classOf(size)];
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.free;
    p.free = b;
}

} // namespace pf::pool
