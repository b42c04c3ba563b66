// Fades, moves and delays, saved properties, coordinates between nodes, following and cloning.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/nodes/LayerColor.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "tests/game/framework/touch/TouchFixture.h"
#include "tests/support/LogCapture.h"

namespace touch_test {
namespace {

using ::testing::ElementsAre;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GXBasePropertiesTest : public TouchTest {};

// Negative targets are commands, and with them the fade starts from 0 instead of the current
// opacity. For -256 + 100 = -156 the low 8 bits are 100, which is where the fade ends. The saved
// opacity of 77 differs from the starting 120, so a mix-up of -1 and -2 would show.
TEST_F(GXBasePropertiesTest, FadeToSpecialTargets) {
    struct Case {
        const char* name;
        int target;
        uint8_t startOpacity;
        uint8_t atStart, atEnd;        // of the node
        uint8_t childAtEnd;            // of a plain child
    };
    const std::vector<Case> cases = {
        {"to the current opacity", -1, 120, 0, 120, 120},
        {"to the saved opacity; plain children to full", -2, 120, 0, 77, 255},
        {"other negative: its low 8 bits", -256 + 100, 120, 0, 100, 100},
        {"plain target from the current opacity", 30, 120, 120, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
        eng::Node* child = eng::Node::create();
        box->addChild(child);
        box->setSavedOpacity(77);
        box->setOpacity(c.startOpacity);
        child->setOpacity(c.startOpacity);
        // Starting hidden proves that the fade itself makes the node visible.
        box->setVisible(false);
        box->runActionFadeTo(0.5f, c.target, 0.0f, true, 1, true);
        EXPECT_EQ(box->getOpacity(), c.atStart);
        // Half a second is 30 frames on the manual clock; the other ten are slack.
        frames(40);
        EXPECT_EQ(box->getOpacity(), c.atEnd);
        EXPECT_EQ(child->getOpacity(), c.childAtEnd);
        EXPECT_TRUE(box->isVisible());
        box->removeFromParent();
    }
}

// Three nested interactive nodes and a depth of 1: the opacity change reaches all three, but
// hiding stops at the first level of children. The fade in must therefore bring back two hidden
// nodes and three opacities.
TEST_F(GXBasePropertiesTest, FadeInAndOutReachEveryInteractiveDescendant) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    TouchTestNode* inner = TouchTestNode::create(eng::Size(10, 10));
    box->addChild(inner);
    TouchTestNode* deepest = TouchTestNode::create(eng::Size(10, 10));
    inner->addChild(deepest);

    box->runActionFadeOut(0.2f, 0.1f, true, 1, false);
    frames(30);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(inner->isVisible());
    EXPECT_EQ(deepest->getOpacity(), 0);
    EXPECT_TRUE(deepest->isVisible());  // beyond the depth: faded but not hidden

    box->runActionFadeIn(0.2f, 0.0f, true, 1, false);
    frames(30);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(inner->isVisible());
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(deepest->getOpacity(), 255);
}

// Both moves treat the node's present position as home. Moving in starts at home plus the offset,
// (100 - 300, 100) = (-200, 100), and ends at home. Moving out travels by the offset, then hides
// the node and puts it back home, so a later move in can start from the right place.
TEST_F(GXBasePropertiesTest, MoveInAndOutEndAtHome) {
    TouchTestNode* box = addNode("box", eng::Vec2(100, 100));
    box->runActionMoveIn(0.5f, eng::Vec2(-300, 0), 0.1f);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getPosition(), eng::Vec2(-200, 100));
    // Even the sum of both times, 0.6 seconds or 36 frames, fits into these 40.
    frames(40);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getPosition(), eng::Vec2(100, 100));

    box->runActionMoveOut(0.5f, eng::Vec2(0, 500), 0.0f);
    frames(40);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getPosition(), eng::Vec2(100, 100));
}

// Counted in frames of a sixtieth of a second: the delay is due at frame 30, the repeats at 15, 30
// and 45, and the endless one at 30, 60, 90 and 120. The checks stand at frames 29, 30 and 120, so
// one frame too early or too late at frame 30 is noticed.
TEST_F(GXBasePropertiesTest, DelaysAndRepeatsCallBackOnTime) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    int delayed = 0;
    int repeated = 0;
    int forever = 0;
    box->runActionDelay(0.5f, [&delayed] { ++delayed; });
    box->runActionRepeat(0.25f, 3, [&repeated] { ++repeated; });
    box->runActionRepeatForever(0.5f, [&forever] { ++forever; });
    frames(29);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(repeated, 1);
    frames(1);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(repeated, 2);
    frames(90);
    EXPECT_EQ(delayed, 1);
    // Still 3 long after frame 45: the repeat stops at its count.
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 4);

    box->runActionDelayRemoveSelf(0.1f);
    frames(7);
    // Looked up by name, because the removed box may already be freed and its pointer must not be
    // used.
    EXPECT_EQ(m_scene->getChildByName("box"), nullptr);
}

// Saves a set of unusual values, overwrites them all and restores them one by one. The two axis
// scales differ so that swapped axes would show, and each overwriting value differs from the saved
// one so that a restore that does nothing would fail.
TEST_F(GXBasePropertiesTest, SavedPropertiesComeBackAtOnceOrAnimated) {
    TouchTestNode* box = addNode("box", eng::Vec2(10, 20));
    box->setScale(1.5f, 2.0f);
    box->setRotation(30.0f);
    box->setLocalZOrder(4);
    box->setGlobalZOrder(7.0f);
    box->setOpacity(90);
    box->setEnabled(false, false);
    box->saveCurrentProperties();

    box->setPosition(500, 500);
    box->setScale(1.0f);
    box->setRotation(0.0f);
    box->setLocalZOrder(0);
    box->setGlobalZOrder(0.0f);
    box->setVisible(false);
    box->setOpacity(255);
    box->setEnabled(true, false);

    // A duration of zero applies the position in the call itself, so it can be checked without
    // running a frame. The z orders, visibility and enabled state have no duration and also take
    // effect at once.
    box->restoreSavedPosition(0.0f);
    box->restoreSavedZOrder();
    box->restoreSavedGlobalZOrder();
    box->restoreSavedVisible();
    box->restoreSavedEnabled(false);
    EXPECT_EQ(box->getPosition(), eng::Vec2(10, 20));
    EXPECT_EQ(box->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(box->getGlobalZOrder(), 7.0f);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isEnabled());

    box->restoreSavedScale(0.5f);
    box->restoreSavedRotation(0.5f);
    box->restoreSavedOpacity(0.5f);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.0f);  // animated, not yet there
    // One frame more than the 30 that half a second needs, so the animations have reached their
    // exact end values.
    frames(31);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(box->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(box->getRotation(), 30.0f);
    EXPECT_EQ(box->getOpacity(), 90);
}

// The global z order is saved as an integer: whole orders keep their value, fractions truncate,
// and orders with no integer (NaN, beyond the int range) are clamped with one log line.
TEST_F(GXBasePropertiesTest, SavedGlobalZOrderIsAnIntegerEvenForOrdersBeyondItsRange) {
    struct Case {
        float order;
        int saved;
        bool logged;
    };
    // Truncation goes towards zero, so -3.75 becomes -3 and not -4. In C++ the conversion of a
    // float that does not fit an int is undefined, so the values outside the range need an answer
    // chosen beforehand: the nearest limit, or 0 for NaN.
    const Case cases[] = {
        {7.0f, 7, false},  {-3.75f, -3, false},          {1e30f, INT_MAX, true},
        {-1e30f, INT_MIN, true}, {std::nanf(""), 0, true}, {-INFINITY, INT_MIN, true},
    };
    TouchTestNode* box = addNode("box", eng::Vec2(10, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        box->setGlobalZOrder(c.order);
        // A new capture for each case, opened after the order is set, so the count covers the one
        // save call below.
        testing_support::LogCapture log;
        box->saveCurrentGlobalZOrder();
        EXPECT_EQ(box->getSavedGlobalZOrder(), c.saved);
        EXPECT_EQ(log.count("D/GXUtils: saveCurrentGlobalZOrder: "), c.logged ? 1u : 0u);
    }
}

// While the animated return runs, a tap on the node must do nothing; once it has arrived, the same
// kind of tap clicks again. The callback must have fired by then.
TEST_F(GXBasePropertiesTest, RestoreSavedPositionIsUntouchableWhileFlyingHome) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logSingleClicks(box);
    box->saveCurrentPosition();
    box->setPosition(300, 0);
    bool arrived = false;
    box->restoreSavedPosition(0.5f, false, true, false, 0.0f, [&arrived] { arrived = true; });
    frame();
    // The box is in flight, so the tap is aimed at where it is now. A fixed point could miss it,
    // and the log would then be empty for the wrong reason.
    tap(0, box->getPositionWorld() + eng::Vec2(5, 5));
    EXPECT_TRUE(takeLog().empty());
    frames(30);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(box->getPosition(), eng::Vec2(0, 0));
    tap(0, eng::Vec2(5, 5));
    EXPECT_THAT(takeLog(), ElementsAre("box click"));
}

// Compares the node's conversions with the engine's own. The parents `a` and `b` differ in
// position, scale and rotation, so leaving out any one of these changes a result.
TEST_F(GXBasePropertiesTest, CoordinatesBetweenNodes) {
    eng::Node* a = eng::Node::create();
    a->setPosition(100, 50);
    a->setScale(2.0f);
    a->setRotation(10.0f);
    m_scene->addChild(a);
    eng::Node* b = eng::Node::create();
    b->setPosition(400, 300);
    b->setScale(0.5f);
    m_scene->addChild(b);
    TouchTestNode* box = addNode("box", eng::Vec2(10, 0), eng::Size(10, 10), a);

    const eng::Vec2 world = box->getPositionWorld();
    EXPECT_TRUE(world.fuzzyEquals(a->convertToWorldSpace(eng::Vec2(10, 0)), 1e-4f));
    EXPECT_TRUE(box->getPositionInNode(b).fuzzyEquals(b->convertToNodeSpace(world), 1e-4f));
    // The box is drawn at scale 2 through `a`, while `b` shrinks its children to 0.5, so it needs
    // 2 / 0.5 = 4 in `b` to look equally large. Rotation is a difference in the same way: 10 - 0 =
    // 10 degrees.
    EXPECT_EQ(box->getScaleInNode(b), eng::Vec2(4.0f, 4.0f));
    EXPECT_FLOAT_EQ(box->getRotationInNode(b), 10.0f);

    // A clone in b looks the same on screen as the source does in a.
    const int z = 3;
    box->setLocalZOrder(z);
    // kZOrderOfSource stands in place of a z order and makes the clone take over the source's,
    // here 3.
    GXBase* copy = box->cloneToNode(b, GXBase::kZOrderOfSource, false, false);
    ASSERT_NE(copy, nullptr);
    eng::Node* clone = copy->nodeInstance();
    EXPECT_EQ(clone->getParent(), b);
    EXPECT_EQ(clone->getLocalZOrder(), z);
    EXPECT_TRUE(b->convertToWorldSpace(clone->getPosition()).fuzzyEquals(world, 1e-3f));
    EXPECT_FLOAT_EQ(clone->getScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(clone->getRotation(), 10.0f);

    box->setPositionWorld(eng::Vec2(120, 50));
    EXPECT_TRUE(box->getPositionWorld().fuzzyEquals(eng::Vec2(120, 50), 1e-4f));

    // Without a parent a node stays where it is and its world position is its position.
    TouchTestNode* loose = TouchTestNode::create(eng::Size(1, 1));
    loose->setPosition(7, 8);
    loose->setPositionWorld(eng::Vec2(100, 100));
    loose->setPositionFromNode(b);
    EXPECT_EQ(loose->getPositionWorld(), eng::Vec2(7, 8));
    // With no parent there is no space to convert into, so the answer is the world position of
    // `b`. The two setters above left `loose` where it was.
    EXPECT_EQ(loose->getPositionFromNode(b), eng::Vec2(400, 300));
}

// The follower is placed in its own parent's space. The leader's world position is 100 + 2 * 10 =
// 120 on both axes, and the offset is added unscaled, giving (125, 120). Moving the leader 10
// points inside the doubled holder moves the follower by 20, to 145.
TEST_F(GXBasePropertiesTest, FollowingTracksTheLeaderUntilTheLinkEnds) {
    eng::Node* holder = eng::Node::create();
    holder->setPosition(100, 100);
    holder->setScale(2.0f);
    m_scene->addChild(holder);
    eng::Node* leader = eng::Node::create();
    leader->setPosition(10, 10);
    leader->setRotation(20.0f);
    holder->addChild(leader);
    TouchTestNode* follower = addNode("follower", eng::Vec2(0, 0));

    follower->followNode(leader, eng::Vec2(5, 0), true, true);
    // Following is applied while frames run, so a frame has to pass before the position is
    // checked.
    frame();
    EXPECT_EQ(follower->getPosition(), eng::Vec2(125, 120));
    EXPECT_EQ(follower->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(follower->getRotation(), 20.0f);
    leader->setPosition(20, 10);
    frame();
    EXPECT_EQ(follower->getPosition(), eng::Vec2(145, 120));

    // A null leader ends the link. The follower keeps its last place instead of going back to
    // where it started.
    follower->followNode(nullptr, eng::Vec2::ZERO, false, false);
    EXPECT_EQ(follower->getFollowingNode(), nullptr);
    leader->setPosition(0, 0);
    frame();
    EXPECT_EQ(follower->getPosition(), eng::Vec2(145, 120));
}

TEST_F(GXBasePropertiesTest, DestroyedFollowerEndsItsLink) {
    eng::Node* leader = eng::Node::create();
    m_scene->addChild(leader);
    TouchTestNode* follower = addNode("follower", eng::Vec2(0, 0));
    follower->followNode(leader, eng::Vec2::ZERO, false, false);
    follower->removeFromParent();
    frame();  // the follower is gone; its update must not run
    // Moves the leader so that a link left behind would have something to apply to the removed
    // follower.
    leader->setPosition(50, 50);
    frame();
    EXPECT_EQ(m_scene->getChildByName("follower"), nullptr);
}

// Sorts the properties into three groups. Position, name, enabled state, user tag and custom touch
// rectangle come along in both cases; click, move and zoom abilities, vertical move and effect
// opacity come along when touch is copied; the user string stays behind. The source is given
// values other than the defaults, so copied and default values can be told apart.
TEST_F(GXBasePropertiesTest, CopyPropertiesWithAndWithoutTouch) {
    TouchTestNode* source = addNode("source", eng::Vec2(30, 40));
    logSingleClicks(source);
    source->setMoveAble(true);
    source->setVerticalMove(false);
    source->setEffectOpacity(99);
    source->setUserTag(3.5f);
    source->setUserString("not copied");
    source->setCustomizeTouchRect(eng::Rect(0, 0, 5, 5), true);
    source->setEnabled(false, false);
    source->setZoomAble(true, false);
    eng::LayerColor* colour = eng::LayerColor::create(eng::Color4B(10, 20, 30, 40), 5, 6);
    colour->setTag(8);
    source->addChild(colour, 2);
    TouchTestNode* interactiveChild = TouchTestNode::create(eng::Size(3, 3));
    interactiveChild->setTag(9);
    source->addChild(interactiveChild, 1);

    struct Case {
        bool copyTouch;
        bool cloneChildren;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.copyTouch ? "with touch and children" : "plain");
        // The clone is autoreleased and is not added to a parent here, so it is examined right
        // away, without running a frame in between.
        GXBase* copy = source->clone(c.copyTouch, c.cloneChildren);
        ASSERT_NE(copy, nullptr);
        eng::Node* node = copy->nodeInstance();
        EXPECT_EQ(node->getPosition(), eng::Vec2(30, 40));
        EXPECT_EQ(node->getName(), "source");
        EXPECT_FALSE(copy->isEnabled());
        EXPECT_FLOAT_EQ(copy->getUserTag(), 3.5f);
        EXPECT_TRUE(copy->getUserString().empty());
        EXPECT_TRUE(copy->isCustomizeTouchRectEnabled());
        EXPECT_EQ(copy->isClickAble(), c.copyTouch);
        EXPECT_EQ(copy->isMoveAble(), c.copyTouch);
        EXPECT_EQ(copy->isZoomAble(), c.copyTouch);
        // The source has vertical move off. A copy without touch keeps the default, which is on,
        // just as its effect opacity below stays at 200 instead of 99.
        EXPECT_EQ(copy->getVerticalMove(), !c.copyTouch);
        EXPECT_EQ(copy->getEffectOpacity(), c.copyTouch ? 99 : 200);
        // The interactive child with tag 9 is cloned in both cases; the plain colour layer with
        // tag 8 is the one that depends on cloneChildren.
        ASSERT_EQ(node->getChildrenCount(), c.cloneChildren ? 2u : 1u);
        EXPECT_NE(GXBase::convertToGXBase(node->getChildByTag(9)), nullptr);  // interactive children always
        if (c.cloneChildren) {
            auto* copied = dynamic_cast<eng::LayerColor*>(node->getChildByTag(8));
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(copied->getLocalZOrder(), 2);
            EXPECT_EQ(copied->getColor(), eng::Color3B(10, 20, 30));
            // The fourth part of the layer's colour, 40, has to arrive as the opacity of the copy.
            EXPECT_EQ(copied->getOpacity(), 40);
            EXPECT_EQ(copied->getContentSize().width, 5.0f);
        }
    }
}

// Source and copy lie on the same spot, but the copy has z order 5 against 0 and takes the tap.
// The copied callback logs the name of the node it is called with, so "copy click" shows that it
// is told about the copy and not about the source.
TEST_F(GXBasePropertiesTest, ClonedCallbacksStillFire) {
    TouchTestNode* source = addNode("source", eng::Vec2(0, 0));
    logSingleClicks(source);
    GXBase* copy = source->cloneToNode(m_scene, 5, true, false);
    ASSERT_NE(copy, nullptr);
    // The clone also carries the name "source", so it has to be renamed to be recognised in the
    // log.
    copy->nodeInstance()->setName("copy");
    tap(0, eng::Vec2(10, 10));  // the copy is in front
    EXPECT_THAT(takeLog(), ElementsAre("copy click"));
}

// The conversions answer for foreign nodes and for null as well: a plain node or null gives a null
// GXBase and an instance type of 0.
TEST_F(GXBasePropertiesTest, IdentityOfNodes) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    eng::Node* plain = eng::Node::create();
    EXPECT_EQ(GXBase::convertToGXBase(box), box);
    EXPECT_EQ(GXBase::convertToGXBase(plain), nullptr);
    EXPECT_EQ(GXBase::convertToGXBase(nullptr), nullptr);
    EXPECT_EQ(GXBase::nodeGXInstanceType(plain), 0);
    EXPECT_EQ(GXBase::nodeGXInstanceType(nullptr), 0);
    EXPECT_EQ(box->nodeInstance(), box);

    eng::Node* ref = eng::Node::create();
    box->setUserRef(ref);
    EXPECT_EQ(box->getUserRef(), ref);
    // Setting the held object again must not release the last reference before taking a new one.
    // The frame that follows gives a pending release the chance to happen before the pointer is
    // compared.
    box->setUserRef(ref);  // the same object again stays alive
    frame();
    EXPECT_EQ(box->getUserRef(), ref);
}

}  // namespace
}  // namespace touch_test
