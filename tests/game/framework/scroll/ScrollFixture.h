#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/framework/scroll/GXScrollItem.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "tests/game/framework/touch/TouchFixture.h"

namespace scroll_test {

constexpr float kCell = 100.0f;

// A running scene on the manual clock for shelves of plain interactive cells (kCell square test
// nodes with their corner at the anchor). Finger 0 is driven through eng::TouchInput. Every
// scroll-stopped event a shelf made by makeShelf raises adds one to m_stops.
class ScrollTest : public touch_test::TouchTest {
protected:
    // `count` items; cell widths from `widths` when given (cycled), else kCell.
    std::vector<GXScrollItem*> makeItems(int count, const std::vector<float>& widths = {});
    // Initialises `layer` with `count` items in `rect`, adds it to the scene (which shows the
    // first page) and clears m_stops.
    template <typename Layer>
    Layer* makeShelf(Layer* layer, int count, const eng::Rect& rect, bool clickable = false,
                     const std::vector<float>& widths = {}) {
        layer->initWithItems(makeItems(count, widths), rect, nullptr, false, 255, eng::Color3B::WHITE, clickable,
                             false, true, 0.0f, 0.0f);
        watch(layer);
        m_scene->addChild(layer);
        m_stops = 0;
        return layer;
    }
    void watch(GXScrollLayer* layer);

    // Finger 0 goes down at `from`, reaches `to` in `steps` equal moves spread over `seconds`
    // (one frame per move) and lifts there unless `lift` is false.
    void swipe(const eng::Vec2& from, const eng::Vec2& to, double seconds, int steps, bool lift = true);
    // The layer's position on its axis after each of `count` frames.
    std::vector<float> trace(const GXScrollLayer* layer, int count);
    // Frames until the shelf's own animation has ended (at most `seconds`).
    void settle(const GXScrollLayer* layer, double seconds = 2.0);

    int m_stops = 0;
};

float axisPosition(const GXScrollLayer* layer);

}  // namespace scroll_test
