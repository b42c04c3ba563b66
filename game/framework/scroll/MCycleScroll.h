#pragma once

#include "game/framework/scroll/GXScrollLayer.h"

// A sideways shelf that never ends: dragged or flicked past either end it jumps back by the wrap
// distance (half the items plus half a cell), so a shelf holding its sequence twice seems to
// cycle without a seam. There is no overshoot: a flick that would leave the range jumps into it
// and finishes its travel there. Call updateScroll() once after initWithItems.
class MCycleScroll : public GXScrollLayer {
public:
    static constexpr const char* kWrapKey = "MCycleScroll";

    static MCycleScroll* create();  // autoreleased, or null

    bool isHScrollbox() const override { return true; }
    // -max(min, S x the cells and spacings up to and with item index).
    float getItemScrollPosition(int index) override;
    void updateScroll();            // starts the per-frame wrap
    float getWrapDistance() const;  // (n / 2 + 0.5) x the width of item 0's cell; 0 without items

    bool doEventTouchAble(eng::Node* node, GXTouchEvent* event) override;   // only inside the touch rect
    bool doEventWillMoveTo(eng::Node* node, GXTouchEvent* event) override;  // stops outside it
    void doEventMoveEnded(eng::Node* node, GXTouchEvent* event) override;   // flick with a wrap

protected:
    MCycleScroll() = default;

private:
    void wrapStep();
};
