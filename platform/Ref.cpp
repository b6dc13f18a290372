#include "platform/Ref.h"

#include <cassert>
#include <new>

namespace pf {

namespace {
std::vector<Ref*>& pool()
{
    static std::vector<Ref*> p;
    return p;
}
} // namespace

Ref::~Ref() = default;

// Blocks in steps of 16 bytes up to 512, carved from 64 KB slabs and kept on
// a free list per size when released (the memory stays for the next scene,
// it is not handed back); larger objects go to the heap. The sanitizer build
// uses the heap throughout, so it still sees every misuse.
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 16;  // keeps every block aligned as the heap would
constexpr std::size_t kLargest = 512;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizePool {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // unused part of the newest slab
    char* end = nullptr;
};

// Plain data, so it is there before any static object is made and after the
// last is gone; the slabs live as long as the program.
SizePool gPools[kLargest / kStep];

std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
} // namespace

void* Ref::operator new(std::size_t size)
{
    if (!kPooled || size > kLargest) return ::operator new(size);
    SizePool& p = gPools[classOf(size)];
    if (p.free) {
        FreeBlock* b = p.free;
        p.free = b->next;
        return b;
    }
    const std::size_t block = (classOf(size) + 1) * kStep;
    if (p.next == nullptr || p.next + block > p.end) {
        // Cache-line aligned, so blocks of 64 bytes each fill one line.
        char* slab = static_cast<char*>(::operator new(kSlab, std::align_val_t{64}));
        p.next = slab;
        p.end = slab + kSlab;
    }
    void* out = p.next;
    p.next += block;
    return out;
}

void Ref::operator delete(void* ptr, std::size_t size) noexcept
{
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

Ref* Ref::autorelease()
{
    AutoreleasePool::add(this);
    return this;
}

namespace AutoreleasePool {

void add(Ref* ref) { pool().push_back(ref); }

void drain()
{
    // Releasing may free objects whose destructors autorelease more.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

std::size_t size() { return pool().size(); }

} // namespace AutoreleasePool

} // namespace pf
