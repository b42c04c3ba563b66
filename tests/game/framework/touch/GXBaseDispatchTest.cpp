// Which node gets a finger: swallowing, refusals, one node at a time, priorities, listener
// registration, and nodes that leave the scene in the middle of a touch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "tests/game/framework/touch/TouchFixture.h"

namespace touch_test {
namespace {

using ::testing::ElementsAre;

// Covers the choice of a receiver when several nodes or listeners could take the same finger. The
// shared id of the finger in progress is checked again and again, because a value other than -1
// after a gesture would block the tests' next touches.
class GXBaseDispatchTest : public TouchTest {
protected:
    // Two overlapping nodes, "front" drawn over "back".
    void addPair() {
        // The squares overlap from (50, 50) to (100, 100), so the taps at (70, 70) hit both, and
        // the higher z-order of `front` decides who is asked first.
        m_back = addNode("back", eng::Vec2(0, 0), eng::Size(100, 100), nullptr, 0);
        m_front = addNode("front", eng::Vec2(50, 50), eng::Size(100, 100), nullptr, 1);
        for (TouchTestNode* node : {m_back, m_front}) {
            logEnds(node);
            logSingleClicks(node);
        }
    }

    // Null until addPair has run. The scene keeps the nodes alive, not these pointers.
    TouchTestNode* m_back = nullptr;
    TouchTestNode* m_front = nullptr;
};

TEST_F(GXBaseDispatchTest, ClaimedTouchReachesNobodyElse) {
    addPair();
    int plainCalls = 0;
    auto* plain = eng::EventListenerTouchOneByOne::create();
    // The increment comes first, so the result is true from the first call on: one expression both
    // counts the call and claims the touch.
    plain->onTouchBegan = [&plainCalls](eng::Touch*, eng::Event*) { return ++plainCalls > 0; };
    // The listener's turn comes after the nodes registered in scene-graph order, so it can be
    // reached only if they let the finger pass.
    m_director->getEventDispatcher()->addEventListenerWithFixedPriority(plain, 10);
    tap(0, eng::Vec2(70, 70));
    EXPECT_THAT(takeLog(), ElementsAre("front touchable", "front click", "front ended"));
    EXPECT_EQ(plainCalls, 0);

    // Without swallowing the finger goes on down: the node below may take the same finger.
    m_front->setTouchSwallowsTouches(false);
    // Both nodes have to stop swallowing. If `back` still swallowed, it would take the finger and
    // the plain listener's count would stay at 0.
    m_back->setTouchSwallowsTouches(false);
    tap(0, eng::Vec2(70, 70));
    EXPECT_THAT(takeLog(), ElementsAre("front touchable", "back touchable", "front click", "front ended",
                                       "back click", "back ended"));
    EXPECT_EQ(plainCalls, 1);
}

TEST_F(GXBaseDispatchTest, RefusedTouchGoesToTheNodeBelow) {
    addPair();
    // This replaces the touch-able callback that logEnds had set, so "front touchable" is not
    // logged. A node that refuses gets no ended event either.
    m_front->setOnTouchAble([this](eng::Node*, GXTouchEvent*) {
        m_log.push_back("front refuses");
        return false;
    });
    tap(0, eng::Vec2(70, 70));
    EXPECT_THAT(takeLog(), ElementsAre("front refuses", "back touchable", "back click", "back ended"));
    EXPECT_EQ(GXBase::globalMovingTouchId, -1);
}

// Ending the touch from inside the touch-able callback uses the finger up: the node below is not
// asked, and neither the click nor the ended event follows, although the callback returns true.
TEST_F(GXBaseDispatchTest, EndingTheTouchInsideTouchAbleSwallowsIt) {
    addPair();
    m_front->setOnTouchAble([this](eng::Node*, GXTouchEvent* e) {
        m_log.push_back("front touchable");
        e->source->endThisTouch(e->touch);
        return true;
    });
    press(0, eng::Vec2(70, 70));
    move(0, eng::Vec2(75, 75));
    lift(0, eng::Vec2(75, 75));
    // An end requested by code during a move plays on the next frame, so the test runs one to show
    // that nothing is delivered late here.
    frame();
    EXPECT_THAT(takeLog(), ElementsAre("front touchable"));
    EXPECT_EQ(GXBase::globalMovingTouchId, -1);
}

// While finger 0 holds `left`, a different finger is refused elsewhere. The setting of the node
// being asked decides: opting `right` out is enough, with `left` unchanged, and the second
// finger's tap does not disturb the first gesture, whose click still comes on its lift.
TEST_F(GXBaseDispatchTest, OneNodeAtATimeUnlessANodeOptsOut) {
    TouchTestNode* left = addNode("left", eng::Vec2(0, 0));
    TouchTestNode* right = addNode("right", eng::Vec2(200, 0));
    logSingleClicks(left);
    logSingleClicks(right);
    press(0, eng::Vec2(10, 10));
    tap(1, eng::Vec2(210, 10));
    EXPECT_TRUE(takeLog().empty());

    right->setTouchOneNodeOnce(false);
    tap(1, eng::Vec2(210, 10));
    EXPECT_THAT(takeLog(), ElementsAre("right click"));
    lift(0, eng::Vec2(10, 10));
    EXPECT_THAT(takeLog(), ElementsAre("left click"));
}

TEST_F(GXBaseDispatchTest, TouchPriorityOnlyBeforeTheFirstRegistration) {
    addPair();
    m_back->setTouchPriority(-5);  // already registered in scene-graph order: ignored
    EXPECT_EQ(m_back->getTouchPriority(), 0);
    tap(0, eng::Vec2(70, 70));
    EXPECT_EQ(takeLog().front(), "front touchable");

    TouchTestNode* early = TouchTestNode::create(eng::Size(100, 100));
    early->setName("early");
    // This has to come before addChild, because entering the scene registers the listener and
    // fixes its priority.
    early->setTouchPriority(-5);
    logSingleClicks(early);
    m_scene->addChild(early, -10);  // drawn behind, but a fixed priority below 0 comes first
    tap(0, eng::Vec2(70, 70));
    EXPECT_THAT(takeLog(), ElementsAre("early click"));
    EXPECT_EQ(early->getTouchPriority(), -5);
}

TEST_F(GXBaseDispatchTest, ListenersFollowTheSettingsAndTheScene) {
    TouchTestNode* box = TouchTestNode::create(eng::Size(100, 100));
    box->setName("box");
    m_scene->addChild(box);
    tap(0, eng::Vec2(10, 10));
    EXPECT_TRUE(takeLog().empty());

    // Becoming click able on a running node registers at once.
    logSingleClicks(box);
    tap(0, eng::Vec2(10, 10));
    EXPECT_THAT(takeLog(), ElementsAre("box click"));

    // Leaving the scene drops the listeners; entering again registers them anew.
    box->retain();
    box->removeFromParentAndCleanup(false);
    tap(0, eng::Vec2(10, 10));
    EXPECT_TRUE(takeLog().empty());
    m_scene->addChild(box);
    box->release();
    tap(0, eng::Vec2(10, 10));
    EXPECT_THAT(takeLog(), ElementsAre("box click"));

    // Without auto register nothing is added on entering.
    box->retain();
    box->removeFromParent();
    // Set while the node is outside the scene, since the setting is consulted on entering.
    box->setAutoRegisterTouchEventListener(false, true);
    m_scene->addChild(box);
    box->release();
    tap(0, eng::Vec2(10, 10));
    EXPECT_TRUE(takeLog().empty());
}

// Each case removes the node at a different point of its own touch. The gesture then runs on to
// its lift, so the rest of the touch handling has to cope with a node that has already left the
// scene.
TEST_F(GXBaseDispatchTest, NodeRemovedInsideItsOwnCallbacks) {
    struct Case {
        const char* name;
        std::function<void(TouchTest*, TouchTestNode*)> arm;
        std::function<void(TouchTest*)> gesture;
    };
    auto removeSelf = [](eng::Node* node, GXTouchEvent*) { node->removeFromParent(); };
    const std::vector<Case> cases = {
        {"click", [removeSelf](TouchTest*, TouchTestNode* n) { n->setOnClick(removeSelf); },
         [](TouchTest* t) { t->tap(0, eng::Vec2(10, 10)); }},
        {"moving",
         [removeSelf](TouchTest*, TouchTestNode* n) { n->setOnMoving(removeSelf); },
         [](TouchTest* t) {
             t->press(0, eng::Vec2(10, 10));
             // This move triggers the removal; the next move and the lift arrive after the node
             // has left the scene.
             t->move(0, eng::Vec2(40, 10));
             t->move(0, eng::Vec2(60, 10));
             t->lift(0, eng::Vec2(60, 10));
         }},
        {"touch able",
         [](TouchTest*, TouchTestNode* n) {
             n->setOnTouchAble([](eng::Node* node, GXTouchEvent*) {
                 node->removeFromParent();
                 return true;
             });
         },
         [](TouchTest* t) { t->tap(0, eng::Vec2(10, 10)); }},
        {"touch ended", [removeSelf](TouchTest*, TouchTestNode* n) { n->setOnTouchEnded(removeSelf); },
         [](TouchTest* t) { t->tap(0, eng::Vec2(10, 10)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTestNode* doomed = addNode("doomed", eng::Vec2(0, 0));
        // The click callback makes the node take touches at all, which the cases that arm just the
        // touch-able or touch-ended callback depend on.
        logSingleClicks(doomed);
        c.arm(this, doomed);
        c.gesture(this);
        frame();  // drains the pool: the node is gone
        EXPECT_EQ(m_scene->getChildByName("doomed"), nullptr);
        EXPECT_EQ(GXBase::globalMovingTouchId, -1);

        // The finger is free for the next node.
        TouchTestNode* next = addNode("next", eng::Vec2(0, 0));
        logSingleClicks(next);
        // Drops what the removed node logged, such as its click in the "touch ended" case.
        takeLog();
        // A different finger is used on purpose: if the removed node still held finger 0, the rule
        // of one node at a time would refuse finger 1.
        tap(1, eng::Vec2(10, 10));
        EXPECT_THAT(takeLog(), ElementsAre("next click"));
        next->removeFromParent();
    }
}

// Here the node goes away between two events, not inside a callback. Its remaining move and lift
// find no receiver, no move-ended event is raised, and the shared id is back at -1 after the lift.
TEST_F(GXBaseDispatchTest, NodeDestroyedDuringATouchFreesTheFinger) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logMoves(box);
    press(0, eng::Vec2(10, 10));
    EXPECT_EQ(GXBase::globalMovingTouchId, 0);
    box->removeFromParent();
    frame();
    move(0, eng::Vec2(40, 10));
    lift(0, eng::Vec2(40, 10));
    EXPECT_EQ(GXBase::globalMovingTouchId, -1);
    EXPECT_TRUE(takeLog().empty());
}

}  // namespace
}  // namespace touch_test
