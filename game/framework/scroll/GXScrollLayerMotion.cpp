// GXScrollLayer: the scroll range, dragging with the rubber band, the release (flick, settle or
// page change) and the pages.

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "game/framework/nodes/GXTrackBar.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/framework/touch/GXTouchEvent.h"

// ======== range ===========================================================================

float GXScrollLayer::getMinPosition() const {
    // The horizontal strip moves left as it advances, so its far end is the minimum. With first
    // page x 0, content 1000, window 300 and last space 20, the result is -720. Content shorter
    // than the window would put the far end right of the start; std::min then keeps the first page
    // position.
    const eng::Vec2& f = m_firstPagePosition;
    if (isHScrollbox()) return std::min(f.x, f.x - (m_contentLength - m_scrollRect.size.width)) - m_lastSpace;
    return f.y - m_firstSpace;
}

float GXScrollLayer::getMaxPosition() const {
    // The mirror of getMinPosition: a vertical strip moves up as it advances, so here the far end
    // is the maximum, and std::max covers content shorter than the window.
    const eng::Vec2& f = m_firstPagePosition;
    if (isHScrollbox()) return f.x + m_firstSpace;
    return std::max(f.y, f.y + (m_contentLength - m_scrollRect.size.height)) + m_lastSpace;
}

eng::Vec2 GXScrollLayer::getLastPagePosition() const {
    return isHScrollbox() ? eng::Vec2(getMinPosition(), getPositionY()) : eng::Vec2(getPositionX(), getMaxPosition());
}

// ======== dragging ========================================================================

bool GXScrollLayer::doEventTouchAble(eng::Node* node, GXTouchEvent* event) {
    stopActionByTag(kTagScrollAction);  // a coasting or snapping strip stops under the finger
    // Gives the first doEventWillMoveTo a starting point, so its delta is measured from the touch
    // down and not from the previous drag.
    if (event && event->touch) m_lastDragLocation = touchInParent(event->touch);
    return GXLayer::doEventTouchAble(node, event);
}

// Call it only with a position outside the range, since beyond must not be negative. At the very
// end the finger's step passes in full; at kOvershoot beyond it, the factor is kOvershoot / (2 x
// kOvershoot), so half the step is taken. Pulling back towards the range is damped in the same
// way.
float GXScrollLayer::rubberBand(float current, float delta) const {
    const float low = getMinPosition();
    const float high = getMaxPosition();
    const float beyond = current < low ? low - current : current - high;
    return current + delta * kOvershoot / (beyond + kOvershoot);
}

bool GXScrollLayer::doEventWillMoveTo(eng::Node* node, GXTouchEvent* event) {
    if (!m_limitScroll && event && event->touch) {
        const eng::Vec2 p = touchInParent(event->touch);
        const float d = axisOf(p) - axisOf(m_lastDragLocation);
        // Updated on moves inside the range too; otherwise the first step beyond an end would
        // carry the whole drag so far as its delta.
        m_lastDragLocation = p;
        const float c = currentPosition();
        // Pulled beyond an end: the further out, the stiffer.
        if (c < getMinPosition() || c > getMaxPosition()) event->location = withAxis(event->location, rubberBand(c, d));
    }
    return GXLayer::doEventWillMoveTo(node, event);
}

void GXScrollLayer::doEventMoveEnded(eng::Node* node, GXTouchEvent* event) {
    // The base handling and its callback come first, then the release may start an action or
    // change the page.
    GXLayer::doEventMoveEnded(node, event);
    if (isEnabled() && !m_scrollPaused && event) updateScrollPosition(axisOf(event->worldOffset), event->elapsed);
}

// ======== release =========================================================================

bool GXScrollLayer::isFlick(float offset, int64_t elapsed) {
    // The lower bound also keeps flickTravel from dividing by zero.
    return elapsed >= 1 && elapsed <= 299 && std::fabs(offset) > kFlickDistance;
}

float GXScrollLayer::flickTravel(float offset, int64_t elapsed) {
    // The factor falls in whole steps: elapsed 60 gives 3, 150 gives 1, and 201 to 299 gives 0, a
    // flick without travel. An offset of 50 over 60 thus travels 150.
    return isFlick(offset, elapsed) ? offset * float(200 / elapsed) : 0.0f;  // integer division
}

eng::ActionInterval* GXScrollLayer::moveOnAxis(float duration, float target) const {
    // The other axis keeps the coordinate it has now, when the action is built, not when it starts
    // to run.
    return eng::MoveTo::create(duration, withAxis(getPosition(), target));
}

// Ends the steps with the stop event and replaces the scroll action in progress, so two of them
// never pull at the strip together. The shared tag is what lets doEventTouchAble halt it; an
// action halted midway does not reach its closing callback.
void GXScrollLayer::runScrollAction(std::vector<eng::FiniteTimeAction*> steps) {
    steps.push_back(eng::CallFunc::create([this] { doEventScrollStoped(this); }));
    stopActionByTag(kTagScrollAction);
    eng::Action* action = eng::Sequence::create(steps);
    action->setTag(kTagScrollAction);
    runAction(action);
}

void GXScrollLayer::updateScrollPosition(float offset, int64_t elapsed) {
    if (!m_pageScrollAni) return;
    const bool horizontal = isHScrollbox();
    if (m_pageMode) {
        // In page mode only the drag distance counts, not its speed. A drag to the left leads
        // onward on a horizontal strip, while a downward one, also negative, leads back on a
        // vertical one.
        if (offset < -kPageSwipe) {
            horizontal ? showNextPage() : showPrevPage();
        } else if (offset > kPageSwipe) {
            horizontal ? showPrevPage() : showNextPage();
        } else {
            // Too short a drag to change the page: the strip slides back to the page it left.
            showCurrPage(true);
        }
        return;
    }
    const float c = currentPosition();
    const float low = getMinPosition();
    const float high = getMaxPosition();
    const float window = windowLength();
    float target = c;
    std::vector<eng::FiniteTimeAction*> steps;
    if (isFlick(offset, elapsed)) {
        target = eng::clampf(c + flickTravel(offset, elapsed), low - window, high + window);
        // A flick past an end shows a fixed overshoot and then settles on the end. With range -700
        // to 0, position -650 and travel -150, the target -800 becomes -700, reached by way of
        // -700 - kOvershoot. Under m_limitScroll an empty delay takes the place of the overshoot.
        if (target < low || target > high) {
            const float end = target < low ? low : high;
            const float overshoot = target < low ? end - kOvershoot : end + kOvershoot;
            if (m_limitScroll) {
                steps.push_back(eng::DelayTime::create(0.0f));
            } else {
                steps.push_back(eng::EaseSineIn::create(moveOnAxis(0.1f, overshoot)));
            }
            target = end;
        }
        // Slides to the flick's target, or back from the overshoot to the end.
        steps.push_back(eng::EaseSineOut::create(moveOnAxis(0.3f, target)));
    } else if (c < low || c > high) {
        target = c < low ? low : high;
        steps.push_back(eng::EaseSineOut::create(moveOnAxis(0.2f, target)));
    }
    // Uses the resting position, not the current one, so the textures there start loading before
    // the strip arrives.
    if (m_lazyLoad) lazyLoadPage(getPageFromPosition(target), true);
    // Nothing to animate, yet listeners still get their stop event, at once instead of after an
    // action.
    if (steps.empty()) {
        doEventScrollStoped(this);
        return;
    }
    runScrollAction(steps);
}

void GXScrollLayer::doEventScrollStoped(eng::Node* node) {
    if (m_onScrollStoped) m_onScrollStoped(node);
}

// ======== pages ===========================================================================

float GXScrollLayer::getPageFromPosition(float position) const {
    // Pages are fractional: with the first page at x 0 and page length 300, position -450 is page
    // 1.5. A position before the first page gives a negative number, which is not clamped here.
    const float page = pageLength();
    if (page <= 0.0f) return 0.0f;
    const float result = isHScrollbox() ? (m_firstPagePosition.x - position) / page
                                        : (position - m_firstPagePosition.y) / page;
    return result >= m_pageCount ? m_pageCount - 1.0f : result;
}

float GXScrollLayer::getCurrentPage() const {
    return m_pageMode ? m_currentPage : getPageFromPosition(currentPosition());
}

int GXScrollLayer::getCurrentPageFirstItem() {
    int first = -1, last = -1;
    float offset = 0.0f;
    // Stays -1 when no item qualifies, for instance in an empty layer.
    getPageItems(getCurrentPage(), first, last, offset);
    return first;
}

// Walks the cells in strip order to find the items of a page. With cells of 100, no spacing, scale
// 1 and page length 300, page 1 starts at 300: item 3 is first, and item 5, ending at 600, is
// last. offset carries the opposite sign for a horizontal strip, which showPage undoes.
void GXScrollLayer::getPageItems(float page, int& first, int& last, float& offset) {
    const float s = axisScale();
    const float window = pageLength();
    // One unit short of the true end, so a float sum falling slightly below it does not draw in an
    // item of the next page.
    const float pageEnd = window * (page + 1.0f) - 1.0f;
    const float start = axisOf(m_firstPagePosition);
    first = -1;
    // Stands when the strip runs out before the page does; without items it is -1.
    last = getItemCount() - 1;
    float begin = window * page;  // where the page starts when no item does
    float c = 0.0f;
    for (int i = 0; i < getItemCount(); ++i) {
        const float cell = cellLength(m_items[size_t(i)].get()) * s;
        const float cellStart = c;
        c += (cellLength(m_items[size_t(i)].get()) + m_itemSpacing) * s;
        const float d = cellStart + cell;
        // An item cut by the page's start belongs to this page only if more than half of its cell
        // lies inside. The page then begins at that cell's edge, so no item is shown cut off at
        // the start.
        if (first < 0 && d - window * page > cell * 0.5f) {
            first = i;
            begin = cellStart;
        }
        if (pageEnd <= c) {
            last = i;
            break;
        }
    }
    offset = isHScrollbox() ? begin - start : begin + start;
}

void GXScrollLayer::showPage(float page, bool lazy, bool animated) {
    const float lastPage = std::max(0.0f, m_pageCount - 1.0f);
    // With m_pageScrollAni a page outside the range stops at the nearest end; without it the pages
    // go round, -1 to the last and one past the last to 0.
    if (page < 0.0f) page = m_pageScrollAni ? 0.0f : lastPage;
    if (page > lastPage) page = m_pageScrollAni ? lastPage : 0.0f;
    m_currentPage = page;
    int first = -1, last = -1;
    float offset = 0.0f;
    getPageItems(page, first, last, offset);
    if (m_lazyLoad) lazyLoadPage(page, lazy);

    const float target = isHScrollbox() ? -offset : offset;
    if (m_pageScrollAni && animated) {
        // The stop event comes at the end of the slide here, but before the page change callback
        // in the other branch.
        runScrollAction({eng::EaseSineOut::create(moveOnAxis(0.3f, target))});
    } else {
        setPosition(withAxis(getPosition(), target));
        doEventScrollStoped(this);
    }
    if (m_currentPage != m_previousPage) {
        if (m_trackBar) m_trackBar->setSelectIndex(int(m_currentPage));
        if (m_onPageChange) m_onPageChange(this, m_currentPage, m_previousPage);
    }
    // Stored after the callback, which needs the old page to report the change.
    m_previousPage = m_currentPage;
    m_firstPageLoaded = true;
}

void GXScrollLayer::showLast(bool lazy, bool animated) {
    if (m_pageMode) {
        showPage(m_pageCount - 1.0f, lazy, animated);
        return;
    }
    setPosition(withAxis(getPosition(), isHScrollbox() ? getMinPosition() : getMaxPosition()));
    // Zero offset and time cannot be a flick and the strip already rests at its end, so with
    // m_pageScrollAni on this only loads the textures there, if lazy, and reports the stop.
    updateScrollPosition(0.0f, 0);
}

void GXScrollLayer::showPageAndHideOther(float page) {
    showPage(page, m_lazyLoad, false);
    int first = -1, last = -1;
    float offset = 0.0f;
    // Asks for m_currentPage and not the argument, because showPage may have clamped or wrapped
    // it.
    getPageItems(m_currentPage, first, last, offset);
    for (int i = 0; i < getItemCount(); ++i) m_items[size_t(i)]->getContentNode()->setVisible(i >= first && i <= last);
}

void GXScrollLayer::loadFirstPageOnce(bool lazy, bool animated) {
    // showPage sets the flag, so an earlier showPage call from anywhere also turns this into a
    // no-op.
    if (!m_firstPageLoaded) showPage(m_currentPage, lazy, animated);
}

// Widens the range by one page on each side, so a neighbour is ready before it is dragged in. With
// three items per page, page 1 of 4 covers items 0 to 8. Items outside are hidden, but their
// textures are not released here.
void GXScrollLayer::lazyLoadPage(float page, bool async) {
    int first = -1, last = -1;
    float offset = 0.0f;
    getPageItems(page, first, last, offset);
    if (page > 0.0f) {
        int previousLast = -1;
        getPageItems(page - 1.0f, first, previousLast, offset);
    }
    if (page < m_pageCount - 1.0f) {
        int nextFirst = -1;
        getPageItems(page + 1.0f, nextFirst, last, offset);
    }
    // -1 means that no item qualified as first; the range then starts at the first item.
    if (first < 0) first = 0;
    for (int i = 0; i < getItemCount(); ++i) {
        GXScrollItem* item = m_items[size_t(i)].get();
        const bool inRange = i >= first && i <= last;
        if (inRange) item->getContentBase()->loadSpriteTexture(async);
        item->getContentNode()->setVisible(inRange);
    }
}
