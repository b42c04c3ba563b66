#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "game/framework/nodes/GXLayer.h"
#include "game/framework/nodes/GXTrackBar.h"
#include "game/framework/scroll/GXScrollItem.h"

namespace eng {
class ActionInterval;
class FiniteTimeAction;
}  // namespace eng

// An item shelf: a strip of items dragged along one axis that coasts after a flick, springs back
// at its ends (or is bounded with limit scroll), can change whole pages, and reports item clicks,
// page changes and every rest. The items are its children; the strip moves as a whole. The
// scroll and touch rectangles are fixed in the parent's space while the layer moves under them.
// Items do not swallow touches, so a finger that starts on an item also drags the strip until
// the scene takes the touch over. GXHScrollLayer and GXVScrollLayer choose the axis.
class GXScrollLayer : public GXLayer {
public:
    using ItemClickCallback = std::function<void(eng::Node* item, GXTouchEvent* event)>;
    using PageChangeCallback = std::function<void(eng::Node* layer, float newPage, float oldPage)>;
    using ScrollStopedCallback = std::function<void(eng::Node* layer)>;
    using ItemsCallback = std::function<void(GXScrollLayer* layer)>;
    using ItemList = std::vector<eng::RefPtr<GXScrollItem>>;

    static constexpr int kTagScrollAction = 3101;
    static constexpr int kTagLayoutBackground = 32020;
    static constexpr float kPageSwipe = 100.0f;    // points a page-mode swipe must travel
    static constexpr float kFlickDistance = 30.0f; // points a flick must travel
    static constexpr float kOvershoot = 50.0f;     // points a flick overshoots an end

    // ======== initialisation ==================================================================
    // Lays the items out from the start of the scroll rect (plus firstOffset) with `spacing`
    // after every cell. touchRect null: the scroll rect. Effect 255 and white: no pressed look.
    virtual bool initWithItems(const std::vector<GXScrollItem*>& items, const eng::Rect& scrollRect,
                               const eng::Rect* touchRect, bool lazyLoad, uint8_t effectOpacity,
                               const eng::Color3B& effectColor, bool itemsClickable, bool cellTouchRect, bool clip,
                               float spacing, float firstOffset);
    // The layer's own children become the items, in order along the axis (layout files).
    virtual bool initWithSubNodes(bool clip);

    // ======== GXBase events ===================================================================
    bool doEventTouchAble(eng::Node* node, GXTouchEvent* event) override;  // stops coasting
    bool doEventWillMoveTo(eng::Node* node, GXTouchEvent* event) override; // rubber band past the ends
    void doEventMoveEnded(eng::Node* node, GXTouchEvent* event) override;  // flick, settle or page

    // ======== pages and positions =============================================================
    // The first item mostly on the page (-1 when none), the item reaching the page's end (else the
    // final one), and the offset of the first item's cell from the first page position.
    virtual void getPageItems(float page, int& first, int& last, float& offset);
    virtual void doEventScrollStoped(eng::Node* node);  // the on-scroll-stopped callback
    virtual bool isHScrollbox() const = 0;
    // The position on the scroll axis that shows item `index` first.
    virtual float getItemScrollPosition(int index) = 0;
    bool containsTouchLocation(eng::Touch* touch) override;  // the touch rect in the parent's space

    void showPage(float page, bool lazy, bool animated);  // out of range: clamped, or wrapped without page animation
    void showCurrPage(bool animated) { showPage(m_currentPage, true, animated); }
    void showNextPage() { showPage(m_currentPage + 1.0f, true, true); }
    void showPrevPage() { showPage(m_currentPage - 1.0f, true, true); }
    void showLast(bool lazy, bool animated);
    void showPageAndHideOther(float page);
    void loadFirstPageOnce(bool lazy, bool animated);
    void lazyLoadPage(float page, bool async);  // loads and shows the page and its neighbours, hides the rest
    float getPageFromPosition(float position) const;
    float getCurrentPage() const;
    int getCurrentPageFirstItem();
    float getPageCount() const { return m_pageCount; }
    float getMinPosition() const;
    float getMaxPosition() const;
    eng::Vec2 getLastPagePosition() const;
    // Releases the strip: page changes in page mode, else a flick coasts (overshooting an end),
    // else it settles into range. (0, 0) is the settle step after every geometry change.
    void updateScrollPosition(float offset, int64_t elapsed);

    // ======== geometry and behaviour ==========================================================
    void setScrollRect(const eng::Rect& rect);  // also the clip and touch rect; settles
    const eng::Rect& getScrollRect() const { return m_scrollRect; }
    const eng::Rect& getTouchRect() const { return m_touchRect; }
    void resetScrollRectWithBoundingBox();
    const eng::Vec2& getFirstPagePosition() const { return m_firstPagePosition; }
    void setScrollFirstLastSpace(float first, float last);
    void setScrollContentLength(float length);
    float getScrollContentLength() const { return m_contentLength; }
    void refreshScrollContent();                // recomputes the content length from the cells
    void setLimitScroll(bool on, float before, float after);  // bounds the drag, no rubber band
    bool isLimitScroll() const { return m_limitScroll; }
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return m_pageScrollAni; }
    void setPageMode(bool on) { m_pageMode = on; }
    bool isPageMode() const { return m_pageMode; }
    void setSelectOnClick(bool on) { m_selectOnClick = on; }
    bool isSelectOnClick() const { return m_selectOnClick; }
    float getItemSpacing() const { return m_itemSpacing; }
    void pauseScroll();                         // the strip ignores touches
    void resumeScroll();                        // after 0.1 s
    bool isScrollPaused() const { return m_scrollPaused; }
    void setFirstPageLoaded(bool loaded) { m_firstPageLoaded = loaded; }
    bool isBuiltFromSubNodes() const { return m_builtFromSubNodes; }
    bool isLazyLoad() const { return m_lazyLoad; }
    void lockLayerJsonBackground();             // keeps the layout background still
    void setBackground(GXBase* base, float x, float y);  // scrolls with the items
    void setPageChangedTrackbar(GXTrackBar* bar);
    GXTrackBar* getPageChangedTrackbar() const { return m_trackBar.get(); }

    // ======== items ===========================================================================
    const ItemList& getItems() const { return m_items; }
    GXScrollItem* getItem(int index) const;     // null out of range
    GXScrollItem* getItem(eng::Node* node) const { return node ? getItem(node->getTag()) : nullptr; }
    int getItemCount() const { return int(m_items.size()); }
    int getItemIndex(eng::Node* node) const { return node ? node->getTag() : -1; }
    // Slides the following items on by the new cell; after delay + duration the node is placed
    // (moved into the layer if it is elsewhere) and callback runs. Returns where it is placed.
    eng::Vec2 insertItem(int index, GXScrollItem* item, float duration, ItemsCallback callback, float delay);
    eng::Vec2 addItem(GXScrollItem* item, float duration, ItemsCallback callback, float delay);
    // Slides the following items back; after duration the content is refreshed and callback runs.
    void removeItem(int index, float duration, bool removeNode, ItemsCallback callback);
    void removeItem(GXScrollItem* item, float duration, bool removeNode, ItemsCallback callback);
    void removeItem(eng::Node* node, float duration, bool removeNode, ItemsCallback callback);
    void setSelectedItem(int index);
    int getSelectedItem() const { return m_selectedItem; }
    int getPreSelectedItem() const { return m_preSelectedItem; }
    void onItemClick(eng::Node* node, GXTouchEvent* event);  // only inside the touch rect
    void setSpriteItemSelectedSuffix(const std::string& suffix, const std::string& extra);

    // ======== callbacks =======================================================================
    void setOnItemClick(ItemClickCallback callback) { m_onItemClick = std::move(callback); }
    void setOnPageChange(PageChangeCallback callback) { m_onPageChange = std::move(callback); }
    void setOnScrollStoped(ScrollStopedCallback callback) { m_onScrollStoped = std::move(callback); }

    void onEnter() override;       // shows the first page once
    void update(float dt) override;  // keeps the layout background still while locked

protected:
    GXScrollLayer() = default;
    bool init() override;          // the drag settings of the axis

    // ---- the axis: x for a horizontal strip, y for a vertical one ----
    float axisOf(const eng::Vec2& point) const { return isHScrollbox() ? point.x : point.y; }
    eng::Vec2 withAxis(eng::Vec2 point, float value) const;
    float axisScale() const { return isHScrollbox() ? getScaleX() : getScaleY(); }
    float cellLength(const GXScrollItem* item) const { return isHScrollbox() ? item->getWidth() : item->getHeight(); }
    float pageLength() const { return isHScrollbox() ? m_scrollRect.size.width : m_scrollRect.size.height; }
    float windowLength() const;
    float currentPosition() const { return axisOf(getPosition()); }
    eng::Vec2 touchInParent(const eng::Touch* touch) const;
    float rubberBand(float current, float delta) const;  // the stiffer step past an end
    // A release 1 to 299 ms after the touch began, more than kFlickDistance away, is a flick; it
    // travels on by whole multiples of the offset, none at all for releases slower than 200 ms.
    static bool isFlick(float offset, int64_t elapsed);
    static float flickTravel(float offset, int64_t elapsed);
    // Runs `steps` then the scroll-stopped event, tagged, replacing the strip's own animation.
    void runScrollAction(std::vector<eng::FiniteTimeAction*> steps);
    eng::ActionInterval* moveOnAxis(float duration, float target) const;  // a move-to, the other axis kept

    eng::Vec2 m_lastDragLocation;

private:
    void computePageCount();
    void layoutItem(GXScrollItem* item, int index, float& cursor, const eng::Rect& touchRect, bool cellTouchRect);
    void prepareItemBase(GXBase* base, uint8_t effectOpacity, const eng::Color3B& effectColor, bool clickable);
    float cellCursorStart() const;
    eng::Vec2 insertPoint(int index, GXScrollItem* item) const;
    void slideItems(int from, float by, float duration, float delay, int tagShift);
    void placeLayoutBackground();
    std::string nextScheduleKey(const char* prefix);

    static int s_scheduleNo;

    ItemList m_items;
    eng::Rect m_scrollRect;
    eng::Rect m_touchRect;
    eng::Vec2 m_firstPagePosition;
    float m_contentLength = 0.0f;
    float m_itemSpacing = 0.0f;
    float m_firstSpace = 0.0f;
    float m_lastSpace = 0.0f;
    float m_pageCount = 0.0f;
    float m_currentPage = 0.0f;
    float m_previousPage = 0.0f;
    int m_selectedItem = -1;
    int m_preSelectedItem = -2;
    bool m_pageScrollAni = true;
    bool m_pageMode = false;
    bool m_selectOnClick = false;
    bool m_lazyLoad = false;
    bool m_limitScroll = false;
    bool m_scrollPaused = false;
    bool m_firstPageLoaded = false;
    bool m_builtFromSubNodes = false;
    bool m_hasSelectedSuffix = false;
    std::string m_itemSelectedSuffix;
    std::string m_itemSelectedExtra;
    eng::Node* m_background = nullptr;  // a child
    eng::RefPtr<GXTrackBar> m_trackBar;
    bool m_backgroundLocked = false;
    eng::Mat4 m_lastTransform;
    ItemClickCallback m_onItemClick;
    PageChangeCallback m_onPageChange;
    ScrollStopedCallback m_onScrollStoped;
};
