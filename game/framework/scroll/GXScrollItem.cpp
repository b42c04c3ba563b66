/*
 * Pairs a node with the cell size it takes up in a scroll layer. The item retains the node for its
 * whole life, while items themselves are handed out autoreleased, so whoever keeps one must retain
 * it.
 */
#include "game/framework/scroll/GXScrollItem.h"

#include <new>

#include "engine/scene/Node.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXLog.h"

// Uses base unchecked; create() turns null away first.
GXScrollItem::GXScrollItem(GXBase* base, float width, float height) : m_base(base), m_width(width), m_height(height) {
    m_base->nodeInstance()->retain();
}

GXScrollItem::~GXScrollItem() { m_base->nodeInstance()->release(); }

GXScrollItem* GXScrollItem::create(GXBase* base, float width, float height) {
    if (!base) {
        gxLog("GXScrollItem::create", "no node");
        return nullptr;
    }
    auto* item = new (std::nothrow) GXScrollItem(base, width, height);
    if (item) item->autorelease();
    return item;
}

// A file that fails to load is skipped, but tags keep the file's index: if the second of three is
// missing, the two items carry tags 0 and 2.
std::vector<GXScrollItem*> GXScrollItem::create(const std::vector<std::string>& files, float x, float y, float scale) {
    std::vector<GXScrollItem*> items;
    for (size_t i = 0; i < files.size(); ++i) {
        GXSprite* sprite = GXSprite::create(files[i], true);
        if (!sprite) continue;
        sprite->setTag(int(i));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        const eng::Size& size = sprite->getContentSize();
        if (GXScrollItem* item = create(sprite, size.width * scale, size.height * scale)) items.push_back(item);
    }
    return items;
}

// Borrowed pointer, kept alive by the item's own retain.
eng::Node* GXScrollItem::getContentNode() const { return m_base->nodeInstance(); }
