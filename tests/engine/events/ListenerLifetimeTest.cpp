/*
 * Checks that event dispatch copes when listeners and nodes are removed, added, paused or
 * destroyed, often from inside a running callback. Finger input goes in through m_input, the
 * dispatcher passes it to registered listeners, and their callbacks write lines to a log that
 * takeLog returns and empties, so an expected log shows both who was told and in what order. Fixed
 * priorities below zero run before listeners tied to nodes, those above zero after them. A frame()
 * call drains the autorelease pool, which matters where a test watches a node die.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "tests/engine/events/EventsFixture.h"

namespace events_test {
namespace {

using Log = std::vector<std::string>;
using eng::Vec2;

// A node that reports its destruction.
class Probe : public eng::Node {
public:
    // The autorelease pool holds the first reference, so a probe that no parent or RefPtr has
    // taken dies when the pool drains.
    static Probe* create(bool* deleted) {
        auto* probe = new Probe(deleted);
        probe->autorelease();
        return probe;
    }
    // Writes through the caller's pointer, so the flag must outlive the probe.
    ~Probe() override { *m_deleted = true; }

private:
    explicit Probe(bool* deleted) : m_deleted(deleted) {}
    bool* m_deleted;
};

using ListenerLifetime = EventsTest;

// Both fingers travel in one dispatch and act runs from within it. The log goes finger by finger:
// a listener that removes itself on finger 0 still lets "later" hear 0 and then 1, but is not
// offered finger 1 itself.
TEST_F(ListenerLifetime, ListenersRemovedDuringDispatchGetNoFurtherCallback) {
    struct Case {
        const char* name;
        // What the first listener does when it hears a touch begin.
        std::function<void(ListenerLifetime&, eng::EventListener* self, eng::EventListener* later)> act;
        Log expected;
    };
    const Case cases[] = {
        {"removes itself: not told of the second finger",
         [](ListenerLifetime& t, eng::EventListener* self, eng::EventListener*) {
             t.dispatcher()->removeEventListener(self);
         },
         {"first began 0", "later began 0", "later began 1"}},
        {"removes a later listener: it hears nothing",
         [](ListenerLifetime& t, eng::EventListener*, eng::EventListener* later) {
             t.dispatcher()->removeEventListener(later);
         },
         {"first began 0", "first began 1"}},
        {"removes everything",
         [](ListenerLifetime& t, eng::EventListener*, eng::EventListener*) {
             t.dispatcher()->removeAllEventListeners();
         },
         {"first began 0"}},
        {"removes the listeners of the later one's node",
         [](ListenerLifetime& t, eng::EventListener*, eng::EventListener* later) {
             t.dispatcher()->removeEventListenersForTarget(later->getAssociatedNode());
         },
         {"first began 0", "first began 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* node = addNode("later");
        auto* later = listen(node, false, claimNone());
        auto* first = makeTouchListener("first", false, claimNone());
        // Keeps the logging callback that is about to be replaced, so the wrapper can still call
        // it.
        auto began = first->onTouchBegan;
        // The closure is stored in first itself, so it captures a plain pointer; a counted
        // reference would form a cycle.
        first->onTouchBegan = [this, &c, began, first, later](eng::Touch* touch, eng::Event* event) {
            // Logs before acting, so "first began 0" appears even in the cases where the action
            // removes this very listener.
            bool claimed = began(touch, event);
            c.act(*this, first, later);
            return claimed;
        };
        // Priority -1 puts this ahead of the node's listener, so the action happens before "later"
        // has heard finger 0.
        dispatcher()->addEventListenerWithFixedPriority(first, -1);
        m_input.handleTouchesBegin({{0, Vec2(1, 1)}, {1, Vec2(2, 2)}});
        // Lifts both fingers so that the next case can press ids 0 and 1 again; a press of an id
        // still down is dropped. Nothing is logged, as neither listener claimed a touch.
        m_input.handleTouchesEnd({{0, Vec2(1, 1)}, {1, Vec2(2, 2)}});
        EXPECT_EQ(takeLog(), c.expected);
        // The fixed-priority listener belongs to no node, so clearing the scene alone would leave
        // it to log in the next case.
        dispatcher()->removeAllEventListeners();
        m_scene->removeAllChildren();
    }
}

TEST_F(ListenerLifetime, ListenersAddedDuringDispatchHearFromTheNextDispatchOn) {
    eng::Node* node = addNode("node");
    auto* adder = makeTouchListener("adder", false, claimNone());
    auto began = adder->onTouchBegan;
    // The callback runs once per finger, so without this flag a second set of listeners would be
    // added on finger 1.
    bool added = false;
    adder->onTouchBegan = [this, began, node, &added](eng::Touch* touch, eng::Event* event) {
        if (!added) {
            added = true;
            listen(node, false, claimNone());
            listenFixed(1, "fixed", false, claimNone());
            listenAll("all", 2);
        }
        return began(touch, event);
    };
    dispatcher()->addEventListenerWithFixedPriority(adder, -1);

    m_input.handleTouchesBegin({{0, Vec2(1, 1)}, {1, Vec2(2, 2)}});
    // The new listeners miss finger 1 as well, although they were added while finger 0 was being
    // handled: both fingers belong to the same dispatch.
    EXPECT_EQ(takeLog(), (Log{"adder began 0", "adder began 1"}));
    m_input.handleTouchBegin(2, Vec2(3, 3));
    EXPECT_EQ(takeLog(), (Log{"adder began 2", "node began 2", "fixed began 2", "all began 2"}));
}

TEST_F(ListenerLifetime, CustomListenerRemovingTheNextOneDuringDispatch) {
    eng::EventListenerCustom* second = nullptr;
    // Captures second by reference because it is still null here; it is set before the dispatch
    // that runs this callback.
    dispatcher()->addCustomEventListener("ping", [this, &second](eng::EventCustom*) {
        m_log.push_back("first");
        dispatcher()->removeEventListener(second);
        dispatcher()->addCustomEventListener("ping", [this](eng::EventCustom*) { m_log.push_back("third"); });
    });
    second = dispatcher()->addCustomEventListener("ping",
                                                  [this](eng::EventCustom*) { m_log.push_back("second"); });
    dispatcher()->dispatchCustomEvent("ping");
    // "second" is silent because it was removed before its turn, "third" because it was added
    // during the dispatch.
    EXPECT_EQ(takeLog(), (Log{"first"}));
    EXPECT_FALSE(second->isRegistered());
}

// The callback that is running belongs to a listener of the node being destroyed, so the
// dispatcher has to finish the touch without the node. Each case picks the phase in which that
// happens.
TEST_F(ListenerLifetime, NodeDeletedInsideItsOwnCallback) {
    enum class Phase { Began, Moved, Ended };
    struct Case {
        const char* name;
        Phase phase;
        Log expected;
    };
    const Case cases[] = {
        // The node swallowed the touch it claimed before going away, so "below" never hears it.
        {"in touch began", Phase::Began, {"probe began 0"}},
        {"in touch moved", Phase::Moved, {"probe began 0", "probe moved 0"}},
        {"in touch ended", Phase::Ended, {"probe began 0", "probe moved 0", "probe ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lies beneath the probe, so it would hear a touch only if the probe let it through.
        listen(addNode("below", -1));
        bool deleted = false;
        Probe* probe = Probe::create(&deleted);
        probe->setName("probe");
        m_scene->addChild(probe, 1);
        auto* listener = listen(probe);
        // Keeps the listener alive after its node is gone, so its state can be examined below.
        eng::RefPtr<eng::EventListener> keepListener(listener);
        // Once the pool has been drained, leaving the parent drops the last reference, so the
        // probe is destroyed inside this call.
        auto deleteOn = [probe](Phase phase, Phase now) {
            if (phase == now) probe->removeFromParent();
        };
        auto began = listener->onTouchBegan;
        auto moved = listener->onTouchMoved;
        auto ended = listener->onTouchEnded;
        // Copies the saved callbacks and deleteOn, since they are called long after this line. The
        // original runs first, so its log line is written while the node still exists.
        listener->onTouchBegan = [=, &c](eng::Touch* t, eng::Event* e) {
            bool claimed = began(t, e);
            deleteOn(c.phase, Phase::Began);
            return claimed;
        };
        listener->onTouchMoved = [=, &c](eng::Touch* t, eng::Event* e) {
            moved(t, e);
            deleteOn(c.phase, Phase::Moved);
        };
        listener->onTouchEnded = [=, &c](eng::Touch* t, eng::Event* e) {
            ended(t, e);
            deleteOn(c.phase, Phase::Ended);
        };
        frame();  // drains the pool: the scene holds the only reference to the probe
        // The full sequence is sent in every case. With Phase::Began the move and lift find no
        // listener, which is why the log stops at "probe began 0".
        m_input.handleTouchBegin(0, Vec2(5, 5));
        m_input.handleTouchMove(0, Vec2(6, 6));
        m_input.handleTouchEnd(0, Vec2(6, 6));
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(listener->isRegistered());
        EXPECT_EQ(listener->getAssociatedNode(), nullptr);
        EXPECT_EQ(listener->getClaimedTouchCount(), 0u);  // a removed listener holds on to no finger
        EXPECT_EQ(takeLog(), c.expected);
        // The dispatcher carries on normally with what is left.
        tap(1);
        EXPECT_EQ(takeLog(), (Log{"below began 1", "below ended 1"}));
        m_scene->removeAllChildren();
    }
}

// Ownership forms a chain: the dispatcher holds the listener, the listener its callback, and the
// callback's closure the node. Removing the listener from within the callback cuts the chain at
// the top while the closure is still executing.
TEST_F(ListenerLifetime, ListenerHoldingTheLastReferenceToItsNodeRemovesItself) {
    bool deleted = false;
    eng::Node* node = Probe::create(&deleted);
    m_scene->addChild(node);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    eng::RefPtr<eng::Node> owned(node);
    listener->onTouchBegan = [this, owned, listener](eng::Touch*, eng::Event*) {
        dispatcher()->removeEventListener(listener);  // drops the dispatcher's reference to us
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // Leaves the closure's copy as the one counted reference apart from those of the scene and the
    // pool.
    owned.reset();
    m_scene->removeChild(node, false);  // off the scene; only the listener's closure owns it now
    // Leaving the scene paused the node's listeners, so without this the touch below would not
    // reach the callback.
    dispatcher()->resumeEventListenersForTarget(node, false);
    // Drains the pool's reference from create(). Otherwise the node would outlive the listener and
    // the final check would fail.
    frame();
    ASSERT_FALSE(deleted);
    m_input.handleTouchBegin(0, Vec2(1, 1));
    // The listener died after the dispatch, its closure with it, and the node with that.
    EXPECT_TRUE(deleted);
    // The finger's listener no longer exists, so the lift must pass without reaching for it.
    m_input.handleTouchEnd(0, Vec2(1, 1));
}

TEST_F(ListenerLifetime, NodeOffTheRunningSceneHasItsListenersPaused) {
    eng::Node* parent = eng::Node::create();
    parent->setName("parent");
    eng::Node* child = addNode("child", 0, parent);
    auto* parentListener = listen(parent);
    auto* childListener = listen(child);
    EXPECT_TRUE(parentListener->isPaused());
    EXPECT_TRUE(childListener->isPaused());
    tap(0);
    EXPECT_EQ(takeLog(), Log{});

    // Adding the parent resumes the listeners of its descendants too, not just its own.
    m_scene->addChild(parent);
    EXPECT_FALSE(childListener->isPaused());
    tap(0);
    // The child is offered the touch first and swallows it, so the parent stays silent although it
    // is no longer paused.
    EXPECT_EQ(takeLog(), (Log{"child began 0", "child ended 0"}));

    m_scene->removeChild(parent, false);  // kept for later: paused, still registered
    EXPECT_TRUE(childListener->isPaused());
    EXPECT_TRUE(childListener->isRegistered());
    tap(0);
    EXPECT_EQ(takeLog(), Log{});

    eng::Scene* other = eng::Scene::create();  // a scene that is not running
    other->addChild(parent);
    tap(0);
    EXPECT_EQ(takeLog(), Log{});
    // Detaches the parent first, since a node can have only one parent at a time.
    other->removeChild(parent, false);

    m_scene->addChild(parent);
    child->setVisible(false);  // hidden is not paused: only the listener decides about visibility
    tap(0);
    EXPECT_EQ(takeLog(), (Log{"child began 0", "child ended 0"}));
}

TEST_F(ListenerLifetime, PauseAndResumeForTargetCanReachTheSubtree) {
    eng::Node* parent = addNode("parent");
    eng::Node* child = addNode("child", 0, parent);
    // Neither listener claims, so a touch passes from child to parent and one tap shows whether
    // both are active. It also means no "ended" lines.
    auto* parentListener = listen(parent, false, claimNone());
    auto* childListener = listen(child, false, claimNone());

    // With false the pause stops at the node itself; with true, as below, it takes in the
    // descendants.
    dispatcher()->pauseEventListenersForTarget(parent, false);
    EXPECT_TRUE(parentListener->isPaused());
    EXPECT_FALSE(childListener->isPaused());

    dispatcher()->pauseEventListenersForTarget(parent, true);
    EXPECT_TRUE(childListener->isPaused());
    tap(0);
    EXPECT_EQ(takeLog(), Log{});

    dispatcher()->resumeEventListenersForTarget(parent, true);
    tap(0);
    EXPECT_EQ(takeLog(), (Log{"child began 0", "parent began 0"}));

    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(parentListener->isRegistered());
    EXPECT_FALSE(childListener->isRegistered());
}

TEST_F(ListenerLifetime, CleanupRemovesTheListenersOfTheWholeSubtree) {
    eng::Node* parent = addNode("parent");
    eng::Node* child = addNode("child", 0, parent);
    auto* parentListener = listen(parent);
    auto* childListener = listen(child);
    auto* fixed = listenFixed(1, "fixed");
    // Keeps the subtree alive after it leaves the scene, so that it can be added again.
    eng::RefPtr<eng::Node> keep(parent);

    // Without a false argument this also cleans up, which removes listeners for good rather than
    // pausing them. The fixed-priority one is tied to no node and stays.
    parent->removeFromParent();
    EXPECT_FALSE(parentListener->isRegistered());
    EXPECT_FALSE(childListener->isRegistered());
    EXPECT_TRUE(fixed->isRegistered());

    m_scene->addChild(parent);  // back on the scene, but its listeners are gone for good
    tap(0);
    EXPECT_EQ(takeLog(), (Log{"fixed began 0", "fixed ended 0"}));
}

TEST_F(ListenerLifetime, AClaimIsDroppedWhenItsListenerMissesTheLift) {
    eng::Node* node = addNode("node");
    auto* listener = listen(node);
    eng::RefPtr<eng::Node> keep(node);
    m_input.handleTouchBegin(0, Vec2(1, 1));
    ASSERT_EQ(listener->getClaimedTouchCount(), 1u);

    m_scene->removeChild(node, false);  // paused mid-touch
    // The paused listener gets no callback for this lift, yet its claim must go; otherwise the
    // count would stay at 1 for a finger that is no longer down.
    m_input.handleTouchEnd(0, Vec2(1, 1));
    EXPECT_EQ(listener->getClaimedTouchCount(), 0u);

    m_scene->addChild(node);
    m_input.handleTouchMove(5, Vec2(1, 1));  // not down: nothing
    tap(1);
    // The log was not taken earlier, so it covers the whole test: finger 0 began but never ended,
    // while finger 1 ran its full course.
    EXPECT_EQ(takeLog(), (Log{"node began 0", "node began 1", "node ended 1"}));
}

}  // namespace
}  // namespace events_test
