#include "platform/Ref.h"

#include <cassert>

namespace pf {

namespace {
std::vector<Ref*>& pool()
{
    static std::vector<Ref*> p;
    return p;
}
} // namespace

Ref::~Ref() = default;

void Ref::release()
{
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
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
