#pragma once

#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/RecordingChannel.h"
#include "tests/support/ScratchDir.h"

namespace testing_support {

// A GL test with the game's assets and host seam: the recording channel installed, answering the
// temporary folder ("tmp/") and the album folder ("album/") with folders under a fresh scratch
// directory, and the writable folder and the preferences there too. The game's class-wide state (GXUtils, MUtils,
// the toolbar's key times, loading, language) is dropped afterwards.
class GameGLTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The design resolution of the game on a frame of the same size, for tests of its screens.
    void useGameResolution();
    // Lets the layout preloads under way finish without moving the clock: their files are read
    // and decoded by worker threads in real time, which a busy machine may slow down.
    void settlePreloads();
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
    void tap(const eng::Vec2& at);               // press and lift, then one frame
    void key(eng::EventKeyboard::KeyCode code);  // released, as the host sends it
    void backKey() { key(eng::EventKeyboard::KeyCode::Back); }
    // A 60 x 40 picture under the scratch directory, its colour taken from the name; its full path.
    std::string buttonPicture(const std::string& name) const;

    std::string temporaryFolder() const { return m_dir.file("tmp/"); }
    std::string albumFolder() const { return m_dir.file("album/"); }
    // A width x height PNG of one colour (straight alpha) under the scratch directory; its full path.
    std::string writePicture(const std::string& name, int width, int height, const eng::Color4B& color) const;

    eng::TouchInput m_input;
    RecordingChannel m_channel;
    ScratchDir m_dir;
};

}  // namespace testing_support
