#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds one reference of each autoreleased object until clear(). Pools nest: constructing one
// makes it current until it is destroyed. The director drains the outermost pool once per frame.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool& current();      // innermost pool (a default one always exists)

    void addObject(Ref* object);           // takes over one reference
    void clear();                          // releases every object added so far
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace eng
