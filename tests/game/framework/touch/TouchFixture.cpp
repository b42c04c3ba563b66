/*
 * Drives test nodes with simulated fingers and records what they report. Taps go into the touch
 * input, the nodes' callbacks append "name event" strings to one shared log, and a test compares
 * what takeLog returns. The callbacks hold a pointer to the fixture, so the nodes must not report
 * after it is gone.
 */
#include "tests/game/framework/touch/TouchFixture.h"

#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"

namespace touch_test {

void TouchTest::SetUp() {
    testing_support::ManualClockTest::SetUp();
    // This id is static and outlives a test, so a drag left over from an earlier one could
    // otherwise affect this one.
    GXBase::globalMovingTouchId = -1;
}

// Open touches are cancelled first, while the nodes and the clock still exist to receive it; the
// base class is taken down after that.
void TouchTest::TearDown() {
    m_input.cancelAllTouches();
    GXUtils::shutdown();
    testing_support::ManualClockTest::TearDown();
    GXBase::globalMovingTouchId = -1;
}

TouchTestNode* TouchTest::addNode(const std::string& name, const eng::Vec2& position, const eng::Size& size,
                                  eng::Node* parent, int z) {
    TouchTestNode* node = TouchTestNode::create(size);
    node->setName(name);
    node->setPosition(position);
    (parent ? parent : m_scene)->addChild(node, z);
    return node;
}

void TouchTest::logClicks(TouchTestNode* node) {
    logSingleClicks(node);
    node->setOnDoubleClick([this](eng::Node* n, GXTouchEvent*) { m_log.push_back(n->getName() + " dblclick"); });
}

void TouchTest::logSingleClicks(TouchTestNode* node) {
    node->setOnClick([this](eng::Node* n, GXTouchEvent*) { m_log.push_back(n->getName() + " click"); });
}

void TouchTest::logMoves(TouchTestNode* node) {
    // Returning true lets the move go ahead; the touchable callback below accepts its touch in the
    // same way.
    node->setOnWillMoveTo([this](eng::Node* n, GXTouchEvent*) {
        m_log.push_back(n->getName() + " willmove");
        return true;
    });
    node->setOnMoving([this](eng::Node* n, GXTouchEvent*) { m_log.push_back(n->getName() + " moving"); });
    node->setOnMoveEnded([this](eng::Node* n, GXTouchEvent*) { m_log.push_back(n->getName() + " moveended"); });
}

void TouchTest::logEnds(TouchTestNode* node) {
    node->setOnTouchAble([this](eng::Node* n, GXTouchEvent*) {
        m_log.push_back(n->getName() + " touchable");
        return true;
    });
    node->setOnTouchEnded([this](eng::Node* n, GXTouchEvent*) { m_log.push_back(n->getName() + " ended"); });
    node->setOnTouchCancelled([this](eng::Node* n, GXTouchEvent*) { m_log.push_back(n->getName() + " cancelled"); });
}

void TouchTest::tap(int id, const eng::Vec2& at) {
    press(id, at);
    lift(id, at);
}

// Swapping hands over the events and empties the log, so the next call returns just what came
// later.
std::vector<std::string> TouchTest::takeLog() {
    std::vector<std::string> log;
    log.swap(m_log);
    return log;
}

}  // namespace touch_test
