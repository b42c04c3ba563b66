/*
 * Checks the order in which listeners are offered a touch, for listeners tied to scene nodes and
 * for those with a fixed priority. Listeners that refuse the touch let it travel on to the next
 * one, so a single touch records the whole order in the fixture's log. The tests compare that log
 * after building a scene, after changing z-orders or priorities, and after registrations that must
 * be refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/events/EventsFixture.h"
#include "tests/support/LogCapture.h"

namespace events_test {
namespace {

using Log = std::vector<std::string>;

// Adds the two steps that most of these tests repeat: attach refusing listeners, then read the
// order back from one touch.
class DispatchOrder : public EventsTest {
protected:
    // Every listener is offered the touch and refuses it, so the log is the order of offering.
    void listenRefusing(const std::vector<eng::Node*>& nodes) {
        for (eng::Node* node : nodes) listen(node, true, claimNone());
    }
    // Ends the touch as well, so that id 0 is free for the next call. As the refusing listeners
    // get no "ended", the log holds "began" entries alone, and taking it empties it for the next
    // check.
    Log beganOrder() {
        m_input.handleTouchBegin(0, eng::Vec2(10.0f, 10.0f));
        m_input.handleTouchEnd(0, eng::Vec2(10.0f, 10.0f));
        return takeLog();
    }
};

TEST_F(DispatchOrder, FrontMostNodeIsOfferedFirst) {
    struct Case {
        const char* name;
        // Builds nodes under the scene; returns them in the order their listeners are added.
        std::function<std::vector<eng::Node*>(DispatchOrder&)> build;
        Log expected;
    };
    // The expected order is the reverse of the drawing order, since the node drawn last is in
    // front. Several rows add their listeners in another order than the expected one, so the order
    // of registration can't explain the result.
    const Case cases[] = {
        {"siblings of equal z: the later arrival is in front",
         [](DispatchOrder& t) {
             // A braced list is evaluated from left to right, so "a" is added to the scene before
             // "b".
             return std::vector<eng::Node*>{t.addNode("a"), t.addNode("b")};
         },
         {"b began 0", "a began 0"}},
        {"greater local z is in front whatever the order of adding",
         [](DispatchOrder& t) {
             return std::vector<eng::Node*>{t.addNode("high", 5), t.addNode("low", 1)};
         },
         {"high began 0", "low began 0"}},
        {"a child is drawn after its parent",
         [](DispatchOrder& t) {
             eng::Node* parent = t.addNode("parent");
             // The parent is created on its own line because the child needs the pointer; the
             // child then takes z-order 0 and still lands in front.
             return std::vector<eng::Node*>{parent, t.addNode("child", 0, parent)};
         },
         {"child began 0", "parent began 0"}},
        {"a negative-z child is drawn before its parent",
         [](DispatchOrder& t) {
             eng::Node* parent = t.addNode("parent");
             return std::vector<eng::Node*>{t.addNode("under", -1, parent), parent};
         },
         {"parent began 0", "under began 0"}},
        {"a subtree in front brings all its nodes in front of a deeper child behind",
         [](DispatchOrder& t) {
             eng::Node* back = t.addNode("back", 0);
             // The 100 counts only among the children of "back". Between the two subtrees 0 is
             // compared with 1, so "frontUnder" with its -5 still comes before "deep".
             eng::Node* deep = t.addNode("deep", 100, back);
             eng::Node* front = t.addNode("front", 1);
             eng::Node* frontUnder = t.addNode("frontUnder", -5, front);
             return std::vector<eng::Node*>{deep, back, frontUnder, front};
         },
         {"front began 0", "frontUnder began 0", "deep began 0", "back began 0"}},
        {"greater global z is in front of everything with less",
         [](DispatchOrder& t) {
             eng::Node* back = t.addNode("back", -10);
             eng::Node* lifted = t.addNode("lifted", 0, back);
             // Local z-order alone would put "lifted" behind, as its parent sits at -10 and "top"
             // at 10. A global z-order of 1 against the default 0 is compared first and overrules
             // that.
             lifted->setGlobalZOrder(1.0f);
             return std::vector<eng::Node*>{lifted, t.addNode("top", 10)};
         },
         {"lifted began 0", "top began 0"}},
        {"hidden nodes keep their place: visibility is the listener's business",
         [](DispatchOrder& t) {
             eng::Node* a = t.addNode("a");
             eng::Node* hidden = t.addNode("hidden");
             hidden->setVisible(false);
             return std::vector<eng::Node*>{a, hidden};
         },
         {"hidden began 0", "a began 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listenRefusing(c.build(*this));
        EXPECT_EQ(beganOrder(), c.expected);
        // Empties the scene for the next row. Nodes left behind would be offered the next touch
        // and appear in its log.
        m_scene->removeAllChildren();
    }
}

TEST_F(DispatchOrder, FollowsZOrderChangesAfterRegistration) {
    eng::Node* a = addNode("a");
    eng::Node* b = addNode("b");
    listenRefusing({a, b});
    ASSERT_EQ(beganOrder(), (Log{"b began 0", "a began 0"}));

    // The order must follow the node's current z-order, not the one it had at registration: 3
    // against 0 puts "a" in front.
    a->setLocalZOrder(3);
    EXPECT_EQ(beganOrder(), (Log{"a began 0", "b began 0"}));

    m_scene->reorderChild(b, 3);  // same z, later arrival
    EXPECT_EQ(beganOrder(), (Log{"b began 0", "a began 0"}));

    // "a" falls to a global z-order of -1 while "b" stays at 0, so "b" remains in front even with
    // the lower local z-order of -7.
    a->setGlobalZOrder(-1.0f);
    b->setLocalZOrder(-7);
    EXPECT_EQ(beganOrder(), (Log{"b began 0", "a began 0"}));
}

// Listeners on the same node go first come, first served, the opposite of sibling nodes with equal
// z-order, where the later one is offered the touch first.
TEST_F(DispatchOrder, TwoListenersOnOneNodeKeepTheOrderOfAdding) {
    eng::Node* node = addNode("node");
    dispatcher()->addEventListenerWithSceneGraphPriority(makeTouchListener("first", true, claimNone()), node);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeTouchListener("second", true, claimNone()),
                                                         node);
    EXPECT_EQ(beganOrder(), (Log{"first began 0", "second began 0"}));
}

// Fixed priorities run in ascending order with the scene-graph listeners in the place of 0, so the
// order is -5, -1, the nodes from front to back, 1, 1, 3. The two listeners with priority 1 keep
// the order in which they were added.
TEST_F(DispatchOrder, NegativeFixedBeforeSceneGraphBeforePositiveFixed) {
    listenFixed(3, "plus3", true, claimNone());
    listenFixed(-1, "minus1", true, claimNone());
    listen(addNode("back"), true, claimNone());
    listenFixed(1, "plus1", true, claimNone());
    listenFixed(-5, "minus5", true, claimNone());
    listen(addNode("front"), true, claimNone());
    listenFixed(1, "plus1again", true, claimNone());
    EXPECT_EQ(beganOrder(), (Log{"minus5 began 0", "minus1 began 0", "front began 0", "back began 0",
                                 "plus1 began 0", "plus1again began 0", "plus3 began 0"}));
}

TEST_F(DispatchOrder, SetPriorityMovesAFixedListener) {
    auto* mover = listenFixed(5, "mover", true, claimNone());
    listenFixed(2, "two", true, claimNone());
    listen(addNode("node"), true, claimNone());
    ASSERT_EQ(beganOrder(), (Log{"node began 0", "two began 0", "mover began 0"}));

    // Going from 5 to -2 carries the listener past the scene-graph group as well as past the other
    // fixed one.
    dispatcher()->setPriority(mover, -2);
    EXPECT_EQ(beganOrder(), (Log{"mover began 0", "node began 0", "two began 0"}));
    EXPECT_EQ(mover->getFixedPriority(), -2);

    dispatcher()->setPriority(mover, 2);  // after the listener that already had 2
    EXPECT_EQ(beganOrder(), (Log{"node began 0", "two began 0", "mover began 0"}));
}

TEST_F(DispatchOrder, SetPriorityKeepsAClaimedTouch) {
    auto* listener = listenFixed(1, "fixed");
    m_input.handleTouchBegin(0, eng::Vec2(1.0f, 1.0f));
    // The priority changes between the begin and the end of a touch this listener has claimed. The
    // claim must survive the move, so that "ended" still arrives, and arrives once.
    dispatcher()->setPriority(listener, 4);
    m_input.handleTouchEnd(0, eng::Vec2(1.0f, 1.0f));
    EXPECT_EQ(takeLog(), (Log{"fixed began 0", "fixed ended 0"}));
}

TEST_F(DispatchOrder, RefusesBadRegistrations) {
    eng::Node* node = addNode("node");
    // Neither claims, so a listener registered by mistake would show up in the log.
    auto* sceneListener = listen(node, true, claimNone());
    auto* fixedListener = listenFixed(4, "fixed", true, claimNone());
    struct Case {
        const char* name;
        std::function<void(DispatchOrder&)> act;
        const char* logLine;
    };
    // The listeners named "x" would claim the touch, so one that got registered would add its own
    // entry to the log below. The rows that need an existing registration reuse the two good
    // listeners.
    const Case cases[] = {
        {"null listener",
         [](DispatchOrder& t) { t.dispatcher()->addEventListenerWithFixedPriority(nullptr, 1); },
         "addEventListenerWithFixedPriority: listener is null"},
        {"null node",
         [](DispatchOrder& t) {
             t.dispatcher()->addEventListenerWithSceneGraphPriority(
                 t.makeTouchListener("x", true, claimAll()), nullptr);
         },
         "addEventListenerWithSceneGraphPriority: node is null"},
        {"fixed priority 0",
         [](DispatchOrder& t) {
             t.dispatcher()->addEventListenerWithFixedPriority(t.makeTouchListener("x", true, claimAll()), 0);
         },
         "priority 0 is reserved"},
        {"already registered",
         [sceneListener](DispatchOrder& t) {
             t.dispatcher()->addEventListenerWithFixedPriority(sceneListener, 2);
         },
         "listener is already registered"},
        {"no onTouchBegan",
         [](DispatchOrder& t) {
             // A freshly created listener has no callbacks yet, and onTouchBegan is the one a
             // registration insists on.
             t.dispatcher()->addEventListenerWithFixedPriority(eng::EventListenerTouchOneByOne::create(), 2);
         },
         "onTouchBegan is not set"},
        {"priority of a scene-graph listener",
         [sceneListener](DispatchOrder& t) { t.dispatcher()->setPriority(sceneListener, 3); },
         "setPriority: a scene-graph listener keeps the order of its node"},
        {"priority 0 for a fixed listener",
         [fixedListener](DispatchOrder& t) { t.dispatcher()->setPriority(fixedListener, 0); },
         "priority 0 is reserved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured per row, because two rows expect the same text and each has to produce its line
        // exactly once.
        testing_support::LogCapture log;
        c.act(*this);
        EXPECT_EQ(log.count(c.logLine), 1u);
        // Nothing new was registered and the two good listeners are unchanged.
        EXPECT_EQ(beganOrder(), (Log{"node began 0", "fixed began 0"}));
    }
    // A scene-graph listener reports priority 0, which is why 0 is refused for fixed ones. Both
    // refused calls to setPriority have left the old values in place.
    EXPECT_EQ(sceneListener->getFixedPriority(), 0);
    EXPECT_EQ(fixedListener->getFixedPriority(), 4);
}

}  // namespace
}  // namespace events_test
