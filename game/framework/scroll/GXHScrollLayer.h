#pragma once

#include "game/framework/scroll/GXScrollLayer.h"

// A shelf dragged sideways: items laid out left to right, pages to the right.
class GXHScrollLayer : public GXScrollLayer {
public:
    static GXHScrollLayer* create();  // autoreleased, or null; then initWithItems or initWithSubNodes

    bool isHScrollbox() const override { return true; }
    // The position (in range) that puts the start of item index's cell at the window's left edge.
    float getItemScrollPosition(int index) override;

protected:
    GXHScrollLayer() = default;
};
