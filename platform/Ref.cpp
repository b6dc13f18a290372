#include "platform/Ref.h"

namespace pf {

namespace {
// The objects waiting for the end of the frame, and the batch being released;
// both keep their room from frame to frame.
std::vector<Ref*> gWaiting;
std::vector<Ref*> gReleasing;
bool gDraining = false;
} // namespace

Ref* Ref::autorelease()
{
    AutoreleasePool::add(this);
    return this;
}

namespace AutoreleasePool {

void add(Ref* ref) { gWaiting.push_back(ref); }

void drain()
{
    // Releasing may free objects whose destructors autorelease more: they
    // wait for the next round. A drain from inside a release leaves them to
    // the outer one.
    if (gDraining) return;
    gDraining = true;
    while (!gWaiting.empty()) {
        gReleasing.swap(gWaiting);
        for (Ref* r : gReleasing) r->release();
        gReleasing.clear();
    }
    gDraining = false;
}

std::size_t size() { return gWaiting.size(); }

} // namespace AutoreleasePool

} // namespace pf
