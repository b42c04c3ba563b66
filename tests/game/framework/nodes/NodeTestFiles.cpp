/*
 * Writes a fixed set of small pictures to a scratch folder and lets tests load them by bare name.
 * The first SetUp in a process writes the files, and later ones find them in place and only add
 * the search path. Tests that load in the background then run frames until the texture cache
 * reports nothing pending.
 */
#include "tests/game/framework/nodes/NodeTestFiles.h"

#include <filesystem>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/support/ScratchDir.h"

namespace {

// One folder per process: ctest runs the tests of this program in parallel processes, and one
// must not read a picture while another rewrites it.
const std::string& fixtureFolder() {
    // Being static, the folder lasts until the process ends, so pictures written once serve all
    // its tests.
    static testing_support::ScratchDir folder;
    return folder.path();
}

// One colour, or `left` on the left half and `right` on the right half.
void writePicture(const std::string& name, int width, int height, const eng::Color4B& left,
                  const eng::Color4B& right) {
    std::string path = fixtureFolder() + name;
    // Names such as btn/play.png need their subfolder before the save.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<eng::Color4B> pixels(static_cast<size_t>(width * height));
    // i % width is the column: at width 4, columns 0 and 1 take left, 2 and 3 take right.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<int>(i % width) < width / 2 ? left : right;
    eng::RefPtr<eng::Image> image(eng::Image::create());
    // The colours are passed as raw bytes, so Color4B must be exactly its four channels without
    // padding.
    image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), width, height, false);
    image->saveToFile(path);
}

void writePicture(const std::string& name, int width, int height, const eng::Color4B& color) {
    writePicture(name, width, height, color, color);
}

void writeFixturesOnce() {
    static bool written = false;
    if (written) return;
    written = true;
    writePicture("base/none.png", 2, 2, {0, 0, 0, 0});
    // Sizes differ along with colours, so a width alone tells a.png (8) from a_s.png (10) or
    // a_d.png (16).
    writePicture("a.png", 8, 8, {255, 0, 0, 255});
    writePicture("a_s.png", 10, 10, {0, 255, 0, 255});
    writePicture("a_s1.png", 12, 12, {0, 0, 255, 255});
    writePicture("a_s2.png", 14, 14, {255, 255, 0, 255});
    writePicture("a_d.png", 16, 16, {128, 128, 128, 255});
    writePicture("b.png", 18, 18, {255, 255, 255, 255});
    writePicture("half.png", 4, 4, {255, 0, 0, 128});
    writePicture("btn/play.png", 20, 10, {255, 0, 255, 255});
    writePicture("btn/play_s.png", 22, 10, {0, 255, 255, 255});
    writePicture("stripes.png", 4, 4, {255, 0, 0, 255}, {0, 0, 255, 255});
}

}  // namespace

void NodeFilesTest::SetUp() {
    testing_support::GLTest::SetUp();
    writeFixturesOnce();
    eng::FileUtils::getInstance()->addSearchPath(fixtureFolder(), true);
}

eng::Texture2D* NodeFilesTest::cached(const std::string& file) {
    return eng::TextureCache::getInstance()->getTextureForKey(file);
}

// The yield gives loading threads a chance to run between frames. The count is read again at the
// end, so a load that finishes in the last round still gives true.
bool NodeFilesTest::finishAsyncLoads() {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (int i = 0; i < 20000 && cache->getPendingAsyncCount() > 0; ++i) {
        frame();
        std::this_thread::yield();
    }
    return cache->getPendingAsyncCount() == 0;
}
