/*
 * Follows reference counts through autorelease pools and RefPtr by watching a counter of living
 * objects. Objects start with one reference from new, which each test hands to a pool or releases
 * by hand, so the counter must be back at 0 at the end.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

namespace {

// Adds itself to the caller's counter when built and takes itself off when destroyed. It keeps a
// reference to the counter, which must outlive the object; the tests therefore declare it first.
class Counted : public eng::Ref {
public:
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    ~Counted() override { --m_alive; }

private:
    int& m_alive;
};

}  // namespace

TEST(Ref, PoolDrainReleasesAutoreleasedObjectsOnce) {
    int alive = 0;
    eng::AutoreleasePool pool;
    auto* kept = new Counted(alive);
    kept->autorelease();
    // The count is now 2, with one reference owed to the pool. Draining takes that one and leaves
    // 1, while the other object has nothing else holding it and dies.
    kept->retain();
    (new Counted(alive))->autorelease();
    EXPECT_EQ(alive, 2);
    pool.clear();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    pool.clear();
    EXPECT_EQ(alive, 1);  // a second drain does not release again
    kept->release();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, NestedPoolIsCurrentUntilDestroyed) {
    int alive = 0;
    eng::AutoreleasePool outer;
    {
        eng::AutoreleasePool inner;
        EXPECT_EQ(&eng::AutoreleasePool::current(), &inner);
        (new Counted(alive))->autorelease();
        // The object went to the inner pool alone, so the end of the inner scope destroys it.
        EXPECT_EQ(outer.size(), 0u);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(&eng::AutoreleasePool::current(), &outer);
}

TEST(RefPtr, RetainsWhileHeldAndReleasesOnResetAndMove) {
    int alive = 0;
    auto* object = new Counted(alive);
    {
        eng::RefPtr<Counted> first(object);
        object->release();  // the pointer now holds the only reference
        EXPECT_EQ(alive, 1);
        eng::RefPtr<Counted> second = first;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        eng::RefPtr<Counted> third = std::move(second);
        EXPECT_FALSE(second);  // NOLINT: moved-from is empty by contract
        // Still 2, from first and third: a move hands the reference over without adding one.
        EXPECT_EQ(object->getReferenceCount(), 2u);
        third = third;  // self-assignment keeps the object
        EXPECT_EQ(object->getReferenceCount(), 2u);
        first.reset();
        // third still holds the object after first lets go; the end of the scope releases the last
        // reference.
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}
