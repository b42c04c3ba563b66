#pragma once

#include "game/framework/scroll/GXScrollLayer.h"

// A shelf dragged up and down: items laid out top to bottom, pages downwards.
class GXVScrollLayer : public GXScrollLayer {
public:
    static GXVScrollLayer* create();  // autoreleased, or null; then initWithItems or initWithSubNodes

    bool isHScrollbox() const override { return false; }
    // The position (in range) that puts the top of item index's cell at the window's top edge.
    float getItemScrollPosition(int index) override;

protected:
    GXVScrollLayer() = default;
};
