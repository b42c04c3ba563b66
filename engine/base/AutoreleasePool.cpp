#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

namespace {

std::vector<AutoreleasePool*>& poolStack() {
    // Never destroyed, like the default pool it holds: both must outlive every static at exit.
    static auto* stack = new std::vector<AutoreleasePool*>();
    return *stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    clear();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // The default pool lives for the whole program and is never destroyed, so objects
        // still in it at exit are not released after their static dependencies are gone.
        static AutoreleasePool* defaultPool = new AutoreleasePool();
        (void)defaultPool;
    }
    return *stack.back();
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects into this pool; those wait for the next drain.
    std::vector<Ref*> draining;
    draining.swap(m_objects);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
