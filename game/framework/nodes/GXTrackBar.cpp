/*
 * Lays out a row of equal pictures and marks one of them with a single overlay that moves from
 * item to item. Items are found again by tag, which is their index, so selecting means showing the
 * previous item, moving the overlay and hiding the item beneath it. The row exists only once there
 * is both a normal file and a positive count; setSpriteFile and setCount each rebuild it from
 * scratch.
 */
#include "game/framework/nodes/GXTrackBar.h"

#include <new>

#include "game/framework/nodes/GXSprite.h"

namespace {

// Outside the item tags, which run from 0 to count - 1, so a lookup by index cannot return the
// overlay.
constexpr int kOverlayTag = -1;

}  // namespace

GXTrackBar* GXTrackBar::create() {
    auto* bar = new (std::nothrow) GXTrackBar();
    if (bar && bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool GXTrackBar::init() {
    if (!GXLayer::init()) return false;
    // Makes the centre anchor count when the bar is positioned.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

void GXTrackBar::setSpriteFile(const char* normalFile, const char* selectedFile, float scale, float spacing) {
    m_normalFile = normalFile;
    m_selectedFile = selectedFile;
    m_itemScale = scale;
    m_spacing = spacing;
    recreateSprites();
}

void GXTrackBar::recreateSprites() {
    removeAllChildrenWithCleanup(true);
    // The overlay was one of the children just removed, so the pointer must be cleared before the
    // early returns below.
    m_selectedOverlay = nullptr;
    if (m_count <= 0 || !m_normalFile) return;
    m_selectedOverlay = GXSprite::create(m_selectedFile ? m_selectedFile : "", true);
    if (!m_selectedOverlay) m_selectedOverlay = GXSprite::create();  // a missing picture still keeps the row
    if (!m_selectedOverlay) return;
    m_selectedOverlay->setScale(m_itemScale);
    m_selectedOverlay->setAnchorPoint(eng::Vec2::ZERO);
    m_selectedOverlay->setVisible(false);
    addChild(m_selectedOverlay, 1, kOverlayTag);
    // The bounding box includes the scale set above. The overlay's width serves as the cell width
    // for every item: with w 20, spacing 5 and 3 items the row is 70 wide and the items start at
    // 0, 25 and 50.
    const float w = m_selectedOverlay->getBoundingBox().size.width;
    const float h = m_selectedOverlay->getBoundingBox().size.height;
    setContentSize(eng::Size(w * float(m_count) + float(m_count - 1) * m_spacing, h));
    float x = 0.0f;
    for (int i = 0; i < m_count; ++i) {
        GXSprite* item = GXSprite::create(m_normalFile, true);
        if (item) {
            item->setScale(m_itemScale);
            item->setAnchorPoint(eng::Vec2::ZERO);
            item->setPosition(x, 0.0f);
            addChild(item, 0, i);
        }
        // Advances even when an item's picture is missing, so the later items keep the places that
        // belong to their indexes.
        x += w + m_spacing;
    }
}

void GXTrackBar::setCount(int count) {
    if (count <= 0) return;
    m_count = count;
    m_selectedIndex = -1;  // the old items are gone
    recreateSprites();
    setSelectIndex(1);
}

void GXTrackBar::setSelectIndex(int index) {
    if (index < 0 || index >= m_count) return;
    // The old item is shown before the new one is hidden; in the other order, selecting the same
    // index twice would leave the item visible under the overlay.
    if (m_selectedIndex >= 0) {
        if (eng::Node* previous = getChildByTag(m_selectedIndex)) previous->setVisible(true);
    }
    eng::Node* item = getChildByTag(index);
    if (m_selectedOverlay && item) {
        m_selectedOverlay->setPosition(item->getPosition());
        m_selectedOverlay->setVisible(true);
    }
    m_selectedIndex = index;
    if (item) item->setVisible(false);
}

// Both arguments are ignored. The count is copied directly because setCount would reset the
// selection, and an unselected bar passes -1, which setSelectIndex ignores.
GXBase* GXTrackBar::clone(bool, bool) {
    GXTrackBar* copy = create();
    if (!copy) return nullptr;
    copyProperties(this, copy, true);
    copy->m_normalFile = m_normalFile;
    copy->m_selectedFile = m_selectedFile;
    copy->m_itemScale = m_itemScale;
    copy->m_spacing = m_spacing;
    copy->m_count = m_count;
    copy->recreateSprites();
    copy->setSelectIndex(m_selectedIndex);
    return copy;
}
