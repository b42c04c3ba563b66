#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "tests/game/framework/touch/TouchTestNode.h"
#include "tests/support/ManualClockFixture.h"

namespace touch_test {

// A running scene on the manual clock with interactive test nodes; fingers go through
// eng::TouchInput, the path the host uses. Events the nodes report land in one log as
// "name event" (for example "box click").
class TouchTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:  // used from the lambdas of case tables too
    // A node of `size` with its bottom-left corner at `position` in `parent` (the scene when null).
    TouchTestNode* addNode(const std::string& name, const eng::Vec2& position,
                           const eng::Size& size = eng::Size(100.0f, 100.0f), eng::Node* parent = nullptr,
                           int z = 0);

    // Callbacks that log; each setter makes the node click able or move able as in the game.
    void logClicks(TouchTestNode* node);       // click, dblclick
    void logSingleClicks(TouchTestNode* node); // click only: no double-click callback
    void logMoves(TouchTestNode* node);        // willmove, moving, moveended
    void logEnds(TouchTestNode* node);         // touchable, ended, cancelled

    void tap(int id, const eng::Vec2& at);
    void press(int id, const eng::Vec2& at) { m_input.handleTouchBegin(id, at); }
    void move(int id, const eng::Vec2& to) { m_input.handleTouchMove(id, to); }
    void lift(int id, const eng::Vec2& at) { m_input.handleTouchEnd(id, at); }

    std::vector<std::string> takeLog();

    eng::TouchInput m_input;
    std::vector<std::string> m_log;
};

}  // namespace touch_test
