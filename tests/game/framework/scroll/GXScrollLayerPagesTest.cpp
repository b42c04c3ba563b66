/*
 * Checks how a strip divides its content into pages, which items belong to a page, and how swipes
 * and direct calls move between pages. Page numbers start at 0 and are passed as floats; a
 * horizontal strip moves towards negative x for later pages, a vertical one towards positive y.
 * Tests that animate call settle before reading the page, position or callbacks, since these are
 * checked at rest. Lazy loading and the first entry into the scene are covered at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/nodes/GXTrackBar.h"
#include "game/framework/scroll/GXHScrollLayer.h"
#include "game/framework/scroll/GXVScrollLayer.h"
#include "tests/game/framework/scroll/ScrollFixture.h"

namespace scroll_test {
namespace {

using PagesTest = ScrollTest;

TEST_F(PagesTest, PageCountRoundsUpOnlyPastFivePercent) {
    GXHScrollLayer* shelf = makeShelf(GXHScrollLayer::create(), 1, eng::Rect(0.0f, 0.0f, 100.0f, 100.0f));
    const struct {
        float length;
        float pages;
    } cases[] = {{204.0f, 2.0f}, {206.0f, 3.0f}, {200.0f, 2.0f}, {50.0f, 1.0f}, {0.0f, 0.0f}};
    // The length is set directly, so the single item plays no part. In a window of 100, 204 leaves
    // 4 percent of a page over and stays at 2, while 206 leaves 6 percent and needs a third. Any
    // content shorter than a page still counts as one, but none at all gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        shelf->setScrollContentLength(c.length);
        EXPECT_FLOAT_EQ(shelf->getPageCount(), c.pages);
    }
}

TEST_F(PagesTest, PageItemsStartAtTheFirstCellMostlyOnThePage) {
    // Cells 0-100, 100-250, 250-350, 350-470, 470-550 in a 200 wide window; a cell belongs to
    // the first page that holds more than half of it.
    GXHScrollLayer* shelf = makeShelf(GXHScrollLayer::create(), 5, eng::Rect(0.0f, 0.0f, 200.0f, 100.0f), false,
                                      {100.0f, 150.0f, 100.0f, 120.0f, 80.0f});
    EXPECT_FLOAT_EQ(shelf->getPageCount(), 3.0f);
    const struct {
        float page;
        int first, last;
        float offset;
    } cases[] = {{0.0f, 0, 1, 0.0f}, {1.0f, 2, 3, 250.0f}, {2.0f, 3, 4, 350.0f}};
    // Page 1 spans 200 to 400 and holds 50 of the 120 points of cell 3, page 2 spans 400 to 600
    // and holds 70, so page 2 starts with cell 3 at 350. That cell is also the last of page 1:
    // neighbouring pages may share an item.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Values that no case expects, so an output left unwritten fails the test.
        int first = -9, last = -9;
        float offset = -9.0f;
        shelf->getPageItems(c.page, first, last, offset);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_FLOAT_EQ(offset, c.offset);
        shelf->showPage(c.page, false, false);
        EXPECT_FLOAT_EQ(shelf->getPositionX(), -c.offset);
    }
}

// In page mode a swipe past 100 points changes the page, a shorter one snaps back.
TEST_F(PagesTest, SwipesInPageModeLandOnPages) {
    GXHScrollLayer* shelf = GXHScrollLayer::create();
    // Page mode is switched on before the items are put in, so the strip is built with it.
    shelf->setPageMode(true);
    makeShelf(shelf, 9, eng::Rect(0.0f, 0.0f, 300.0f, 100.0f));
    GXTrackBar* bar = GXTrackBar::create();
    shelf->setPageChangedTrackbar(bar);
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_TRUE(bar->isVisible());
    std::vector<std::string> changes;
    shelf->setOnPageChange([&](eng::Node*, float page, float old) {
        changes.push_back(std::to_string(int(old)) + ">" + std::to_string(int(page)));
    });
    const struct {
        float swipe;
        float page;
        float x;
        const char* change;  // "" when none
    } steps[] = {
        {-110.0f, 1.0f, -300.0f, "0>1"},
        {-90.0f, 1.0f, -300.0f, ""},
        {-150.0f, 2.0f, -600.0f, "1>2"},
        {-150.0f, 2.0f, -600.0f, ""},  // the last page stays
        {110.0f, 1.0f, -300.0f, "2>1"},
        {90.0f, 1.0f, -300.0f, ""},
    };
    // The rows depend on their order: each swipe starts from the page where the one before it came
    // to rest.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.swipe);
        changes.clear();
        m_stops = 0;
        swipe(eng::Vec2(150.0f, 50.0f), eng::Vec2(150.0f + s.swipe, 50.0f), 0.5, 5);
        settle(shelf);
        EXPECT_FLOAT_EQ(shelf->getCurrentPage(), s.page);
        EXPECT_FLOAT_EQ(shelf->getPositionX(), s.x);
        EXPECT_EQ(bar->getSelectedIndex(), int(s.page));
        // Comparing the whole list also catches a callback that fires twice, or one that fires
        // when the page stays the same.
        EXPECT_EQ(changes, std::string(s.change).empty() ? std::vector<std::string>{} : std::vector<std::string>{s.change});
        // A snap back and a swipe against the last page report one stop too, just like a page
        // change.
        EXPECT_EQ(m_stops, 1);
    }
}

TEST_F(PagesTest, VerticalPagesGoDownwards) {
    GXVScrollLayer* shelf = GXVScrollLayer::create();
    shelf->setPageMode(true);
    makeShelf(shelf, 6, eng::Rect(0.0f, 0.0f, 100.0f, 300.0f));
    EXPECT_FLOAT_EQ(shelf->getPageCount(), 2.0f);
    EXPECT_FLOAT_EQ(shelf->getItem(0)->getContentNode()->getPositionY(), 200.0f);  // top cell first
    // The 120 points pass the 100 needed for a page change. Later cells lie lower, so the strip
    // has to rise by 300 to show them.
    swipe(eng::Vec2(50.0f, 100.0f), eng::Vec2(50.0f, 220.0f), 0.5, 6);  // pushed up: the next page
    settle(shelf);
    EXPECT_FLOAT_EQ(shelf->getCurrentPage(), 1.0f);
    EXPECT_FLOAT_EQ(shelf->getPositionY(), 300.0f);
}

TEST_F(PagesTest, OutOfRangePagesClampOrWrap) {
    GXHScrollLayer* shelf = makeShelf(GXHScrollLayer::create(), 9, eng::Rect(0.0f, 0.0f, 300.0f, 100.0f));
    const struct {
        bool pageAnimation;
        float asked;
        float shown;
    } cases[] = {{true, -1.0f, 0.0f}, {true, 5.0f, 2.0f}, {false, -1.0f, 2.0f}, {false, 3.0f, 0.0f}};
    // With page animation a page out of range clamps to the nearest end, -1 to 0 and 5 to 2;
    // without it the number wraps around, -1 to 2 and 3 to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pageAnimation) + " " + std::to_string(c.asked));
        shelf->setIsPageScrollAni(c.pageAnimation);
        shelf->showPage(c.asked, false, true);
        settle(shelf);
        EXPECT_FLOAT_EQ(shelf->getPositionX(), -300.0f * c.shown);
    }
    // Without page animation the strip cannot be dragged either.
    EXPECT_FALSE(shelf->isMoveAble());
}

TEST_F(PagesTest, LazyLoadShowsThePageAndItsNeighboursOnly) {
    GXHScrollLayer* shelf = GXHScrollLayer::create();
    shelf->initWithItems(makeItems(12), eng::Rect(0.0f, 0.0f, 300.0f, 100.0f), nullptr, true, 255,
                         eng::Color3B::WHITE, false, false, true, 0.0f, 0.0f);
    m_scene->addChild(shelf);
    // Twelve items make four pages. Showing page 2 keeps 1 to 3 visible, which are items 3 to 11,
    // and hides the three items of page 0.
    shelf->showPage(2.0f, false, false);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shelf->getItem(i)->getContentNode()->isVisible(), i >= 3);  // pages 1, 2, 3
    }
    // Item 4 is on page 1, so a neighbour has its textures loaded as well as the page shown. The
    // cast relies on makeItems building TouchTestNode objects.
    auto* node = static_cast<touch_test::TouchTestNode*>(shelf->getItem(4)->getContentNode());
    EXPECT_FALSE(node->m_textureLog.empty());
    EXPECT_EQ(node->m_textureLog.front(), "load");
}

TEST_F(PagesTest, EnteringTheSceneShowsTheFirstPageOnce) {
    GXHScrollLayer* shelf = GXHScrollLayer::create();
    shelf->initWithItems(makeItems(9), eng::Rect(0.0f, 0.0f, 300.0f, 100.0f), nullptr, false, 255,
                         eng::Color3B::WHITE, false, false, true, 0.0f, 0.0f);
    // Watching has to begin before the strip is added, as the stop is reported during addChild and
    // would be missed otherwise.
    watch(shelf);
    // Lies between two pages, so the jump to 0 on entering is easy to tell from a strip that
    // stayed where it was.
    shelf->setPositionX(-250.0f);
    m_scene->addChild(shelf);
    EXPECT_FLOAT_EQ(shelf->getPositionX(), 0.0f);
    EXPECT_EQ(m_stops, 1);
    shelf->setPositionX(-300.0f);
    // Removal drops the parent's reference; this extra one keeps the strip alive until the scene
    // holds it again.
    shelf->retain();
    shelf->removeFromParentAndCleanup(false);
    m_scene->addChild(shelf);
    shelf->release();
    EXPECT_FLOAT_EQ(shelf->getPositionX(), -300.0f);  // not again
}

}  // namespace
}  // namespace scroll_test
