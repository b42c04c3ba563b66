/*
 * Checks which listeners hear each phase of a touch and what they are told. A new touch is offered
 * to the one-by-one listeners in order; those that claim it get its later phases, and a claim by a
 * swallowing listener hides it from everyone after. What is left of a phase goes to all-at-once
 * listeners in a single callback. The tests feed fingers by id through m_input, which also keeps
 * track of which ids are down, and compare the log the callbacks leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventTouch.h"
#include "tests/engine/events/EventsFixture.h"
#include "tests/support/LogCapture.h"

namespace events_test {
namespace {

using Log = std::vector<std::string>;
using eng::Vec2;

using TouchDispatch = EventsTest;

// Swallowing counts only together with a claim: a swallowing listener that refuses the touch hides
// it from nobody, and then hears no end of it either.
TEST_F(TouchDispatch, SwallowingDecidesWhetherLowerListenersHearAClaimedTouch) {
    struct Case {
        const char* name;
        bool frontSwallows;
        bool frontClaims;
        Log expected;
    };
    const Case cases[] = {
        {"claimed and swallowed: nobody below, not even all-at-once",
         true,
         true,
         {"front began 0", "front ended 0"}},
        {"claimed, not swallowed: offered on, both follow the touch",
         false,
         true,
         {"front began 0", "back began 0", "all began 0", "front ended 0", "back ended 0", "all ended 0"}},
        {"refused by a swallowing listener: offered on",
         true,
         false,
         {"front began 0", "back began 0", "all began 0", "back ended 0", "all ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Added before front at the same level, so it lies underneath and is asked second.
        eng::Node* back = addNode("back");
        eng::Node* front = addNode("front");
        listen(back, false);
        listen(front, c.frontSwallows, c.frontClaims ? claimAll() : claimNone());
        listenAll("all", 1);
        tap(0);
        EXPECT_EQ(takeLog(), c.expected);
        m_scene->removeAllChildren();
        // "all" has a fixed priority and no node, so it has to be removed here or it would log in
        // the next case too.
        dispatcher()->removeAllEventListeners();
    }
}

TEST_F(TouchDispatch, MovesAndEndsGoOnlyToTheListenersThatClaimed) {
    eng::Node* left = addNode("left");
    eng::Node* right = addNode("right");
    // Each claims the finger that lands on its half of the screen.
    auto onHalf = [](bool wantLeft) {
        // Claims when the side matches: x = 100 gives true == true for the left listener, x = 900
        // gives false == false for the right one. An x of exactly 500 counts as right.
        return [wantLeft](eng::Touch* t) { return (t->getLocation().x < 500) == wantLeft; };
    };
    auto* leftListener = listen(left, true, onHalf(true));
    auto* rightListener = listen(right, true, onHalf(false));

    m_input.handleTouchBegin(0, Vec2(100, 100));
    m_input.handleTouchBegin(1, Vec2(900, 100));
    // The right node was added last and is asked first. It refuses finger 0, which moves on to
    // left, but claims and swallows finger 1, so left is never asked about that one.
    EXPECT_EQ(takeLog(), (Log{"right began 0", "left began 0", "right began 1"}));
    EXPECT_EQ(leftListener->getClaimedTouchCount(), 1u);
    EXPECT_EQ(rightListener->getClaimedTouchCount(), 1u);

    // The fingers cross over: a claimed touch stays with its listener wherever it goes.
    m_input.handleTouchesMove({{0, Vec2(950, 100)}, {1, Vec2(50, 100)}});
    EXPECT_EQ(takeLog(), (Log{"left moved 0", "right moved 1"}));

    m_input.handleTouchEnd(1, Vec2(40, 100));
    // A cancel releases the claim just as a lift does, as the counts below show.
    m_input.handleTouchCancel(0, Vec2(960, 100));
    EXPECT_EQ(takeLog(), (Log{"right ended 1", "left cancelled 0"}));
    EXPECT_EQ(leftListener->getClaimedTouchCount(), 0u);
    EXPECT_EQ(rightListener->getClaimedTouchCount(), 0u);
}

TEST_F(TouchDispatch, TouchKeepsStartPreviousAndCurrentLocation) {
    std::vector<std::vector<Vec2>> seen;  // start, previous, location, delta per callback
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Copies the four points during the callback, so later movement of the touch cannot change
    // what was recorded.
    auto record = [&seen](eng::Touch* t) {
        seen.push_back({t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()});
    };
    listener->onTouchBegan = [record](eng::Touch* t, eng::Event*) {
        record(t);
        return true;
    };
    listener->onTouchMoved = [record](eng::Touch* t, eng::Event*) { record(t); };
    listener->onTouchEnded = [record](eng::Touch* t, eng::Event*) { record(t); };
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);

    m_input.handleTouchBegin(3, Vec2(10, 20));
    m_input.handleTouchMove(3, Vec2(15, 28));
    m_input.handleTouchMove(3, Vec2(11, 30));
    m_input.handleTouchEnd(3, Vec2(11, 31));
    // Delta is location minus previous: the second move goes from (15, 28) to (11, 30), giving
    // (-4, 2). A new touch has all three points equal and no delta, and the lift counts as one
    // more step, from (11, 30) to (11, 31).
    const std::vector<std::vector<Vec2>> expected = {
        {Vec2(10, 20), Vec2(10, 20), Vec2(10, 20), Vec2(0, 0)},
        {Vec2(10, 20), Vec2(10, 20), Vec2(15, 28), Vec2(5, 8)},
        {Vec2(10, 20), Vec2(15, 28), Vec2(11, 30), Vec2(-4, 2)},
        {Vec2(10, 20), Vec2(11, 30), Vec2(11, 31), Vec2(0, 1)},
    };
    // Stops the test on a mismatch, because the loop indexes expected by the size of seen.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(seen[i][k].x, expected[i][k].x);
            EXPECT_FLOAT_EQ(seen[i][k].y, expected[i][k].y);
        }
    }
}

TEST_F(TouchDispatch, PinchSecondFingerReachesAllAtOnceWhileTheFirstIsSwallowed) {
    eng::Node* photo = addNode("photo");
    // The node holds one finger at a time, like an interactive node that is already tracking.
    bool tracking = false;
    // Claims the first finger and refuses later ones. The flag is never reset, as the test plays a
    // single gesture.
    auto* single = makeTouchListener("photo", true, [&tracking](eng::Touch*) {
        if (tracking) return false;
        tracking = true;
        return true;
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(single, photo);
    listenAll("pinch", 0, photo);

    m_input.handleTouchBegin(0, Vec2(100, 100));
    EXPECT_EQ(takeLog(), (Log{"photo began 0"}));

    m_input.handleTouchBegin(1, Vec2(300, 100));
    // The photo is asked about finger 1 but refuses it, so swallowing does not apply and the
    // finger reaches the all-at-once listener.
    EXPECT_EQ(takeLog(), (Log{"photo began 1", "pinch began 1"}));

    // One input call is split by claim: finger 0 goes to the listener that holds it, and finger 1
    // to the pinch alone.
    m_input.handleTouchesMove({{0, Vec2(90, 100)}, {1, Vec2(320, 100)}});
    EXPECT_EQ(takeLog(), (Log{"photo moved 0", "pinch moved 1"}));

    m_input.handleTouchesEnd({{0, Vec2(90, 100)}, {1, Vec2(320, 100)}});
    EXPECT_EQ(takeLog(), (Log{"photo ended 0", "pinch ended 1"}));
}

TEST_F(TouchDispatch, AllAtOnceGetsEveryUnswallowedFingerOfThePhaseTogether) {
    listenAll("all", 2);
    // Hears all three fingers begin, since each is offered to it, but claims and swallows only
    // finger 1.
    listenFixed(1, "takesOne", true, claimId(1));
    m_input.handleTouchesBegin({{0, Vec2(1, 1)}, {1, Vec2(2, 2)}, {2, Vec2(3, 3)}});
    // Sent in reverse to show that the all-at-once listener keeps the order of the input: 2, 1, 0
    // without the swallowed 1 is logged as "2,0".
    m_input.handleTouchesMove({{2, Vec2(4, 4)}, {1, Vec2(5, 5)}, {0, Vec2(6, 6)}});
    m_input.cancelAllTouches();
    EXPECT_EQ(takeLog(),
              (Log{"takesOne began 0", "takesOne began 1", "takesOne began 2", "all began 0,2",
                   "takesOne moved 1", "all moved 2,0", "takesOne cancelled 1", "all cancelled 0,2"}));
    EXPECT_EQ(m_input.getTouchCount(), 0u);
}

// A stop reaches further than a swallow: it silences the later listeners and also drops finger 1
// for the stopper itself, which would otherwise log twice.
TEST_F(TouchDispatch, StopPropagationEndsTheWholeTouchDispatch) {
    auto* stopper = eng::EventListenerTouchOneByOne::create();
    stopper->onTouchBegan = [this](eng::Touch*, eng::Event* event) {
        m_log.push_back("stopper");
        event->stopPropagation();
        // Refuses the touch, so the silence of the others can only come from stopPropagation.
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(stopper, -1);
    listenFixed(1, "later", false);
    listenAll("all", 1);
    m_input.handleTouchesBegin({{0, Vec2(1, 1)}, {1, Vec2(2, 2)}});
    EXPECT_EQ(takeLog(), (Log{"stopper"}));
}

TEST_F(TouchDispatch, CurrentTargetIsTheListenersNodeOrNullForFixedPriority) {
    eng::Node* node = addNode("node");
    std::vector<eng::Node*> targets;
    auto makeListener = [&targets]() {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&targets](eng::Touch*, eng::Event* event) {
            targets.push_back(event->getCurrentTarget());
            // Refusing lets the touch travel on to the second listener.
            return false;
        };
        return listener;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(makeListener(), node);
    dispatcher()->addEventListenerWithFixedPriority(makeListener(), 1);
    eng::Touch* touch = eng::Touch::create(0, Vec2(1, 1));
    // Built by hand and dispatched directly rather than through m_input, so that the event can
    // still be inspected after the dispatch.
    eng::EventTouch event(eng::EventTouch::EventCode::Began, {touch});
    dispatcher()->dispatchEvent(&event);
    EXPECT_EQ(targets, (std::vector<eng::Node*>{node, nullptr}));
    // The target is valid only while a callback runs; the dispatcher clears it afterwards.
    EXPECT_EQ(event.getCurrentTarget(), nullptr);
}

// The cases share m_input and depend on their order: the first leaves fingers 0 and 1 down, the
// second moves 1, the third lifts 0, and the fourth cancels 0 again. A bad entry is dropped with a
// log line while the rest of the same call still goes through.
TEST_F(TouchDispatch, TouchInputDropsFingersInTheWrongState) {
    listenFixed(1, "l");
    struct Case {
        const char* name;
        std::function<void(eng::TouchInput&)> act;
        const char* logLine;
        Log expected;
    };
    const Case cases[] = {
        {"pressing a finger that is down",
         [](eng::TouchInput& in) {
             // The second entry reuses id 0 within one call, so the check has to see fingers
             // pressed earlier in the same batch.
             in.handleTouchesBegin({{0, Vec2(1, 1)}, {0, Vec2(2, 2)}, {1, Vec2(3, 3)}});
         },
         "handleTouchesBegin: touch 0 is already down",
         {"l began 0", "l began 1"}},
        {"moving a finger that is not down",
         [](eng::TouchInput& in) {
             in.handleTouchesMove({{7, Vec2(1, 1)}, {1, Vec2(4, 4)}});
         },
         "handleTouchesMove: touch 7 is not down",
         {"l moved 1"}},
        {"lifting a finger that is not down",
         [](eng::TouchInput& in) {
             in.handleTouchesEnd({{7, Vec2(1, 1)}, {0, Vec2(1, 1)}});
         },
         "handleTouchesEnd: touch 7 is not down",
         {"l ended 0"}},
        {"lifting a finger twice",
         [](eng::TouchInput& in) { in.handleTouchCancel(0, Vec2(1, 1)); },
         "handleTouchesCancel: touch 0 is not down",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so the count below covers just the messages of that case.
        testing_support::LogCapture log;
        c.act(m_input);
        EXPECT_EQ(log.count(c.logLine), 1u);
        EXPECT_EQ(takeLog(), c.expected);
    }
    // No case lifts finger 1, and the failed calls must not have disturbed its state.
    EXPECT_TRUE(m_input.isTouchDown(1));
    EXPECT_FALSE(m_input.isTouchDown(0));
}

TEST_F(TouchDispatch, ALiftedIdCanBePressedAgainAsANewTouch) {
    std::vector<eng::Touch*> began;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&began](eng::Touch* t, eng::Event*) {
        began.push_back(t);
        return true;
    };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
        m_log.push_back(std::to_string(t->getId()));
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    tap(0, Vec2(1, 1));
    // Keeps the first Touch alive during the second tap. Were it freed, the new one could be
    // allocated at the same address and the pointer comparison would prove nothing.
    eng::RefPtr<eng::Touch> first(began.at(0));
    tap(0, Vec2(2, 2));
    // Guards the access to began[1] below.
    ASSERT_EQ(began.size(), 2u);
    EXPECT_NE(began[1], first.get());
    EXPECT_EQ(listener->getClaimedTouchCount(), 0u);
    EXPECT_EQ(takeLog(), (Log{"0", "0"}));
}

}  // namespace
}  // namespace events_test
