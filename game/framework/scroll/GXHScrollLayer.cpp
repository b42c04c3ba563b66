/*
 * Creates the sideways shelf and computes the layer position that brings a given item to the
 * front.
 */
#include "game/framework/scroll/GXHScrollLayer.h"

#include <new>

GXHScrollLayer* GXHScrollLayer::create() {
    auto* layer = new (std::nothrow) GXHScrollLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// With items 100 wide, spacing 10 and scale 1, index 2 lies 220 left of the first page position,
// before clamping. An index past the end adds up all items.
float GXHScrollLayer::getItemScrollPosition(int index) {
    float before = 0.0f;
    for (int i = 0; i < index && i < getItemCount(); ++i) before += getItem(i)->getWidth() + getItemSpacing();
    const float x = getFirstPagePosition().x - before * getScaleX();
    return eng::clampf(x, getMinPosition(), getMaxPosition());
}
