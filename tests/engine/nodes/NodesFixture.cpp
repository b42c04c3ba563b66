/*
 * Gives the node tests a scratch folder that the engine searches for files, and paints test
 * pictures from a function of x and y. The same painted pixels end up either in a picture file or
 * directly in a texture.
 */
#include "tests/engine/nodes/NodesFixture.h"

#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/nodes/BitmapFont.h"
#include "engine/nodes/FontAtlas.h"
#include "engine/render/Image.h"

namespace testing_support {

namespace {

std::vector<uint8_t> paintPixels(int width, int height, const std::function<eng::Color4B(int, int)>& paint) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            eng::Color4B c = paint(x, y);
            // Four bytes per pixel in RGBA order, row after row without padding.
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return pixels;
}

}  // namespace

void NodesTest::SetUp() {
    GLTest::SetUp();
    // A fatal failure here makes GoogleTest skip the test body; TearDown still runs.
    ASSERT_FALSE(m_dir.path().empty());
    eng::FileUtils::getInstance()->addSearchPath(m_dir.path());
}

void NodesTest::TearDown() {
    // The caches are emptied while the base fixture still stands. FileUtils goes last, and the
    // search path added in SetUp goes with it.
    eng::FontAtlas::purgeCache();
    eng::BitmapFont::purgeCache();
    GLTest::TearDown();
    eng::FileUtils::destroyInstance();
}

void NodesTest::writeText(const std::string& name, const std::string& text) const {
    m_dir.write(name, text);
}

void NodesTest::writePicture(const std::string& name, int width, int height,
                             const std::function<eng::Color4B(int, int)>& paint) const {
    std::vector<uint8_t> pixels = paintPixels(width, height, paint);
    eng::RefPtr<eng::Image> image(eng::Image::create());
    // A failed ASSERT leaves only this function, so the calling test carries on, already marked as
    // failed.
    ASSERT_TRUE(image->initWithRawData(pixels.data(), width, height, false));
    ASSERT_TRUE(image->saveToFile(scratch(name)));
}

eng::Texture2D* NodesTest::makeTexture(int width, int height, const std::function<eng::Color4B(int, int)>& paint) const {
    std::vector<uint8_t> pixels = paintPixels(width, height, paint);
    return eng::Texture2D::createWithData(pixels.data(), width, height, false);
}

}  // namespace testing_support
