#include "platform/Pool.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pf::pool::detail {

SizePool gPools[kLargest / kStep];

namespace {
// A size class starts with a small slab and doubles up to the largest, so a
// small scene keeps little memory and a big one gets few, large slabs.
constexpr std::size_t kFirstSlab = 64 * 1024;
constexpr std::size_t kLargestSlab = 2 * 1024 * 1024;

char* newSlab(std::size_t size)
{
    // The largest slabs are aligned to their size, so the system can back
    // them with large pages: a frame over many nodes then misses far fewer
    // address translations. The others are page aligned, so a block whose
    // size is a power of two (64 bytes: one cache line) never straddles more
    // lines than it must.
    const std::size_t align = size == kLargestSlab ? kLargestSlab : 4096;
    char* slab = static_cast<char*>(::operator new(size, std::align_val_t{align}));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size == kLargestSlab) madvise(slab, size, MADV_HUGEPAGE);  // a hint: refused is fine
#endif
    return slab;
}
} // namespace

void* allocateFromNewSlab(SizePool& p, std::size_t block)
{
    p.slab = p.slab == 0 ? kFirstSlab : (p.slab < kLargestSlab ? p.slab * 2 : kLargestSlab);
    p.next = newSlab(p.slab);
    p.end = p.next + p.slab;
    void* out = p.next;
    p.next += block;
    return out;
}

} // namespace pf::pool::detail
