/*
 * Gives scene tests a fixed 1363 x 768 screen and turns simple calls into the engine's touch and
 * key events.
 */
#include "tests/game/scenes/base/SceneBaseFixture.h"

#include <functional>

#include "engine/scene/Director.h"
#include "engine/events/EventDispatcher.h"

namespace scene_base_test {

void SceneBaseTest::SetUp() {
    GameGLTest::SetUp();
    m_director->setFrameSize(eng::Size(1363, 768));
    m_director->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
}

void SceneBaseTest::tap(const eng::Vec2& at) {
    // Both events carry touch id 1, so the lift ends this press.
    m_input.handleTouchBegin(1, at);
    m_input.handleTouchEnd(1, at);
    frame();
}

void SceneBaseTest::key(eng::EventKeyboard::KeyCode code) {
    eng::EventKeyboard released(code, false);
    m_director->getEventDispatcher()->dispatchEvent(&released);
}

std::string SceneBaseTest::buttonPicture(const std::string& name) {
    // The three lowest bytes become red, green and blue: 0x123456 gives 0x56, 0x34, 0x12.
    const auto hash = std::hash<std::string>()(name);
    return writePicture("buttons/" + name + ".png", 60, 40,
                        eng::Color4B(uint8_t(hash), uint8_t(hash >> 8), uint8_t(hash >> 16), 255));
}

}  // namespace scene_base_test
