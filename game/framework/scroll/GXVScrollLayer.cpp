/*
 * Creates the vertical layer and turns an item index into a position within the range of
 * GXScrollLayer.
 */
#include "game/framework/scroll/GXVScrollLayer.h"

#include <new>

GXVScrollLayer* GXVScrollLayer::create() {
    auto* layer = new (std::nothrow) GXVScrollLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

float GXVScrollLayer::getItemScrollPosition(int index) {
    float before = 0.0f;
    for (int i = 0; i < index && i < getItemCount(); ++i) before += getItem(i)->getHeight() + getItemSpacing();
    const float y = getFirstPagePosition().y + before * getScaleY();
    // Items too near the end to reach the window's top get the maximum position.
    return eng::clampf(y, getMinPosition(), getMaxPosition());
}
