/*
 * Checks how a strip turns nodes into cells and keeps index, tag, position and length in step
 * while items are clicked, selected, removed, inserted or replaced. The tests drive the strip
 * through direct calls and simulated touches, then run frames so that timed moves can play before
 * positions are read. Tags and item order change as soon as an item goes in or out, while
 * positions follow over the given time. The last tests build their own strips to cover child nodes
 * as items, backgrounds and an item dragged out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/scroll/GXHScrollLayer.h"
#include "game/framework/scroll/GXVScrollLayer.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "tests/game/framework/scroll/ScrollFixture.h"
#include "tests/game/framework/touch/TouchTestNode.h"

namespace scroll_test {
namespace {

// Five cells of 100 in a 300 wide window, items click able.
class ShelfItemsTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        m_shelf = makeShelf(GXHScrollLayer::create(), 5, eng::Rect(0.0f, 0.0f, 300.0f, 100.0f), true);
        // Records the tag of the clicked node, which equals the item's index, so m_clicks reads as
        // a list of indices.
        m_shelf->setOnItemClick([this](eng::Node* node, GXTouchEvent*) { m_clicks.push_back(node->getTag()); });
    }
    // Position inside the strip, not on screen, so scrolling leaves it unchanged. The index must
    // exist, because getItem gives null outside the range.
    float itemX(int index) { return m_shelf->getItem(index)->getContentNode()->getPositionX(); }

    GXHScrollLayer* m_shelf = nullptr;
    // Grows over the whole test and is not cleared between gestures: an unchanged list after a
    // second gesture proves that it clicked nothing.
    std::vector<int> m_clicks;
};

TEST_F(ShelfItemsTest, ItemsAreLaidOutAlongTheStripAndTagged) {
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        eng::Node* node = m_shelf->getItem(i)->getContentNode();
        EXPECT_EQ(node->getParent(), m_shelf);
        EXPECT_EQ(node->getTag(), i);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f * float(i));
        EXPECT_EQ(m_shelf->getItem(node), m_shelf->getItem(i));
        // Items let touches through, since a drag that begins on an item still has to move the
        // strip below it.
        EXPECT_FALSE(m_shelf->getItem(i)->getContentBase()->isTouchSwallowsTouches());
    }
    // With five items, 5 is the first index past the end. Both ends give null; an index neither
    // wraps nor clamps.
    EXPECT_EQ(m_shelf->getItem(5), nullptr);
    EXPECT_EQ(m_shelf->getItem(-1), nullptr);
}

TEST_F(ShelfItemsTest, SpacingAnchorsItemsAtTheirCellStart) {
    GXHScrollLayer* spaced = GXHScrollLayer::create();
    std::vector<GXScrollItem*> items = makeItems(3);
    // Centred anchors make the check below meaningful: an anchor x of 0 can then come only from
    // the strip resetting it.
    for (GXScrollItem* item : items) item->getContentNode()->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    spaced->initWithItems(items, eng::Rect(10.0f, 0.0f, 300.0f, 100.0f), nullptr, false, 255, eng::Color3B::WHITE,
                          false, false, false, 20.0f, 5.0f);
    // A spacing of 20 widens the step from 100 to 120, so the items start at 15, 135 and 255.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        eng::Node* node = spaced->getItem(i)->getContentNode();
        EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.0f);
        EXPECT_FLOAT_EQ(node->getPositionX(), 15.0f + 120.0f * float(i));
    }
    // Three cells of 100 + 20 give 360; the extra 5 shifts the items without lengthening the
    // strip.
    EXPECT_FLOAT_EQ(spaced->getScrollContentLength(), 360.0f);
}

// A tap on an item clicks it and leaves the strip where it is.
TEST_F(ShelfItemsTest, TapOnAnItemIsAClickNotAScroll) {
    m_shelf->setSelectOnClick(true);
    m_shelf->setPositionX(-100.0f);
    tap(0, eng::Vec2(150.0f, 50.0f));  // item 2 lies at 100..200 on screen
    // Leaves about a third of a second for an unwanted scroll to show before the position is
    // compared.
    frames(20);
    EXPECT_EQ(m_clicks, std::vector<int>{2});
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), -100.0f);
    EXPECT_EQ(m_shelf->getSelectedItem(), 2);
    EXPECT_TRUE(m_shelf->getItem(2)->getContentBase()->isSelected());
    // A drag that starts on an item scrolls and clicks nothing.
    swipe(eng::Vec2(150.0f, 50.0f), eng::Vec2(90.0f, 50.0f), 0.5, 6);
    EXPECT_EQ(m_clicks, std::vector<int>{2});
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), -160.0f);
}

TEST_F(ShelfItemsTest, ItemUnderTheClipEdgeIsNotClicked) {
    tap(0, eng::Vec2(350.0f, 50.0f));  // item 3 lies at 300..400, outside the 300 wide window
    EXPECT_TRUE(m_clicks.empty());
    // The same kind of tap inside the window does click, so the empty list above comes from the
    // clip edge and not from items that ignore taps.
    tap(0, eng::Vec2(250.0f, 50.0f));
    EXPECT_EQ(m_clicks, std::vector<int>{2});
}

TEST_F(ShelfItemsTest, SelectionMovesAndRemembersThePrevious) {
    m_shelf->setSelectedItem(1);
    m_shelf->setSelectedItem(3);
    EXPECT_EQ(m_shelf->getPreSelectedItem(), 1);
    EXPECT_FALSE(m_shelf->getItem(1)->getContentBase()->isSelected());
    EXPECT_TRUE(m_shelf->getItem(3)->getContentBase()->isSelected());
    m_shelf->setSelectedItem(9);  // out of range: nothing selected
    EXPECT_FALSE(m_shelf->getItem(3)->getContentBase()->isSelected());
    // The index is kept as given, not clamped or reset, so callers must check it against the item
    // count before using it to fetch an item.
    EXPECT_EQ(m_shelf->getSelectedItem(), 9);
}

// Removal has two phases: the item leaves the list and the tags are renumbered within the call,
// then the followers slide for 0.3 s and the callback runs once at the end.
TEST_F(ShelfItemsTest, RemovingAnItemSlidesTheFollowingOnesBack) {
    int done = 0;
    GXScrollItem* removed = m_shelf->getItem(2);
    // Keeps the node alive after the strip lets go of it, so that its parent can still be queried.
    eng::RefPtr<eng::Node> removedNode(removed->getContentNode());
    m_shelf->removeItem(2, 0.3f, true, [&](GXScrollLayer*) { ++done; });
    EXPECT_EQ(removedNode->getParent(), nullptr);
    ASSERT_EQ(m_shelf->getItemCount(), 4);
    EXPECT_EQ(m_shelf->getItem(2)->getContentNode()->getTag(), 2);
    EXPECT_EQ(m_shelf->getItem(3)->getContentNode()->getTag(), 3);
    // Nine frames are 0.15 s, half of the slide: old item 3 is between 300 and 200 and the
    // callback has not run. Twelve more bring the total to 0.35 s, past the end.
    frames(9);
    EXPECT_EQ(done, 0);
    EXPECT_GT(itemX(2), 200.0f);
    frames(12);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(itemX(2), 200.0f);
    EXPECT_FLOAT_EQ(itemX(3), 300.0f);
    // The saved position has to follow to the new cell as well; this item stood at 400 before the
    // removal.
    EXPECT_EQ(m_shelf->getItem(3)->getContentBase()->getSavedPosition(), eng::Vec2(300.0f, 0.0f));
    EXPECT_FLOAT_EQ(m_shelf->getScrollContentLength(), 400.0f);
    // Out of range and unknown items are ignored.
    m_shelf->removeItem(7, 0.3f, true, nullptr);
    m_shelf->removeItem(removed, 0.3f, true, nullptr);
    EXPECT_EQ(m_shelf->getItemCount(), 4);
}

TEST_F(ShelfItemsTest, InsertedItemIsPlacedInItsCellAfterTheOthersMadeRoom) {
    std::vector<GXScrollItem*> extra = makeItems(1);
    eng::Node* node = extra[0]->getContentNode();
    // Giving the node another parent first lets the later check show that the insertion moves it
    // over to the strip.
    m_scene->addChild(node);  // it comes from elsewhere
    int done = 0;
    // The returned point is the start of the new cell, known before anything has moved. The two
    // times add up to 0.3 s, so the 20 frames below cover them even when they run one after the
    // other.
    const eng::Vec2 point = m_shelf->insertItem(1, extra[0], 0.2f, [&](GXScrollLayer*) { ++done; }, 0.1f);
    EXPECT_FLOAT_EQ(point.x, 100.0f);
    EXPECT_EQ(node->getTag(), 1);
    EXPECT_EQ(m_shelf->getItem(2)->getContentNode()->getTag(), 2);
    frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node->getParent(), m_shelf);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    // Old items 1 to 4 have become 2 to 5 and stand one cell further, at 200 to 500.
    for (int i = 2; i <= 5; ++i) EXPECT_FLOAT_EQ(itemX(i), 100.0f * float(i));
    EXPECT_FLOAT_EQ(m_shelf->getScrollContentLength(), 600.0f);
    // At the end, and past it.
    std::vector<GXScrollItem*> last = makeItems(1);
    // An index past the end appends: with six items in the strip the new one becomes item 6 at
    // 600.
    const eng::Vec2 end = m_shelf->insertItem(99, last[0], 0.0f, nullptr, 0.0f);
    EXPECT_FLOAT_EQ(end.x, 600.0f);
    EXPECT_EQ(m_shelf->getItemCount(), 7);
}

TEST_F(ShelfItemsTest, ReinitialisingReplacesItemsAndChildren) {
    eng::RefPtr<eng::Node> old(m_shelf->getItem(0)->getContentNode());
    m_shelf->initWithItems(makeItems(2), eng::Rect(0.0f, 0.0f, 300.0f, 100.0f), nullptr, false, 255,
                           eng::Color3B::WHITE, false, false, true, 0.0f, 0.0f);
    EXPECT_EQ(m_shelf->getItemCount(), 2);
    // As many children as items means that none of the five earlier nodes stayed behind in the
    // strip.
    EXPECT_EQ(m_shelf->getChildrenCount(), 2u);
    EXPECT_EQ(old->getParent(), nullptr);
    m_shelf->initWithItems({}, eng::Rect(0.0f, 0.0f, 300.0f, 100.0f), nullptr, false, 255, eng::Color3B::WHITE,
                           false, false, true, 0.0f, 0.0f);
    EXPECT_EQ(m_shelf->getItemCount(), 0);
    EXPECT_EQ(m_shelf->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(m_shelf->getPageCount(), 0.0f);
    m_shelf->showPage(1.0f, false, true);  // nothing to show, nothing breaks
    // 100 points in 50 ms would be a flick on a filled strip; without items it must still come to
    // rest at 0.
    swipe(eng::Vec2(150.0f, 50.0f), eng::Vec2(50.0f, 50.0f), 0.05, 2);
    settle(m_shelf);
    EXPECT_FLOAT_EQ(m_shelf->getPositionX(), 0.0f);
}

// A layout's scroll view: its own children become the items, in order along the axis, each
// cell reaching from the middle of the gap after the previous item to the middle of the gap
// before the next child.
TEST_F(ScrollTest, SubNodesBecomeItemsWithCellsBetweenTheGaps) {
    GXHScrollLayer* shelf = GXHScrollLayer::create();
    shelf->setContentSize(eng::Size(250.0f, 100.0f));
    shelf->setPosition(20.0f, 0.0f);
    // Added out of order on purpose: the node at 300 is the first child but must become item 2, as
    // the axis decides the order.
    for (float x : {300.0f, 0.0f, 150.0f}) {
        auto* node = touch_test::TouchTestNode::create(eng::Size(100.0f, 100.0f));
        node->setPositionX(x);
        shelf->addChild(node);
    }
    eng::Node* plain = eng::Node::create();  // not interactive: skipped, yet a neighbour
    plain->setPositionX(200.0f);
    shelf->addChild(plain);
    // Size, position and children have to be set before this call, because the scroll rect and the
    // cells are derived from them.
    ASSERT_TRUE(shelf->initWithSubNodes(true));
    EXPECT_TRUE(shelf->isBuiltFromSubNodes());
    EXPECT_EQ(shelf->getScrollRect(), eng::Rect(20.0f, 0.0f, 250.0f, 100.0f));
    ASSERT_EQ(shelf->getItemCount(), 3);
    // Cell 0 runs from 0 to 125, the middle of 100 and 150. Cell 1 starts there and ends at 225,
    // halfway between its item's end at 250 and the plain node at 200. Cell 2 starts at 275, the
    // middle of 250 and 300, and ends at 400. The cells need not touch: 225 to 275 belongs to
    // none.
    const struct {
        float x, width;
    } cells[] = {{0.0f, 125.0f}, {150.0f, 100.0f}, {300.0f, 125.0f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(shelf->getItem(i)->getContentNode()->getPositionX(), cells[i].x);
        EXPECT_EQ(shelf->getItem(i)->getContentNode()->getTag(), i);
        EXPECT_FLOAT_EQ(shelf->getItem(i)->getWidth(), cells[i].width);
        EXPECT_FLOAT_EQ(shelf->getItem(i)->getHeight(), 100.0f);
    }
    EXPECT_FLOAT_EQ(shelf->getScrollContentLength(), 400.0f);
    EXPECT_EQ(shelf->getFirstPagePosition(), eng::Vec2(20.0f, 0.0f));
    // Window start plus window width minus content: 20 + 250 - 400 = -130.
    EXPECT_FLOAT_EQ(shelf->getMinPosition(), -130.0f);
}

TEST_F(ScrollTest, BackgroundScrollsAlongButTheLayoutBackgroundStaysStill) {
    GXHScrollLayer* shelf = makeShelf(GXHScrollLayer::create(), 6, eng::Rect(0.0f, 0.0f, 300.0f, 100.0f));
    auto* first = touch_test::TouchTestNode::create(eng::Size(600.0f, 100.0f));
    auto* second = touch_test::TouchTestNode::create(eng::Size(600.0f, 100.0f));
    // Holds the first background beyond its replacement, so that its missing parent can be
    // checked.
    eng::RefPtr<eng::Node> firstHeld(first);
    shelf->setBackground(first, 0.0f, 0.0f);
    shelf->setBackground(second, 5.0f, 6.0f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), shelf);
    EXPECT_EQ(second->getLocalZOrder(), -1000);
    EXPECT_EQ(second->getPosition(), eng::Vec2(5.0f, 6.0f));

    eng::Node* layoutBackground = eng::Node::create();
    shelf->getProtectedNode()->addChild(layoutBackground, 0, GXScrollLayer::kTagLayoutBackground);
    shelf->lockLayerJsonBackground();
    const struct {
        float shelfX;
    } positions[] = {{-120.0f}, {-300.0f}, {0.0f}};
    // Standing still on screen means moving against the strip: at -120 the background needs a
    // local x of 270 to stay at 150, at -300 it needs 450. The check comes a frame after each
    // move.
    for (const auto& p : positions) {
        SCOPED_TRACE(p.shelfX);
        shelf->setPositionX(p.shelfX);
        frame();
        EXPECT_EQ(shelf->convertToWorldSpace(layoutBackground->getPosition()), eng::Vec2(150.0f, 50.0f));
    }
}

// The scene's part of a drag out: once the finger leaves sideways the item's clone follows it,
// the shelf lets the touch go, and on release the item leaves the shelf.
TEST_F(ScrollTest, ItemDraggedSidewaysOutOfAVerticalShelfLeavesIt) {
    GXVScrollLayer* shelf = makeShelf(GXVScrollLayer::create(), 6, eng::Rect(0.0f, 0.0f, 100.0f, 300.0f));
    GXScrollItem* item = shelf->getItem(1);  // its cell spans y 100..200
    GXBase* base = item->getContentBase();
    eng::Node* node = item->getContentNode();
    // Doubles as the flag for the drag out: while it is null the item stays put, and once set no
    // second clone is made.
    GXBase* clone = nullptr;
    base->setOnWillMoveTo([&](eng::Node*, GXTouchEvent* event) {
        if (!clone && event->isDragOutLeftRight(1.0f, 30.0f, 40.0f)) {
            clone = base->cloneToNode(m_scene, 10, false, false);
            // The clone copies the movement of the original node, which is hidden but still
            // carried by the touch. Cancelling the touch for the shelf keeps the same finger from
            // scrolling it too.
            clone->followNode(node, eng::Vec2::ZERO, false, false);
            node->setVisible(false);
            shelf->cancelThisTouch(event->touch);
        }
        return clone != nullptr;  // the item stays in its cell until it is dragged out
    });
    base->setOnMoveEnded([&](eng::Node* n, GXTouchEvent*) {
        // The clone is detached from the node before the item is removed, so it stays where it was
        // dropped.
        clone->followNode(nullptr, eng::Vec2::ZERO, false, false);
        shelf->removeItem(n, 0.2f, true, nullptr);
    });

    press(0, eng::Vec2(50.0f, 150.0f));
    for (int i = 1; i <= 6; ++i) {  // sideways with a little upward wobble
        frame();
        move(0, eng::Vec2(50.0f + 10.0f * float(i), 150.0f + float(i)));
    }
    ASSERT_NE(clone, nullptr);
    const float shelfY = shelf->getPositionY();
    // The wobble adds up to 6 points, which may scroll the shelf a little before it lets the touch
    // go.
    EXPECT_LT(shelfY, 10.0f);
    // Lets the clone catch up with the last move before it is measured; the frame before cloneEnd
    // does the same, so both readings compare alike.
    frame();
    const eng::Vec2 cloneStart = clone->nodeInstance()->convertToWorldSpace(eng::Vec2::ZERO);
    for (int i = 1; i <= 10; ++i) {  // now straight up: the clone follows, the shelf does not
        frame();
        move(0, eng::Vec2(110.0f, 156.0f + 10.0f * float(i)));
    }
    frame();
    EXPECT_FLOAT_EQ(shelf->getPositionY(), shelfY);
    const eng::Vec2 cloneEnd = clone->nodeInstance()->convertToWorldSpace(eng::Vec2::ZERO);
    EXPECT_NEAR(cloneEnd.y - cloneStart.y, 100.0f, 0.01f);
    EXPECT_NEAR(cloneEnd.x - cloneStart.x, 0.0f, 0.01f);
    lift(0, eng::Vec2(110.0f, 256.0f));
    frames(20);
    EXPECT_EQ(shelf->getItemCount(), 5);
    EXPECT_EQ(clone->nodeInstance()->getParent(), m_scene);
    EXPECT_FLOAT_EQ(shelf->getPositionY(), shelfY);
    EXPECT_FLOAT_EQ(shelf->getItem(1)->getContentNode()->getPositionY(), 100.0f);  // item 2 moved up
}

}  // namespace
}  // namespace scroll_test
