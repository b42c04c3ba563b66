// GXScrollLayer: inserting, removing, selecting and clicking items.

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/framework/touch/GXTouchEvent.h"

// Changes the item list while the strip is on show and handles selection and clicks. A node's tag
// is its index in m_items: clicks and removal by node rely on it, so inserting and removing
// renumber the following nodes at once. The list also changes at once, while the nodes slide over
// `duration`; a timer then refreshes the content length and runs the callback. An index out of
// range gives null here, which the other methods use as their bounds check.
GXScrollItem* GXScrollLayer::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return m_items[size_t(index)].get();
}

// The values are only stored here; prepareItemBase hands them to the items during initWithItems.
void GXScrollLayer::setSpriteItemSelectedSuffix(const std::string& suffix, const std::string& extra) {
    m_hasSelectedSuffix = true;
    m_itemSelectedSuffix = suffix;
    m_itemSelectedExtra = extra;
}

// ======== selection and clicks ============================================================

void GXScrollLayer::setSelectedItem(int index) {
    // The old item is deselected before the new one is selected, so choosing the same index again
    // leaves it selected. An index out of range, such as -1, just clears the selection.
    m_preSelectedItem = m_selectedItem;
    if (GXScrollItem* previous = getItem(m_selectedItem)) previous->getContentBase()->setIsSelected(false);
    m_selectedItem = index;
    if (GXScrollItem* item = getItem(index)) item->getContentBase()->setIsSelected(true);
}

void GXScrollLayer::onItemClick(eng::Node* node, GXTouchEvent* event) {
    // An item scrolled under the clip edge is still hit by its own rectangle: not a click.
    if (!node || !event || !event->touch || !m_touchRect.containsPoint(touchInParent(event->touch))) return;
    // Selection comes first, so the callback already sees the new selected and previous indexes.
    if (m_selectOnClick) setSelectedItem(node->getTag());
    if (m_onItemClick) m_onItemClick(node, event);
}

// ======== insert and remove ===============================================================

float GXScrollLayer::cellCursorStart() const {
    // Items from initWithItems were laid out from the scroll rect's edge, those from sub nodes
    // from the layer's own edge: 0, or its height for a vertical strip.
    if (isHScrollbox()) return m_builtFromSubNodes ? 0.0f : m_scrollRect.origin.x;
    return m_builtFromSubNodes ? getContentSize().height : m_scrollRect.getMaxY();
}

// Expects the item to be in m_items at `index` already, as the test for the last place uses the
// new count. The first item sits flush with the start of its cell, the last flush with its end,
// and others are centred. With a cell from 200 to 300, a node 60 wide and anchor 0.5, that gives
// 230, 270 and 250.
eng::Vec2 GXScrollLayer::insertPoint(int index, GXScrollItem* item) const {
    float before = 0.0f;
    for (int i = 0; i < index; ++i) before += cellLength(m_items[size_t(i)].get()) + m_itemSpacing;
    const eng::Node* node = item->getContentNode();
    const bool horizontal = isHScrollbox();
    const float cell = cellLength(item);
    const float size = horizontal ? node->getContentSize().width * node->getScaleX()
                                  : node->getContentSize().height * node->getScaleY();
    const float anchor = horizontal ? node->getAnchorPoint().x : node->getAnchorPoint().y;
    const bool first = index == 0;
    const bool last = index == getItemCount() - 1;
    float along;
    if (horizontal) {
        const float cellStart = cellCursorStart() + before;
        if (first) {
            along = cellStart + size * anchor;
        } else if (last) {
            along = cellStart + cell - size * (1.0f - anchor);
        } else {
            along = cellStart + cell * 0.5f + size * (anchor - 0.5f);
        }
    } else {
        const float cellTop = cellCursorStart() - before;
        if (first) {
            along = cellTop - size * (1.0f - anchor);
        } else if (last) {
            along = cellTop - cell + size * anchor;
        } else {
            along = cellTop - cell * 0.5f + size * (anchor - 0.5f);
        }
    }
    return withAxis(node->getPosition(), along);
}

// Moves the items from `from` on by `by` along the axis and renumbers their tags.
void GXScrollLayer::slideItems(int from, float by, float duration, float delay, int tagShift) {
    // Vertical strips run downwards, so moving on along the strip means a smaller y.
    const eng::Vec2 step = withAxis(eng::Vec2::ZERO, isHScrollbox() ? by : -by);
    for (int i = from; i < getItemCount(); ++i) {
        GXScrollItem* item = m_items[size_t(i)].get();
        eng::Node* node = item->getContentNode();
        GXBase* base = item->getContentBase();
        // Tags change before the movement starts, so a click during the slide already finds the
        // right item.
        node->setTag(node->getTag() + tagShift);
        std::vector<eng::FiniteTimeAction*> steps;
        if (delay > 0.0f) steps.push_back(eng::DelayTime::create(delay));
        steps.push_back(eng::MoveBy::create(duration, step));
        // The base's saved position is renewed once the node has arrived, not while it is still
        // moving.
        steps.push_back(eng::CallFunc::create([base] { base->saveCurrentPosition(); }));
        node->runAction(eng::Sequence::create(steps));
    }
}

eng::Vec2 GXScrollLayer::insertItem(int index, GXScrollItem* item, float duration, ItemsCallback callback,
                                    float delay) {
    if (!item) return eng::Vec2::ZERO;
    // Any index is brought into range: with 4 items, -3 becomes 0 and 9 becomes 4, which appends.
    index = std::max(0, std::min(index, getItemCount()));
    m_items.insert(m_items.begin() + index, eng::RefPtr<GXScrollItem>(item));
    const eng::Vec2 point = insertPoint(index, item);
    item->getContentNode()->setTag(index);
    // The new item is already in the list, so sliding starts after it. A cell of 80 with spacing
    // 10 opens a gap of 90.
    slideItems(index + 1, cellLength(item) + m_itemSpacing, duration, delay, 1);

    eng::RefPtr<GXScrollItem> keep(item);  // its node stays alive until placed
    auto place = [this, keep, point, callback](float) {
        eng::Node* node = keep->getContentNode();
        if (node->getParent() != this) {
            // The extra reference holds the node while it changes parents; no cleanup is asked for
            // in the move.
            eng::RefPtr<eng::Node> hold(node);
            if (node->getParent()) node->removeFromParentAndCleanup(false);
            addChild(node);
        }
        node->setPosition(point);
        keep->getContentBase()->saveCurrentPosition();
        refreshScrollContent();
        if (callback) callback(this);
    };
    // The wait equals the slide's delay plus its duration, so the node is placed when the gap is
    // open. Until then the content length leaves out the new cell, though the item count includes
    // it.
    scheduleOnce(place, delay + duration, nextScheduleKey("scrollInsertItemKey"));
    return point;
}

eng::Vec2 GXScrollLayer::addItem(GXScrollItem* item, float duration, ItemsCallback callback, float delay) {
    return insertItem(getItemCount(), item, duration, std::move(callback), delay);
}

void GXScrollLayer::removeItem(int index, float duration, bool removeNode, ItemsCallback callback) {
    GXScrollItem* item = getItem(index);
    if (!item) return;
    // The slide, the cell length and the node's removal all need the item, so they come before the
    // erase, which may drop its last reference. The slide starts after the removed item because
    // the list still contains it.
    slideItems(index + 1, -(cellLength(item) + m_itemSpacing), duration, 0.0f, -1);
    if (removeNode) item->getContentNode()->removeFromParentAndCleanup(true);
    m_items.erase(m_items.begin() + index);
    auto refresh = [this, callback](float) {
        refreshScrollContent();
        if (callback) callback(this);
    };
    // Refreshing after the slide lets the strip settle against the shorter content once the gap
    // has closed.
    scheduleOnce(refresh, duration, nextScheduleKey("scrollRemoveItemKey"));
}

void GXScrollLayer::removeItem(GXScrollItem* item, float duration, bool removeNode, ItemsCallback callback) {
    // Items are matched by pointer; one that is not in the list changes nothing, and its callback
    // is not run.
    auto found = std::find_if(m_items.begin(), m_items.end(), [item](const auto& it) { return it.get() == item; });
    if (found == m_items.end()) return;
    removeItem(int(found - m_items.begin()), duration, removeNode, std::move(callback));
}

void GXScrollLayer::removeItem(eng::Node* node, float duration, bool removeNode, ItemsCallback callback) {
    // The tag is taken as the index without comparing nodes, so pass only the node of an item in
    // this layer.
    if (node) removeItem(node->getTag(), duration, removeNode, std::move(callback));
}
