// Intrusive reference counting. Objects start with one reference; create()
// functions hand that reference to the autorelease pool, which drops it at
// the end of the frame unless someone (a parent node, the action list)
// retained the object meanwhile.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Pool.h"

namespace pf {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release()
    {
        assert(refs_ > 0);
        if (--refs_ == 0) delete this;
    }
    Ref* autorelease();
    std::uint32_t referenceCount() const { return refs_; }

    // Nodes and actions come from the engine's pool (platform/Pool.h).
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { pool::deallocate(p, size); }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    std::uint32_t refs_ = 1;
};

namespace AutoreleasePool {
void add(Ref* ref);
void drain();  // called by the director after each frame
std::size_t size();
} // namespace AutoreleasePool

// Holds a reference for the lifetime of a scope (keeps a node alive while its own callback runs).
template <class T>
class RefGuard {
public:
    explicit RefGuard(T* p) : p_(p) { if (p_) p_->retain(); }
    ~RefGuard() { if (p_) p_->release(); }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    T* p_;
};

// Two-phase construction of a class with a bool init(): nullptr when init fails.
template <class T, class... Args>
T* create(Args&&... args)
{
    T* p = new T();
    if (!p->init(static_cast<Args&&>(args)...)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

} // namespace pf
