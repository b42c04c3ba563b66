/*
 * Builds shelves of test cells for the scroll tests and moves them one frame at a time, so that
 * finger speed and scroll animation both follow the fixture's clock. Items made here go into a
 * layer, a swipe feeds it touch points between frames, and trace or settle then runs the frames in
 * which the layer moves by itself.
 */
#include "tests/game/framework/scroll/ScrollFixture.h"

#include <cmath>

#include "tests/game/framework/touch/TouchTestNode.h"

namespace scroll_test {

float axisPosition(const GXScrollLayer* layer) {
    return layer->isHScrollbox() ? layer->getPositionX() : layer->getPositionY();
}

std::vector<GXScrollItem*> ScrollTest::makeItems(int count, const std::vector<float>& widths) {
    std::vector<GXScrollItem*> items;
    for (int i = 0; i < count; ++i) {
        const float width = widths.empty() ? kCell : widths[size_t(i) % widths.size()];
        touch_test::TouchTestNode* node = touch_test::TouchTestNode::create(eng::Size(width, kCell));
        node->setName("item" + std::to_string(i));
        items.push_back(GXScrollItem::create(node, width, kCell));
    }
    return items;
}

void ScrollTest::watch(GXScrollLayer* layer) {
    layer->setOnScrollStoped([this](eng::Node*) { ++m_stops; });
}

void ScrollTest::swipe(const eng::Vec2& from, const eng::Vec2& to, double seconds, int steps, bool lift) {
    press(0, from);
    // The frame runs before the move, so 4 steps over 0.2 s put the finger at 25, 50, 75 and 100 %
    // of the way, 0.05 s apart. The lift follows the last move without a frame between them.
    for (int i = 1; i <= steps; ++i) {
        frame(seconds / steps);
        move(0, from + (to - from) * (float(i) / float(steps)));
    }
    if (lift) this->lift(0, to);
}

std::vector<float> ScrollTest::trace(const GXScrollLayer* layer, int count) {
    std::vector<float> positions;
    for (int i = 0; i < count; ++i) {
        frame();
        positions.push_back(axisPosition(layer));
    }
    return positions;
}

void ScrollTest::settle(const GXScrollLayer* layer, double seconds) {
    // The time limit keeps a scroll action that does not end from hanging the test. The frame
    // after the loop runs even when no action was found.
    for (double t = 0.0; t < seconds && layer->getActionByTag(GXScrollLayer::kTagScrollAction); t += 1.0 / 60.0) frame();
    frame();
}

}  // namespace scroll_test
