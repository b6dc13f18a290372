// Every allocation of the benchmark program counts, so a benchmark can show
// how many one step makes. Kept apart from the benchmarks so the compiler
// does not pair these with the library's own allocator.
#include <cstdlib>
#include <new>

#include "bench/CountAllocations.h"

namespace {
std::size_t gAllocations = 0;
}

std::size_t allocationsSoFar() { return gAllocations; }

void* operator new(std::size_t n)
{
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
