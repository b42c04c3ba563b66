#pragma once

#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "tests/support/GameGLFixture.h"

class GXButton;

namespace scene_base_test {

// The game's GL fixture with fingers, hardware keys and time in seconds.
class SceneBaseTest : public testing_support::GameGLTest {
protected:
    void SetUp() override;

    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
    void tap(const eng::Vec2& at);               // press and lift, then one frame
    void key(eng::EventKeyboard::KeyCode code);  // released, as the host sends it
    void backKey() { key(eng::EventKeyboard::KeyCode::Back); }
    // A 60 x 40 button picture in the scratch folder (each name its own colour).
    std::string buttonPicture(const std::string& name);

    eng::TouchInput m_input;
};

}  // namespace scene_base_test
