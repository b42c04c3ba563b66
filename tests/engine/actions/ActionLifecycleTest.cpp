/*
 * Checks how actions live alongside their nodes: when they start, pause and stop, in which order
 * they are stepped, and what happens when a callback changes the set of running actions in the
 * middle of a frame. Several tests depend on the order of the runAction calls, because that
 * decides which node or action is visited first. The tests count frames of 1/60 s and look at the
 * state on both sides of the frame in which a change is due. Where lifetime matters, a node that
 * sets a flag in its destructor shows when it is freed.
 */
#include <functional>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace eng;
using actions_test::ActionTest;

namespace {

// A node that reports its destruction.
class Probe : public Node {
public:
    // Like other nodes it is returned autoreleased, so the scene becomes its owner once it has
    // been added. The flag must outlive the node, because the destructor writes through the
    // pointer.
    static Probe* create(bool* destroyed) {
        auto* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }
    ~Probe() override { *m_destroyed = true; }

private:
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    bool* m_destroyed;
};

using ActionLifecycleTest = ActionTest;

}  // namespace

TEST_F(ActionLifecycleTest, NodeRemovedInsideItsOwnCallbackIsFreedSafely) {
    struct Case {
        const char* name;
        // A function and not a finished action, so that each case builds its own when its turn
        // comes.
        std::function<FiniteTimeAction*()> remover;
    };
    const Case cases[] = {
        {"CallFuncN removing the node", [] { return CallFuncN::create([](Node* n) { n->removeFromParent(); }); }},
        {"RemoveSelf", [] { return RemoveSelf::create(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        bool ranAfter = false;
        Probe* probe = Probe::create(&destroyed);
        m_scene->addChild(probe);
        // One endless action is added before the sequence and one after it, so the removal happens
        // while the node's list is being stepped, with entries on both sides of the current one.
        probe->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
        probe->runAction(Sequence::create(DelayTime::create(0.1f), c.remover(),
                                          CallFunc::create([&ranAfter] { ranAfter = true; }),
                                          MoveBy::create(1.0f, Vec2(5.0f, 0.0f))));
        probe->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1.0f, 0.0f))));
        // The delay of 0.1 s takes 6 frames: after 5 the node is still there, and in the sixth it
        // is removed.
        frames(5);
        EXPECT_FALSE(destroyed);
        frame();
        // Cleanup stopped everything, the rest of the sequence included; nothing holds the node.
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(ranAfter);
        EXPECT_EQ(m_scene->getChildrenCount(), 0u);
        // Further frames show that stepping goes on without visiting the freed node.
        frames(3);
    }
}

TEST_F(ActionLifecycleTest, CallbackThatStopsItsSequenceSkipsTheRestOfTheFrame) {
    Node* node = addNode();
    int after = 0;
    // The first child stops the very sequence that is running it. The frame of 5 s has time for
    // the whole sequence, so only the stop can keep the counter and the move from taking effect.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                     CallFunc::create([&after] { ++after; }), MoveBy::create(1.0f, Vec2(9.0f, 0.0f))));
    frame(5.0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycleTest, StopByTag) {
    Node* node = addNode();
    // Sets the tag before the action starts and hands the action back, so that it can be used
    // inside the runAction call.
    auto tagged = [](Action* action, int tag) {
        action->setTag(tag);
        return action;
    };
    Action* moveX = node->runAction(tagged(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)), 1));
    Action* moveY = node->runAction(tagged(MoveBy::create(1.0f, Vec2(0.0f, 60.0f)), 2));
    node->runAction(tagged(Sequence::create(DelayTime::create(0.5f), RotateBy::create(0.5f, 60.0f)), 2));
    EXPECT_EQ(node->getActionByTag(1), moveX);
    // Two actions carry tag 2; the lookup gives the one added first.
    EXPECT_EQ(node->getActionByTag(2), moveY);
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(2), 2u);
    frames(6);
    node->stopActionByTag(2);  // only the first with the tag
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(2), 1u);
    frames(24);
    // The vertical move was stopped after 6 frames at 1 unit each and stays at 6, while the move
    // with tag 1 has gone on to 30.
    EXPECT_NEAR(node->getPositionY(), 6.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    // Comes at 0.5 s, when the delay is over and the turn would begin with the next frame, so the
    // rotation must stay at 0 to the end.
    node->stopAllActionsByTag(2);
    node->stopActionByTag(7);  // no such tag: nothing happens
    frames(30);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycleTest, ActionsPauseAndResumeWithTheNode) {
    struct Case {
        const char* name;
        std::function<void(Node*)> pause;
        std::function<void(Node*)> resume;
    };
    const Case cases[] = {
        {"pause() and resume()", [](Node* n) { n->pause(); }, [](Node* n) { n->resume(); }},
        {"off the scene and back",
         [](Node* n) {
             // Leaving the scene gives up the parent's hold on the node, so the test keeps one of
             // its own until the node has been added again.
             n->retain();
             // The false keeps the node's actions, which a removal with cleanup would stop.
             n->removeFromParentAndCleanup(false);
         },
         [this](Node* n) {
             m_scene->addChild(n);
             // Only after addChild, when the scene holds the node again.
             n->release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        int calls = 0;
        node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(30.0f, 0.0f)), CallFunc::create([&calls] { ++calls; })));
        frames(15);
        c.pause(node);
        // More than the 15 frames the move still needs, so an action that kept running would be
        // finished and its call made.
        frames(40);
        EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
        EXPECT_EQ(calls, 0);
        c.resume(node);
        // 15 frames before the pause and 14 after make 29, one short of the end. The time spent
        // paused must not count.
        frames(14);
        EXPECT_EQ(calls, 0);
        frame();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(node->getPositionX(), 30.0f);
    }
}

TEST_F(ActionLifecycleTest, NodeNotOnTheSceneDoesNotAdvanceUntilAdded) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)));
    // Twice the length of the move, and the node must not have moved at all. Once it is added the
    // action still needs its full 30 frames.
    frames(60);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    m_scene->addChild(node);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(ActionLifecycleTest, ActionsRunBeforeSchedulesInTheSameFrame) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    std::vector<float> seen;
    node->schedule([&seen, node](float) { seen.push_back(node->getPositionX()); }, "watch");
    frames(3);
    ASSERT_EQ(seen.size(), 3u);
    // The move adds 1 unit a frame. The schedule sees 1, 2 and 3 because the action has already
    // been stepped; in the opposite order it would see 0, 1 and 2.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], float(i + 1), 1e-4f);
}

TEST_F(ActionLifecycleTest, ActionAddedDuringAFrameStartsSteppingInTheNext) {
    struct Case {
        const char* name;
        bool targetHasActions;  // an entry that the frame visits later, or a new one
    };
    const Case cases[] = {{"target with running actions", true}, {"target without actions", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* starter = addNode();
        Node* other = addNode();
        // The starter gets its action first and so is visited first. In the case with a running
        // delay, the other node's turn comes later in the same frame, and the new move must sit
        // that turn out.
        starter->runAction(CallFunc::create([other] { other->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f))); }));
        if (c.targetHasActions) other->runAction(DelayTime::create(10.0f));
        frame();
        EXPECT_EQ(other->getPositionX(), 0.0f);
        frame();
        // One frame of a move of 60 units in 1 s.
        EXPECT_NEAR(other->getPositionX(), 1.0f, 1e-4f);
    }
}

TEST_F(ActionLifecycleTest, ActionStartedFromAScheduleGetsTheWholeNextFrame) {
    Node* node = addNode();
    node->scheduleOnce([node](float) { node->runAction(MoveBy::create(0.5f, Vec2(30.0f, 0.0f))); }, 0.0f, "start");
    // The schedule fires in this frame, after the actions have been stepped, so the move gets none
    // of the frame's time. It then ends after 30 more frames and not after 29.
    frame();
    EXPECT_EQ(node->getPositionX(), 0.0f);
    frames(29);
    EXPECT_LT(node->getPositionX(), 30.0f);
    frame();
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(ActionLifecycleTest, StoppingAnotherNodesActionMidFrame) {
    // The first node's call stops the second node's action before the second is visited.
    Node* first = addNode();
    Node* second = addNode();
    MoveBy* move = MoveBy::create(1.0f, Vec2(60.0f, 0.0f));
    // Added before the move, so in frame 30 the first node's call comes before the second node's
    // step.
    first->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([second, move] { second->stopAction(move); })));
    second->runAction(move);
    frames(29);
    // The position after 29 frames. The move must gain nothing in frame 30 itself, which shows
    // that the stop took effect in the frame in which it was made.
    float before = second->getPositionX();
    frames(5);
    EXPECT_EQ(second->getPositionX(), before);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifecycleTest, ActionsOfANodeStepInTheOrderTheyWereAdded) {
    Node* node = addNode();
    std::vector<int> order;
    // Each ticker adds its id once a frame, since an endless repeat of an instant runs once per
    // frame. The id is captured by value and also serves as the tag.
    auto ticker = [&order](int id) {
        Action* action = RepeatForever::create(Sequence::create(CallFunc::create([&order, id] { order.push_back(id); })));
        action->setTag(id);
        return action;
    };
    for (int id = 0; id < 6; ++id) node->runAction(ticker(id));
    frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Taking out entries from the middle must leave the rest in order. Filling the gap with the
    // last entry would be quicker but would move 5 ahead of 2. The new ticker goes to the end.
    node->stopActionByTag(1);
    node->stopActionByTag(4);
    node->runAction(ticker(6));
    order.clear();
    frame();
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 5, 6}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 5u);
}
