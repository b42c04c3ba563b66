#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "tests/support/ManualClockFixture.h"

namespace actions_test {

constexpr float kFrame = 1.0f / 60.0f;

// A running scene on the manual clock, plus nodes placed in it.
class ActionTest : public testing_support::ManualClockTest {
protected:
    eng::Node* addNode(const eng::Vec2& position = eng::Vec2::ZERO) {
        eng::Node* node = eng::Node::create();
        node->setPosition(position);
        m_scene->addChild(node);
        return node;
    }
};

// Frame numbers at which something happened, as counted by the test.
struct FrameLog {
    int current = 0;
    std::vector<int> frames;
    void mark() { frames.push_back(current); }
};

}  // namespace actions_test
