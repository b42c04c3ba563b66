// GXScrollLayer: the two initialisations, the hit test, geometry changes, pause, background and
// track bar. Dragging and pages are in GXScrollLayerMotion.cpp, items in GXScrollLayerItems.cpp.

#include "game/framework/scroll/GXScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "game/framework/nodes/GXTrackBar.h"
#include "game/framework/touch/GXTouchEvent.h"

// Lays out a strip of items that moves as a whole along one axis and keeps its length, page count
// and touch area in step. Either initialiser fills m_items, tags the item nodes with their
// indexes, sums m_contentLength and derives m_pageCount from it; entering the scene then loads the
// first page. Later changes to the rect or the cells recount the pages first and then settle the
// strip through updateScrollPosition. Select-on-click and the selected suffix are read while items
// are prepared, so they have to be set before initWithItems.
int GXScrollLayer::s_scheduleNo = 0;

// Asks the virtual isHScrollbox, so it has to run after construction, when the subclass's answer
// is in place. Just one of the two move directions is switched on.
bool GXScrollLayer::init() {
    if (!GXLayer::init()) return false;
    setMoveAble(true);
    setRelativeMove(false);
    setHorizontalMove(isHScrollbox());
    setVerticalMove(!isHScrollbox());
    setMoveEffect(false);
    setClickAble(false);
    setTouchSwallowsTouches(true);
    return true;
}

// The point is taken by value, so the caller's copy is untouched and the other axis comes back
// unchanged.
eng::Vec2 GXScrollLayer::withAxis(eng::Vec2 point, float value) const {
    (isHScrollbox() ? point.x : point.y) = value;
    return point;
}

float GXScrollLayer::windowLength() const {
    const eng::Size& size = eng::Director::getInstance()->getWinSize();
    return isHScrollbox() ? size.width : size.height;
}

// Without a parent the world location is returned as it is.
eng::Vec2 GXScrollLayer::touchInParent(const eng::Touch* touch) const {
    eng::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

// ======== initialisation ==================================================================

void GXScrollLayer::computePageCount() {
    // A remainder counts as a further page only above 0.05 of a page, so rounding or a small
    // trailing gap adds none. With a page of 300, a length of 1000 gives 3.33 and so 4 pages,
    // while 910 gives 3.03 and stays at 3.
    const float page = pageLength();
    if (page <= 0.0f) {  // no window: nothing can be paged
        m_pageCount = 0.0f;
        return;
    }
    const float n = m_contentLength / page;
    m_pageCount = std::floor(n) + (n - std::floor(n) > 0.05f ? 1.0f : 0.0f);
}

void GXScrollLayer::prepareItemBase(GXBase* base, uint8_t effectOpacity, const eng::Color3B& effectColor,
                                    bool clickable) {
    base->saveCurrentProperties();
    base->setTouchSwallowsTouches(false);
    // The item's priority is set one below the layer's own; a layer priority of 0 leaves the
    // item's as it was.
    if (getTouchPriority() != 0) base->setTouchPriority(getTouchPriority() - 1);
    base->setClickAble(clickable);
    // Full opacity together with white means no pressed look; a change in either one turns the
    // effect on.
    if (effectOpacity == 255 && effectColor == eng::Color3B::WHITE) {
        base->noClickMoveEffect();
    } else {
        base->setEffectOpacity(effectOpacity);
        base->setEffectColor(effectColor);
    }
    if (m_hasSelectedSuffix) base->setSelectedSpriteSuffix(m_itemSelectedSuffix.c_str(), m_itemSelectedExtra, false);
    if (clickable) base->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onItemClick(node, event); });
}

// Places one node at the cursor, then moves the cursor and the content length on by the cell plus
// spacing, so items must be passed in strip order. The spacing after the final cell is counted
// too. Horizontal strips run to the right, vertical ones downwards.
void GXScrollLayer::layoutItem(GXScrollItem* item, int index, float& cursor, const eng::Rect& touchRect,
                               bool cellTouchRect) {
    eng::Node* node = item->getContentNode();
    node->setTag(index);
    const eng::Vec2 anchor = node->getAnchorPoint();
    float a = 0.0f;
    if (isHScrollbox()) {
        // With spacing the anchor moves to the cell's leading edge and the node sits right at the
        // cursor. Without it the anchor is kept and the position makes up for it: cursor 10, width
        // 80 and anchor 0.5 give position 50 and a next cursor of 90.
        if (m_itemSpacing > 0.0f) {
            node->setAnchorPoint(eng::Vec2(0.0f, anchor.y));
        } else {
            a = item->getWidth() * anchor.x;
        }
        node->setPosition(cursor + a, node->getPositionY());
        cursor += item->getWidth() + m_itemSpacing;
        m_contentLength += item->getWidth() + m_itemSpacing;
    } else {
        if (m_itemSpacing > 0.0f) {
            node->setAnchorPoint(eng::Vec2(anchor.x, 1.0f));
        } else {
            a = item->getHeight() * (1.0f - anchor.y);
        }
        node->setPosition(node->getPositionX(), cursor - a);
        cursor -= item->getHeight() + m_itemSpacing;
        m_contentLength += item->getHeight() + m_itemSpacing;
    }
    GXBase* base = item->getContentBase();
    if (cellTouchRect && base->getGXInstanceType() == 2) {
        // The rect is relative to the node's position, so that position is subtracted from the
        // touch rect's origin. Across the strip the cell then covers the whole touch rect.
        const eng::Vec2 at = node->getPosition();
        const eng::Rect cell = isHScrollbox()
                                   ? eng::Rect(-a, touchRect.origin.y - at.y, item->getWidth(), touchRect.size.height)
                                   : eng::Rect(touchRect.origin.x - at.x, -a, touchRect.size.width, item->getHeight());
        base->setCustomizeTouchRect(cell, true);
    }
}

bool GXScrollLayer::initWithItems(const std::vector<GXScrollItem*>& items, const eng::Rect& scrollRect,
                                  const eng::Rect* touchRect, bool lazyLoad, uint8_t effectOpacity,
                                  const eng::Color3B& effectColor, bool itemsClickable, bool cellTouchRect, bool clip,
                                  float spacing, float firstOffset) {
    m_builtFromSubNodes = false;
    m_scrollRect = scrollRect;
    m_touchRect = touchRect ? *touchRect : scrollRect;
    m_lazyLoad = lazyLoad;
    m_preSelectedItem = -2;
    m_selectedItem = -1;
    setCustomizeTouchRect(m_touchRect, true);
    // Negative spacing counts as 0, which also selects the anchor-keeping branch of layoutItem.
    m_itemSpacing = std::max(0.0f, spacing);
    const bool clickable = itemsClickable || m_selectOnClick;

    // The new list retains its items before the old one is let go, so items already in this layer
    // can be passed in again. After the swap the old items live on in `next` until the method
    // returns. Null entries are dropped, which keeps tags equal to list indexes.
    ItemList next;
    for (GXScrollItem* item : items) {
        if (item) next.emplace_back(item);
    }
    m_items.swap(next);
    // The background is a child held by a plain pointer, so it is forgotten before all children
    // are removed. A background therefore has to be set after this call.
    m_background = nullptr;
    removeAllChildrenWithCleanup(true);
    m_contentLength = 0.0f;
    // An empty list is a success: length and page count are 0, and the clip area is left alone.
    if (m_items.empty()) {
        computePageCount();
        return true;
    }
    if (clip) setClipArea(scrollRect, true);

    // A vertical strip starts at the top edge and counts down: origin y 100, height 400 and offset
    // 20 start the cursor at 480.
    float cursor = isHScrollbox() ? firstOffset + scrollRect.origin.x
                                  : scrollRect.origin.y + scrollRect.size.height - firstOffset;
    for (size_t i = 0; i < m_items.size(); ++i) {
        GXScrollItem* item = m_items[i].get();
        layoutItem(item, int(i), cursor, m_touchRect, cellTouchRect);
        prepareItemBase(item->getContentBase(), effectOpacity, effectColor, clickable);
        eng::Node* node = item->getContentNode();
        // A node can have only one parent. It is detached without cleanup, and the item's own
        // reference keeps it alive in between.
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        addChild(node);
    }
    // Cells are summed in the layer's own units; the scale turns the total into the parent's
    // units, in which the scroll rect is measured.
    m_contentLength *= axisScale();
    computePageCount();
    m_currentPage = m_previousPage = 0.0f;
    m_firstPageLoaded = false;
    return true;
}

bool GXScrollLayer::initWithSubNodes(bool clip) {
    m_builtFromSubNodes = true;
    m_scrollRect = getBoundingBox();
    if (clip) setClipArea(m_scrollRect, true);
    m_touchRect = m_scrollRect;
    setCustomizeTouchRect(m_touchRect, true);
    m_selectedItem = -1;
    m_preSelectedItem = -2;
    m_items.clear();

    // Sorting works on a copy, so the layer's own child order does not change. Vertical strips
    // sort from the highest y down.
    std::vector<eng::Node*> children(getChildren().begin(), getChildren().end());
    const bool horizontal = isHScrollbox();
    std::stable_sort(children.begin(), children.end(), [horizontal](eng::Node* a, eng::Node* b) {
        return horizontal ? a->getPositionX() < b->getPositionX() : a->getPositionY() > b->getPositionY();
    });
    const eng::Size& size = getContentSize();
    bool firstItem = true;
    float previousEdge = 0.0f;  // the far edge of the previous interactive child
    float farthest = 0.0f;      // the largest max x, or the smallest min y
    for (size_t i = 0; i < children.size(); ++i) {
        GXBase* base = convertToGXBase(children[i]);
        if (!base) continue;
        base->setTouchSwallowsTouches(false);
        if (getTouchPriority() != 0) base->setTouchPriority(getTouchPriority() - 1);
        const eng::Rect r = children[i]->getBoundingBox();
        const float nearEdge = horizontal ? r.getMinX() : r.getMaxY();
        const float farEdge = horizontal ? r.getMaxX() : r.getMinY();
        // Neighbouring cells meet halfway across the gap between their nodes. Horizontal children
        // at 10 to 50 and 70 to 110 get cells 0 to 60 and 60 to 110: the first starts at the
        // layer's edge, the last ends at its node's far edge.
        const float cellStart = firstItem ? (horizontal ? 0.0f : size.height) : (previousEdge + nearEdge) * 0.5f;
        float cellEnd = farEdge;
        if (i + 1 < children.size()) {
            const eng::Rect n = children[i + 1]->getBoundingBox();
            cellEnd = (farEdge + (horizontal ? n.getMinX() : n.getMaxY())) * 0.5f;
        }
        children[i]->setTag(int(m_items.size()));
        GXScrollItem* item = horizontal ? GXScrollItem::create(base, cellEnd - cellStart, size.height)
                                        : GXScrollItem::create(base, size.width, cellStart - cellEnd);
        if (item) m_items.emplace_back(item);
        farthest = horizontal ? std::max(farthest, farEdge) : std::min(farthest, farEdge);
        previousEdge = farEdge;
        firstItem = false;
    }
    // In a vertical strip `farthest` is 0 or below, so what hangs under the layer's bottom edge is
    // added to the window height. A height of 300 with the lowest child at -120 and scale 1 gives
    // 420.
    m_contentLength = horizontal ? farthest * getScaleX() : m_scrollRect.size.height + (-farthest) * getScaleY();
    m_firstPagePosition = getPosition();
    computePageCount();
    m_currentPage = m_previousPage = 0.0f;
    m_firstPageLoaded = false;
    return true;
}

// ======== hit test ========================================================================

bool GXScrollLayer::containsTouchLocation(eng::Touch* touch) {
    if (!touch) return false;
    if (isCustomizeTouchRectEnabled()) {
        // The point must be in the same space as the rect: the parent's when the rect was set that
        // way, otherwise world space.
        const eng::Vec2 point = isCustomizeTouchRectInNode() ? touchInParent(touch) : touch->getLocation();
        return getCustomizeTouchRect().containsPoint(point);
    }
    return getContentRectInNode().containsPoint(convertToNodeSpace(touch->getLocation()));
}

// ======== geometry changes ================================================================

void GXScrollLayer::setScrollRect(const eng::Rect& rect) {
    m_scrollRect = rect;
    // The clip state is read before the new area is set and written back afterwards, so changing
    // the rect does not switch clipping on or off.
    const bool clipping = isClipAreaEnabled();
    setClipArea(rect, isClipInParentSpace());
    setClipEnabled(clipping);
    m_touchRect = rect;
    setCustomizeTouchRect(rect, true);
    computePageCount();
    updateScrollPosition(0.0f, 0);
}

void GXScrollLayer::resetScrollRectWithBoundingBox() {
    m_firstPagePosition = getPosition();
    setScrollRect(getBoundingBox());
}

void GXScrollLayer::setScrollFirstLastSpace(float first, float last) {
    m_firstSpace = first;
    m_lastSpace = last;
    updateScrollPosition(0.0f, 0);
}

void GXScrollLayer::setScrollContentLength(float length) {
    m_contentLength = length;
    computePageCount();
}

// Sums the cells afresh, so a length given through setScrollContentLength is replaced. Three cells
// of 80 with spacing 10 at scale 1 give 270. A paused strip is recounted but not moved.
void GXScrollLayer::refreshScrollContent() {
    float length = 0.0f;
    for (const auto& item : m_items) length += cellLength(item.get()) + m_itemSpacing;
    m_contentLength = length * axisScale();
    computePageCount();
    if (!m_scrollPaused) updateScrollPosition(0.0f, 0);
}

void GXScrollLayer::setLimitScroll(bool on, float before, float after) {
    m_limitScroll = on;
    if (!on) {
        setMoveAbleRect(eng::Rect());
        return;
    }
    // The bounds come from the position range at the time of the call. A range of -700 to 0 with 0
    // before and 20 after allows -700 to 20; the other axis gets a wide fixed span.
    const float low = getMinPosition() - before;
    const float high = getMaxPosition() + after;
    setMoveAbleRect(isHScrollbox() ? eng::Rect(low, -10000.0f, high - low, 20000.0f)
                                   : eng::Rect(-10000.0f, low, 20000.0f, high - low));
}

// This also switches dragging of the layer on or off, not just the page animation.
void GXScrollLayer::setIsPageScrollAni(bool on) {
    m_pageScrollAni = on;
    setMoveAble(on);
}

// ======== pause ===========================================================================

void GXScrollLayer::pauseScroll() {
    m_scrollPaused = true;
    setHorizontalMove(false);
    setVerticalMove(false);
    setEnabled(false, false);
}

void GXScrollLayer::resumeScroll() {
    // The strip still counts as paused until the timer fires, so a refresh in that time does not
    // settle it.
    scheduleOnce(
        [this](float) {
            m_scrollPaused = false;
            setHorizontalMove(isHScrollbox());
            setVerticalMove(!isHScrollbox());
            setEnabled(true, false);
        },
        0.1f, "resumeScroll");
}

// ======== background and track bar ========================================================

void GXScrollLayer::setBackground(GXBase* base, float x, float y) {
    // The child list owns the background, so the pointer is cleared as soon as the child is
    // removed. A null base just takes the old one away.
    if (m_background) removeChild(m_background, true);
    m_background = nullptr;
    if (!base) return;
    m_background = base->nodeInstance();
    m_background->setPosition(x, y);
    addChild(m_background, -1000);
}

void GXScrollLayer::lockLayerJsonBackground() {
    m_backgroundLocked = true;
    placeLayoutBackground();
    scheduleUpdate();
}

void GXScrollLayer::placeLayoutBackground() {
    if (!hasProtectedNode()) return;
    eng::Node* parent = getParent();
    // The rect's centre is fixed in the parent's space, so it goes through world space into the
    // layer's moving space. At scale 1, a layer moved 100 to the left gets a local centre 100
    // further right, and the background appears to stand still.
    const eng::Vec2 centreInParent = m_scrollRect.getCenter();
    const eng::Vec2 world = parent ? parent->convertToWorldSpace(centreInParent) : centreInParent;
    const eng::Vec2 centre = convertToNodeSpace(world);
    for (eng::Node* child : getProtectedNode()->getChildren()) {
        if (child->getTag() == kTagLayoutBackground) child->setPosition(centre);
    }
}

void GXScrollLayer::update(float dt) {
    GXLayer::update(dt);
    if (!m_backgroundLocked) return;
    // The world transform also changes when an ancestor moves, and an unchanged one skips the
    // work. Moving the background child does not alter it, so placing cannot trigger itself.
    const eng::Mat4 transform = getNodeToWorldTransform();
    if (transform == m_lastTransform) return;
    m_lastTransform = transform;
    placeLayoutBackground();
}

void GXScrollLayer::setPageChangedTrackbar(GXTrackBar* bar) {
    m_trackBar = bar;
    if (!bar) return;
    // The bar gets the count and page of this moment, so the layer should be initialised first. A
    // single page hides it.
    bar->setCount(int(m_pageCount));
    bar->setSelectIndex(int(getCurrentPage()));
    bar->setVisible(m_pageCount > 1.0f);
}

void GXScrollLayer::onEnter() {
    GXLayer::onEnter();
    loadFirstPageOnce(true, false);
}

// The counter is shared by all layers and rises with each call, so overlapping inserts and
// removals get separate timers.
std::string GXScrollLayer::nextScheduleKey(const char* prefix) { return prefix + std::to_string(++s_scheduleNo); }
