/*
 * Checks a row of item pictures in which an overlay stands in for the selected item. Each test
 * builds a bar, changes its count or selection, and reads the result from the child nodes, which
 * carry their index as tag. The overlay is one more child, moved from item to item.
 */
#include <gtest/gtest.h>

#include "game/framework/nodes/GXSprite.h"
#include "game/framework/nodes/GXTrackBar.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"

namespace {

// Items are a.png (8 x 8) and the overlay a_s.png (10 x 10), both at scale 4: 32 and 40 points.
class TrackBarTest : public NodeFilesTest {
protected:
    // The pictures must be set before the count, since a count given without an item picture
    // builds no row.
    GXTrackBar* makeBar(int count) {
        GXTrackBar* bar = GXTrackBar::create();
        bar->setSpriteFile("a.png", "a_s.png", 4.0f, 10.0f);
        bar->setCount(count);
        m_scene->addChild(bar);
        return bar;
    }
    // The index must belong to an existing item, as the child is used without a null check.
    static bool itemShown(GXTrackBar* bar, int index) { return bar->getChildByTag(index)->isVisible(); }
};

TEST_F(TrackBarTest, RowIsSizedByTheOverlayAndSpacing) {
    GXTrackBar* bar = makeBar(5);
    // Five overlay widths and four gaps: 5 * 40 + 4 * 10 = 240.
    EXPECT_EQ(bar->getContentSize(), eng::Size(240.0f, 40.0f));
    EXPECT_EQ(bar->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(bar->isIgnoreAnchorPointForPosition());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The step is the overlay's 40 plus the spacing of 10, not the item's own 32, so item 4
        // sits at 200.
        EXPECT_EQ(bar->getChildByTag(i)->getPosition(), eng::Vec2(50.0f * float(i), 0.0f));
        EXPECT_FLOAT_EQ(bar->getChildByTag(i)->getScale(), 4.0f);
    }
    EXPECT_EQ(bar->getChildrenCount(), 6u);
}

// Item 1, not 0, is selected by a new count: the overlay covers it.
TEST_F(TrackBarTest, SelectionMovesTheOverlayAndHidesTheCoveredItem) {
    GXTrackBar* bar = makeBar(5);
    GXSprite* overlay = bar->getSelectedOverlay();
    ASSERT_NE(overlay, nullptr);
    const struct {
        int asked;
        // The first step makes no call and checks what makeBar left. With five items, 5 and -1 are
        // out of range and keep the selection at 3, while 0 and 4 are the valid ends.
        int selected;
    } steps[] = {{-1, 1}, {3, 3}, {5, 3}, {-1, 3}, {0, 0}, {4, 4}};
    bool first = true;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.asked);
        if (!first) bar->setSelectIndex(s.asked);
        first = false;
        EXPECT_EQ(bar->getSelectedIndex(), s.selected);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->getPosition(), eng::Vec2(50.0f * float(s.selected), 0.0f));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(itemShown(bar, i), i != s.selected) << "item " << i;
    }
}

TEST_F(TrackBarTest, CountsBelowTwoSelectNothingAndBadCountsAreIgnored) {
    GXTrackBar* bar = makeBar(4);
    // Selects an item first, so that the count of 1 below has a selection to clear.
    bar->setSelectIndex(3);
    bar->setCount(0);
    EXPECT_EQ(bar->getCount(), 4);
    bar->setCount(-2);
    EXPECT_EQ(bar->getCount(), 4);
    bar->setCount(1);
    EXPECT_EQ(bar->getCount(), 1);
    // With a single item the index is -1, the overlay hides and the item itself shows.
    EXPECT_EQ(bar->getSelectedIndex(), -1);
    EXPECT_FALSE(bar->getSelectedOverlay()->isVisible());
    EXPECT_TRUE(itemShown(bar, 0));
    // Without an item picture there is no row at all.
    GXTrackBar* empty = GXTrackBar::create();
    empty->setCount(3);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(empty->getSelectedOverlay(), nullptr);
}

TEST_F(TrackBarTest, CloneKeepsFilesCountAndSelection) {
    GXTrackBar* bar = makeBar(5);
    // Uses 2 because a new count selects 1 by itself, and a copy that lost the selection would
    // then go unnoticed.
    bar->setSelectIndex(2);
    bar->setPosition(300.0f, 40.0f);
    auto* copy = dynamic_cast<GXTrackBar*>(bar->clone(false, false)->nodeInstance());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getCount(), 5);
    EXPECT_EQ(copy->getSelectedIndex(), 2);
    EXPECT_EQ(copy->getContentSize(), bar->getContentSize());
    EXPECT_EQ(copy->getPosition(), bar->getPosition());
    // Item 2 lies at 2 * 50 = 100, so the copy's overlay has been placed as well as its index set.
    EXPECT_EQ(copy->getSelectedOverlay()->getPosition(), eng::Vec2(100.0f, 0.0f));
}

}  // namespace
