/*
 * Implements a count whose last release() deletes the object, so callers must not touch it
 * afterwards; autorelease() leaves the count unchanged and hands one reference to the current
 * pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain on an object that is being deleted");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release on an object whose count is already zero");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

}  // namespace eng
