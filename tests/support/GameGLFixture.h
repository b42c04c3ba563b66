#pragma once

#include <string>

#include "tests/support/GLTestFixture.h"
#include "tests/support/RecordingChannel.h"
#include "tests/support/ScratchDir.h"

namespace testing_support {

// A GL test with the game's assets and host seam: the recording channel installed, answering the
// temporary folder ("tmp/") and the album folder ("album/") with folders under a fresh scratch
// directory, and the writable folder and the preferences there too. The game's class-wide state (GXUtils, MUtils,
// the toolbar's key times) is dropped afterwards.
class GameGLTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string temporaryFolder() const { return m_dir.file("tmp/"); }
    std::string albumFolder() const { return m_dir.file("album/"); }
    // A width x height PNG of one colour (straight alpha) under the scratch directory; its full path.
    std::string writePicture(const std::string& name, int width, int height, const eng::Color4B& color) const;

    RecordingChannel m_channel;
    ScratchDir m_dir;
};

}  // namespace testing_support
