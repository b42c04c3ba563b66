#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/ScratchDir.h"

namespace testing_support {

// GLTest plus a scratch folder for the files a test writes (pictures, fonts, particle lists) and
// the text caches emptied after each test.
class NodesTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Full path of `name` in the scratch folder.
    std::string scratch(const std::string& name) const { return m_dir.file(name); }
    void writeText(const std::string& name, const std::string& text) const;
    // A width x height PNG written to the scratch folder: `paint(x, y)` gives each pixel
    // (straight alpha), rows from the top.
    void writePicture(const std::string& name, int width, int height,
                      const std::function<eng::Color4B(int x, int y)>& paint) const;
    // The same picture as a texture, without a file.
    eng::Texture2D* makeTexture(int width, int height, const std::function<eng::Color4B(int x, int y)>& paint) const;

    ScratchDir m_dir;
};

}  // namespace testing_support
