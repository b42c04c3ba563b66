/*
 * Checks how actions built from other actions share out a frame's time when they run in sequence,
 * side by side, repeated, reversed or cloned. The tests add a node to the scene, start an action
 * on it and step the manual clock, then compare the node's state with values worked out from the
 * durations. Instant calls placed between the timed children write to a log, which shows both
 * their order and the frame they fell in. The log's frame number has to go up before the clock is
 * stepped, because the calls read it while the frame runs. The callbacks hold plain pointers to
 * logs and counters local to the test.
 */
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace eng;
using actions_test::ActionTest;
using actions_test::FrameLog;
using actions_test::kFrame;

namespace {

// Records named events with the node's x position at that moment.
struct EventLog {
    // The three lists grow together, so the same index in each belongs to one call.
    std::vector<std::string> names;
    std::vector<float> xs;
    std::vector<int> frames;
    // Raised by the code that steps the clock, not by the log; it is 0 until the first frame, so
    // recorded frames count from 1.
    int frame = 0;

    // The returned action keeps the address of this log and of the node, so both must stay in
    // place until the last call has run. Position and frame are read when the call happens, not
    // when the action is made.
    CallFunc* record(const std::string& name, Node* node) {
        return CallFunc::create([this, name, node] {
            names.push_back(name);
            xs.push_back(node->getPositionX());
            frames.push_back(frame);
        });
    }
};

// A delay that takes the next of its durations each time it starts, like a random delay.
class ScriptedDelay : public DelayTime {
public:
    static ScriptedDelay* create(std::vector<float> durations) {
        auto* delay = new ScriptedDelay(std::move(durations));
        delay->autorelease();
        return delay;
    }
    // The copy gets the list but not the place in it, so a clone begins again with the first
    // duration.
    ScriptedDelay* clone() const override { return create(m_durations); }
    void startWithTarget(Node* target) override {
        // The duration is set before the base class starts, so that this run is already timed by
        // the new value. The index wraps: with 0.1, 0.3 and 0.2 the fourth start takes 0.1 again.
        // The list must not be empty, as the remainder and front() both need an entry.
        setDuration(m_durations[m_next++ % m_durations.size()]);
        DelayTime::startWithTarget(target);
    }

private:
    explicit ScriptedDelay(std::vector<float> durations) : m_durations(std::move(durations)) {
        // Until the first start the delay reports the first duration, which is what an enclosing
        // action sees when it is built.
        initWithDuration(m_durations.front());
    }

    std::vector<float> m_durations;
    size_t m_next = 0;
};

class ActionCompositeTest : public ActionTest {
protected:
    // Runs `count` frames of `dt`, keeping the event log's frame number current.
    void run(EventLog& log, int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            // Counted up before the step, so calls made during the first frame are logged as frame
            // 1.
            ++log.frame;
            frame(dt);
        }
    }
};

}  // namespace

TEST_F(ActionCompositeTest, InstantsInASequenceRunWhenTheyAreReached) {
    // However long the frames, the calls come in order and see the state of their moment.
    struct Case {
        const char* name;
        double dt;
        int frames;
        // The frames in which calls a, b and c are expected, counted from 1.
        std::vector<int> callFrames;
    };
    // The calls are due at 0, 0.5 and 1 s. With frames of 0.25 s these times are reached in frames
    // 1, 2 and 4; a single frame of 2 s reaches all of them in frame 1.
    const Case cases[] = {
        {"frames of 1/60 s", kFrame, 60, {1, 30, 60}},
        {"frames of 0.25 s", 0.25, 4, {1, 2, 4}},
        {"one frame of 2 s spans everything", 2.0, 1, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        EventLog log;
        node->runAction(Sequence::create(log.record("a", node), DelayTime::create(0.5f), log.record("b", node),
                                         MoveBy::create(0.5f, Vec2(100.0f, 0.0f)), log.record("c", node)));
        run(log, c.frames, c.dt);
        EXPECT_EQ(log.names, (std::vector<std::string>{"a", "b", "c"}));
        // The last call must see x at exactly 100, even when the move and the call fall in the
        // same frame: the move is brought to its end before the next child runs.
        EXPECT_EQ(log.xs, (std::vector<float>{0.0f, 0.0f, 100.0f}));
        EXPECT_EQ(log.frames, c.callFrames);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionCompositeTest, LongFrameStopsInsideTheChildItEndsIn) {
    Node* node = addNode();
    EventLog log;
    node->runAction(Sequence::create(log.record("a", node), DelayTime::create(0.5f), log.record("b", node),
                                     MoveBy::create(0.5f, Vec2(100.0f, 0.0f)), log.record("c", node)));
    // Of the 0.75 s, the delay uses 0.5 and leaves 0.25 for a move of 0.5 s, so the node is
    // halfway at 50 and the last call is still to come.
    run(log, 1, 0.75);
    EXPECT_EQ(log.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    run(log, 1, 0.25);
    EXPECT_EQ(log.names.size(), 3u);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionCompositeTest, NestedSequencesAndSpawnsGiveTheSameResultForAnyFrameLength) {
    struct Case {
        const char* name;
        double dt;
        int frames;
    };
    // The frames of each case add up to at least the full second: 4 frames of 0.3 s make 1.2 s.
    const Case cases[] = {{"1/60 s", kFrame, 60}, {"0.3 s", 0.3, 4}, {"one frame", 5.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        EventLog log;
        auto* first = Sequence::create(MoveBy::create(0.25f, Vec2(10.0f, 0.0f)), log.record("one", node));
        // The inner sequence ends at 0.25 s on an instant, which must run before the spawn starts.
        // The spawn holds a move, a shorter turn and an instant, so "three" comes at the spawn's
        // start and not at its end.
        auto* second = Sequence::create(Sequence::create(DelayTime::create(0.25f), log.record("two", node)),
                                        Spawn::create(MoveBy::create(0.5f, Vec2(0.0f, 10.0f)),
                                                      RotateBy::create(0.25f, 90.0f), log.record("three", node)));
        auto* whole = Sequence::create(first, second, log.record("four", node));
        // The first part lasts 0.25 s and the second 0.25 + 0.5 s; the instants add nothing.
        EXPECT_FLOAT_EQ(whole->getDuration(), 1.0f);
        node->runAction(whole);
        run(log, c.frames, c.dt);
        EXPECT_EQ(log.names, (std::vector<std::string>{"one", "two", "three", "four"}));
        EXPECT_EQ(node->getPosition(), Vec2(10.0f, 10.0f));
        EXPECT_EQ(node->getRotation(), 90.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionCompositeTest, NestedSequenceCallsComeOnTheirFrames) {
    Node* node = addNode();
    EventLog log;
    node->runAction(Sequence::create(Sequence::create(MoveBy::create(0.25f, Vec2(10.0f, 0.0f)), log.record("one", node)),
                                     Sequence::create(DelayTime::create(0.25f), log.record("two", node)),
                                     MoveBy::create(0.5f, Vec2(0.0f, 10.0f)), log.record("three", node)));
    run(log, 60);
    // At 60 frames a second the calls are due after 0.25, 0.5 and 1 s, which are frames 15, 30 and
    // 60. A nested sequence must not make its last call a frame late.
    EXPECT_EQ(log.frames, (std::vector<int>{15, 30, 60}));
    EXPECT_EQ(log.xs, (std::vector<float>{10.0f, 10.0f, 10.0f}));
}

TEST_F(ActionCompositeTest, SpawnLastsAsLongAsItsLongestChild) {
    Node* node = addNode();
    int calls = 0;
    auto* spawn = Spawn::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), RotateBy::create(0.5f, 90.0f),
                                CallFunc::create([&calls] { ++calls; }));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_EQ(node->getRotation(), 90.0f);
    frames(15);
    EXPECT_EQ(node->getRotation(), 90.0f);  // the shorter child holds at its end
    // The whole spawn counts as one running action, however many children it has.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    // The instant ran once, although the spawn was stepped for 60 frames.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, ReversedSpawnRunsShorterChildrenAtTheEnd) {
    Node* node = addNode(Vec2(100.0f, 0.0f));
    node->setRotation(90.0f);
    // Reversed, the move takes the node from 100 back to 0. The turn lasted only the first half of
    // the spawn, so backwards it belongs in the second half: 90 degrees until 0.5 s, 45 at 0.75 s
    // and 0 at 1 s.
    Spawn* back = Spawn::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), RotateBy::create(0.5f, 90.0f))->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(back);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_EQ(node->getRotation(), 90.0f);
    frames(15);
    EXPECT_NEAR(node->getRotation(), 45.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);
}

TEST_F(ActionCompositeTest, ReversedSequenceRunsTheReversedChildrenBackwards) {
    Node* node = addNode(Vec2(10.0f, 0.0f));
    node->setRotation(90.0f);
    EventLog log;
    // Backwards this is the turn by -90, the call, then the move by -10. The node therefore starts
    // where the forward sequence would have left it, at x = 10 and 90 degrees.
    Sequence* back = Sequence::create(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)), log.record("middle", node),
                                      RotateBy::create(0.5f, 90.0f))
                         ->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(back);
    run(log, 30);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(log.frames, (std::vector<int>{30}));
    // The call still sees x = 10, since the move back comes after it.
    EXPECT_EQ(log.xs, (std::vector<float>{10.0f}));
    run(log, 30);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);
    // One child without a reverse is enough to make the reverse of the whole sequence null.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.0f, Vec2::ZERO), MoveTo::create(1.0f, Vec2::ZERO))->reverse(), nullptr);
}

TEST_F(ActionCompositeTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    struct Case {
        const char* name;
        unsigned times;
        double dt;
        int frames;
        std::vector<int> callFrames;
    };
    // One run lasts 0.1 s, or 6 frames, so three runs end on frames 6, 12 and 18. The 20 frames go
    // past the last one to show that no further run follows. With zero times even the first call
    // is left out.
    const Case cases[] = {
        {"three times", 3, kFrame, 20, {6, 12, 18}},
        {"three times in one long frame", 3, 1.0, 1, {1, 1, 1}},
        {"once", 1, kFrame, 20, {6}},
        {"zero times does nothing", 0, kFrame, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        FrameLog log;
        node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&log] { log.mark(); })),
                                       c.times));
        for (int i = 0; i < c.frames; ++i) {
            ++log.current;
            frame(c.dt);
        }
        EXPECT_EQ(log.frames, c.callFrames);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionCompositeTest, RepeatOfAnInstantRunsEveryTimeInOneStep) {
    Node* node = addNode();
    int calls = 0;
    // The repeat has a duration of 0, so the number of runs cannot be worked out from elapsed
    // time; all four must still happen.
    Repeat* repeat = Repeat::create(CallFunc::create([&calls] { ++calls; }), 4);
    EXPECT_EQ(repeat->getDuration(), 0.0f);
    node->runAction(repeat);
    frame();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, RepeatRestartsRelativeActions) {
    Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(10.0f, 0.0f)), 4));
    // Each run takes 15 frames and adds 10 to the position the last one reached, giving 10 after
    // one run and 40 after four.
    frames(15);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    frames(45);
    EXPECT_EQ(node->getPositionX(), 40.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, RepeatTimesEachRunByTheDurationItPicksWhenStarted) {
    Node* node = addNode();
    FrameLog log;
    // The runs last 0.1, 0.3 and 0.2 s, or 6, 18 and 12 frames, so they end on frames 6, 24 and
    // 36. Three runs timed by the first duration alone would end on 6, 12 and 18.
    node->runAction(Repeat::create(
        Sequence::create(ScriptedDelay::create({0.1f, 0.3f, 0.2f}), CallFunc::create([&log] { log.mark(); })), 3));
    for (int i = 0; i < 40; ++i) {
        ++log.current;
        frame();
    }
    EXPECT_EQ(log.frames, (std::vector<int>{6, 24, 36}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, RepeatForeverCarriesLongFramesIntoTheNextRuns) {
    Node* node = addNode();
    int ends = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)), CallFunc::create([&ends] { ++ends; }))));
    frames(60);
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-4f);
    // After 60 frames two runs are complete and x is 20. The 1.25 s hold two more runs of 0.5 s,
    // which bring x to 40, and 0.25 s of a fifth, which adds half of 10.
    frame(1.25);
    EXPECT_EQ(ends, 4);
    EXPECT_NEAR(node->getPositionX(), 45.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionCompositeTest, RepeatForeverOfAZeroLengthActionRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    // A run of no length uses up none of the frame, so carrying the remaining time into further
    // runs would never come to an end. One run per frame is the rule instead.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&calls] { ++calls; }))));
    frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionCompositeTest, ClonedCompositesRunIndependently) {
    Node* first = addNode();
    Node* second = addNode();
    // The move takes 0.5 s and the two repeats 0.25 s each, one second in all.
    auto* original = Sequence::create(MoveBy::create(0.5f, Vec2(10.0f, 0.0f)),
                                      Repeat::create(MoveBy::create(0.25f, Vec2(0.0f, 5.0f)), 2));
    first->runAction(original);
    frames(45);
    // The original is 45 frames in and already repeating, yet the clone must begin with the first
    // move: 15 frames later it is at x = 5 with y untouched, while the original has finished.
    second->runAction(original->clone());
    frames(15);
    EXPECT_EQ(first->getPosition(), Vec2(10.0f, 10.0f));
    EXPECT_EQ(second->getPositionY(), 0.0f);
    EXPECT_NEAR(second->getPositionX(), 5.0f, 1e-3f);
    frames(45);
    EXPECT_EQ(second->getPosition(), Vec2(10.0f, 10.0f));
}
