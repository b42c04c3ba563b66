// Clicks, double clicks, the conditions for taking a touch, cancelled touches and the pressed look.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Clock.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "tests/game/framework/touch/TouchFixture.h"
#include "tests/support/LogCapture.h"

namespace touch_test {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// The log-based tests here put nodes into the fixture's scene, let the log helpers set callbacks
// that write "<node> <event>" lines, and compare the whole sequence, so the order of the callbacks
// is checked as well as their presence. takeLog also empties the log, so a later check sees just
// what happened after the one before.
class GXBaseClickTest : public TouchTest {};

// What one finger does on a node that is click able, move able or both.
struct GestureCase {
    const char* name;
    bool clickAble;
    bool moveAble;
    std::vector<eng::Vec2> moves;  // finger path after pressing at (50, 50); lifted at the last point
    Strings expected;
};

// The click box reaches less than 15 units from the press point on each axis. From (50, 50) the
// point (64.9, 35.1) is 14.9 away on both axes and keeps the click, while 65.0 on x or 35.0 on y
// is exactly 15 away and spoils it for good, even if the finger comes back. On a node that is also
// move able, a spoiled click is replaced by a move-ended event, and a small move inside the box
// still drags the node before the click.
TEST_F(GXBaseClickTest, GestureOutcomeDependsOnTheClickBox) {
    const eng::Vec2 start(50.0f, 50.0f);
    const std::vector<GestureCase> cases = {
        {"tap", true, false, {}, {"box touchable", "box click", "box ended"}},
        {"drift just inside the box", true, false, {{64.9f, 35.1f}, {50, 50}}, {"box touchable", "box click", "box ended"}},
        {"leaving the box once spoils the click", true, false, {{65.0f, 50.0f}, {50, 50}}, {"box touchable", "box ended"}},
        {"vertical exit counts alone", true, false, {{50.0f, 35.0f}, {50, 50}}, {"box touchable", "box ended"}},
        {"held still on click and move able", true, true, {{55, 55}}, {"box touchable", "box willmove", "box moving",
                                                                       "box click", "box ended"}},
        {"dragged on click and move able", true, true, {{80, 50}}, {"box touchable", "box willmove", "box moving",
                                                                    "box moveended", "box ended"}},
        {"tap on move able only", false, true, {}, {"box touchable", "box moveended", "box ended"}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
        logEnds(box);
        if (c.clickAble) logClicks(box);
        if (c.moveAble) logMoves(box);
        eng::Vec2 at = start;
        press(0, at);
        // Storing the point in `at` makes the lift happen where the last move ended, so the lift
        // adds no movement of its own. With an empty path the finger lifts at the start.
        for (const eng::Vec2& to : c.moves) move(0, at = to);
        lift(0, at);
        EXPECT_EQ(takeLog(), c.expected);
        box->removeFromParent();
        frame(1.0);  // the next case's first click is far from this one's
    }
}

// Two taps on a node, the second `gap` seconds after the first.
struct DoubleClickCase {
    const char* name;
    double gap;
    bool doubleClickCallback;
    Strings expected;
};

// The window includes its end: a gap of 0.25 s is a double click, 0.251 s is not. The first click
// is reported without waiting for a second tap, and a double click replaces the second click
// instead of following it. Without a double-click callback the quick second tap stays an ordinary
// click.
TEST_F(GXBaseClickTest, SecondTapInsideTheWindowIsADoubleClick) {
    const std::vector<DoubleClickCase> cases = {
        {"quick", 0.1, true, {"box click", "box dblclick"}},
        {"exactly the window", 0.25, true, {"box click", "box dblclick"}},
        {"just outside", 0.251, true, {"box click", "box click"}},
        {"slow", 0.4, true, {"box click", "box click"}},
        {"no double-click callback", 0.1, false, {"box click", "box click"}},
    };
    // Whole seconds and 0.25 have exact binary forms, so the second case compares a gap of exactly
    // 0.25 with no rounding error. Adding 10 s per case keeps the last tap of one case far outside
    // the window of the next.
    double now = 100.0;
    for (const DoubleClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
        c.doubleClickCallback ? logClicks(box) : logSingleClicks(box);
        m_clock->setTime(now);
        tap(0, eng::Vec2(10, 10));
        m_clock->setTime(now + c.gap);
        tap(0, eng::Vec2(10, 10));
        EXPECT_EQ(takeLog(), c.expected);
        box->removeFromParent();
        now += 10.0;
    }
}

// A double click does not start the count over. With taps at about 0, 0.1 and 0.2 s, the third
// still finds a recent tap before it and is reported as a double click, not as a new first click.
TEST_F(GXBaseClickTest, ThirdQuickTapIsAgainADoubleClick) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logClicks(box);
    for (int i = 0; i < 3; ++i) {
        tap(0, eng::Vec2(10, 10));
        frames(6);  // 0.1 s
    }
    EXPECT_THAT(takeLog(), ElementsAre("box click", "box dblclick", "box dblclick"));
}

// Click ability depends on both callbacks: clearing the click callback switches it off here
// because logSingleClicks left the double-click callback empty.
TEST_F(GXBaseClickTest, EmptyClickCallbackSwitchesClickAbleOff) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logSingleClicks(box);
    EXPECT_TRUE(box->isClickAble());
    box->setOnClick(nullptr);
    EXPECT_FALSE(box->isClickAble());
    tap(0, eng::Vec2(10, 10));
    EXPECT_TRUE(takeLog().empty());

    // A double-click callback alone keeps the node click able.
    box->setOnDoubleClick([](eng::Node*, GXTouchEvent*) {});
    box->setOnClick(nullptr);
    EXPECT_TRUE(box->isClickAble());
}

TEST_F(GXBaseClickTest, RefusedTouchesTable) {
    struct Case {
        const char* name;
        // Runs after the node has entered the scene and has its click callback, so each change is
        // made to a node that would otherwise take the tap.
        std::function<void(TouchTestNode* box, eng::Node* holder)> setup;
        bool taken;
    };
    // The holder sits at (200, 200), so the tap at (210, 210) is (10, 10) in the node's own space.
    // A custom rect from 60 to 70 in node space misses that point, while one from 205 to 215 in
    // world space contains it. The flag passed with the rect chooses the space. Visibility counts
    // through the ancestors too, unless the node is set to be touch able while invisible.
    const std::vector<Case> cases = {
        {"plain", [](TouchTestNode*, eng::Node*) {}, true},
        {"disabled", [](TouchTestNode* box, eng::Node*) { box->setEnabled(false, false); }, false},
        {"hidden", [](TouchTestNode* box, eng::Node*) { box->setVisible(false); }, false},
        {"hidden through an ancestor", [](TouchTestNode*, eng::Node* holder) { holder->setVisible(false); }, false},
        {"hidden ancestor, invisible touch able",
         [](TouchTestNode* box, eng::Node* holder) {
             holder->setVisible(false);
             box->setInvisibleTouchAble(true);
         },
         true},
        {"custom rect elsewhere in node space",
         [](TouchTestNode* box, eng::Node*) { box->setCustomizeTouchRect(eng::Rect(60, 60, 10, 10), true); }, false},
        {"custom rect in world space", [](TouchTestNode* box, eng::Node*) {
             box->setCustomizeTouchRect(eng::Rect(205, 205, 10, 10), false);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* holder = eng::Node::create();
        holder->setPosition(200, 200);
        m_scene->addChild(holder);
        TouchTestNode* box = addNode("box", eng::Vec2(0, 0), eng::Size(100, 100), holder);
        logSingleClicks(box);
        c.setup(box, holder);
        tap(0, eng::Vec2(210, 210));
        EXPECT_EQ(takeLog(), c.taken ? Strings{"box click"} : Strings{});
        holder->removeFromParent();
        frame(1.0);
    }
}

// Disabling a node takes away its click but not the end of a touch it has already accepted, so
// code that sets something up in the touch-able callback can rely on the ended callback to undo
// it. A move able node gets its move-ended event as well, although its finger never moved.
TEST_F(GXBaseClickTest, DisabledDuringTheTouchGivesNoClickButStillEnds) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logEnds(box);
    logClicks(box);
    press(0, eng::Vec2(10, 10));
    box->setEnabled(false, false);
    lift(0, eng::Vec2(10, 10));
    EXPECT_THAT(takeLog(), ElementsAre("box touchable", "box ended"));

    TouchTestNode* mover = addNode("mover", eng::Vec2(300, 0));
    logEnds(mover);
    logMoves(mover);
    press(1, eng::Vec2(310, 10));
    mover->setEnabled(false, false);
    lift(1, eng::Vec2(310, 10));
    EXPECT_THAT(takeLog(), ElementsAre("mover touchable", "mover moveended", "mover ended"));
}

// A cancel from the system first raises the cancelled event and then goes through the same ending
// as a lift. The finger has not left the click box, so the click is reported too. A handler that
// must tell the two apart has to note the cancelled event, which comes before the click.
TEST_F(GXBaseClickTest, CancelledTouchStillEndsWithItsClick) {
    testing_support::LogCapture capture;
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logEnds(box);
    logClicks(box);
    press(0, eng::Vec2(10, 10));
    m_input.handleTouchCancel(0, eng::Vec2(10, 10));
    EXPECT_THAT(takeLog(), ElementsAre("box touchable", "box cancelled", "box click", "box ended"));
    EXPECT_TRUE(capture.contains("D/GXUtils: touchCancelled: touch cancelled"));
    // The id is shared by the nodes: it holds the finger of the touch in progress and is -1 when
    // there is none. A value left behind would make other nodes refuse the next finger.
    EXPECT_EQ(GXBase::globalMovingTouchId, -1);
}

TEST_F(GXBaseClickTest, PressedLookWhileHeldAndWhileSelected) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logSingleClicks(box);
    press(0, eng::Vec2(10, 10));
    EXPECT_EQ(box->getOpacity(), 200);
    EXPECT_EQ(box->getColor(), eng::Color3B(166, 166, 166));
    lift(0, eng::Vec2(10, 10));
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getColor(), eng::Color3B::WHITE);

    // Leaving the click box ends the look of a click-only node at once.
    press(0, eng::Vec2(10, 10));
    // The finger is now 30 units from the press point, past the limit of 15, so the click is
    // already lost while the finger is still down.
    move(0, eng::Vec2(40, 10));
    EXPECT_EQ(box->getOpacity(), 255);
    lift(0, eng::Vec2(40, 10));

    // A selected node keeps the look after the finger lifts.
    box->setIsSelected(true);
    // Selecting applies the pressed look at once, with no touch involved.
    EXPECT_EQ(box->getOpacity(), 200);
    tap(0, eng::Vec2(10, 10));
    EXPECT_EQ(box->getOpacity(), 200);

    // No look at all.
    box->setIsSelected(false);
    box->noClickMoveEffect();
    press(0, eng::Vec2(10, 10));
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getColor(), eng::Color3B::WHITE);
    lift(0, eng::Vec2(10, 10));

    // This effect dims to 180, whereas a node whose effect has not been set dims to 200.
    box->defaultClickMoveEffect();
    press(0, eng::Vec2(10, 10));
    EXPECT_EQ(box->getOpacity(), 180);
    lift(0, eng::Vec2(10, 10));
}

// The selected image is swapped in on press and out on lift, independently of the opacity and
// colour effect, which is switched off here. Selecting the node by code loads the same image
// without a touch and reports the new state through the selected callback.
TEST_F(GXBaseClickTest, SelectedVariantIsLoadedWhilePressed) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    box->noClickMoveEffect();
    box->setSelectedFileName("b.png");
    logSingleClicks(box);
    tap(0, eng::Vec2(10, 10));
    EXPECT_THAT(box->m_textureLog, ElementsAre("+| b.png", "-|"));

    std::vector<bool> selections;
    box->setOnSelected([&selections](eng::Node*, bool selected) { selections.push_back(selected); });
    box->setIsSelected(true);
    EXPECT_THAT(selections, ElementsAre(true));
    EXPECT_EQ(box->m_textureLog.back(), "+| b.png");
}

// With cascading off, the values are written into the whole subtree, through the nested touch node
// down to `deep`. A node that cascades opacity takes the value itself and ends the descent there.
TEST_F(GXBaseClickTest, OpacityAndColourStopAtACascadingNode) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    eng::Node* plain = eng::Node::create();
    box->addChild(plain);
    TouchTestNode* inner = TouchTestNode::create(eng::Size(10, 10));
    box->addChild(inner);
    eng::Node* deep = eng::Node::create();
    inner->addChild(deep);

    box->setOpacityAndChildren(90);
    box->setColorAndChildren(eng::Color3B::RED);
    EXPECT_EQ(plain->getOpacity(), 90);
    EXPECT_EQ(deep->getOpacity(), 90);
    EXPECT_EQ(deep->getColor(), eng::Color3B::RED);

    // Turning on the opacity cascade alone also stops the colour, which is why `plain` stays red
    // below.
    box->setCascadeOpacityEnabled(true);
    box->setOpacityAndChildren(40);
    box->setColorAndChildren(eng::Color3B::BLUE);
    EXPECT_EQ(box->getOpacity(), 40);
    EXPECT_EQ(plain->getOpacity(), 90);  // the engine's cascade shows it, its own value stays
    EXPECT_EQ(plain->getColor(), eng::Color3B::RED);
}

TEST_F(GXBaseClickTest, GrayAndEnabledReachChildrenOnlyWhenRecursive) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    TouchTestNode* inner = TouchTestNode::create(eng::Size(10, 10));
    box->addChild(inner);

    box->setGrayEnabled(true, false);
    box->setGrayEnabled(true, false);  // no change: no second swap
    EXPECT_THAT(box->m_grayLog, ElementsAre(true));
    EXPECT_FALSE(inner->isGrayEnabled());
    // The box is already gray, yet the recursive call still goes on to its children. The check for
    // no change skips the node's own swap, not the descent.
    box->setGrayEnabled(true, true);
    EXPECT_TRUE(inner->isGrayEnabled());
    EXPECT_THAT(inner->m_grayLog, ElementsAre(true));

    box->setEnabled(false, false);
    EXPECT_TRUE(inner->isEnabled());
    box->setEnabled(false, true);
    EXPECT_FALSE(inner->isEnabled());

    // The state is saved while both nodes are disabled, so restoring brings back false for both,
    // over the recursive enable in between.
    box->saveCurrentEnabled(true);
    box->setEnabled(true, true);
    box->restoreSavedEnabled(true);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
}

}  // namespace
}  // namespace touch_test
