/*
 * Surrounds a GL test with the game's files, preferences and host channel, all redirected to a
 * scratch directory. SetUp points the global singletons at that directory and at the fixture's own
 * channel, and TearDown must undo this before the members they refer to are destroyed. Touches
 * enter through m_input, while keys go straight to the director's dispatcher. The picture helpers
 * write real PNG files that a test can hand to the game by path.
 */
#include "tests/support/GameGLFixture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "game/app/Loading.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace testing_support {

void GameGLTest::SetUp() {
    ASSERT_FALSE(m_dir.path().empty());
    std::filesystem::create_directories(temporaryFolder());
    std::filesystem::create_directories(albumFolder());
    // The path is changed and the old instance dropped before GLTest::SetUp, so preferences loaded
    // for an earlier test don't carry over into this one.
    eng::UserDefault::setFilePath(m_dir.file("UserDefault.xml"));
    eng::UserDefault::destroyInstance();
    GLTest::SetUp();
    // GLTest::TearDown destroys the FileUtils instance, so both paths have to be set again for
    // each test.
    eng::FileUtils::getInstance()->setWritablePath(m_dir.file("writable/"));
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    m_channel.setAnswer(GXActionCode::kTemporaryFolder, temporaryFolder());
    m_channel.setAnswer(GXActionCode::kAlbumFolder, albumFolder());
    HostChannel::setCurrent(&m_channel);
}

void GameGLTest::TearDown() {
    settlePreloads();  // no worker may still be filling the caches that go below
    // The channel is a member of this fixture, so the global pointer would dangle once the test
    // object is gone.
    HostChannel::setCurrent(nullptr);
    MUtils::reset();
    QNToolbar::resetKeyTimes();
    QNToolbar::setBackKeyEnabled(true);
    GXUtils::shutdown();
    GXSkeletonDataCache::destroyInstance();
    GLTest::TearDown();
    Loading::s_isLoading = false;
    ConfigLanguageSetting::release();
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setFilePath("");
}

void GameGLTest::settlePreloads() {
    // The limit is in real time and keeps a stuck worker from hanging the test program; when it
    // passes, the method returns even with work pending.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((GXLayerJsonPreload::getInstance()->getTaskCount() > 0 ||
            eng::TextureCache::getInstance()->getPendingAsyncCount() > 0) &&
           std::chrono::steady_clock::now() < deadline) {
        // A frame of zero length keeps the director running without moving game time, and the
        // yield gives the workers a chance at the processor.
        frame(0.0);
        std::this_thread::yield();
    }
}

void GameGLTest::useGameResolution() {
    // With equal sizes the scale is 1, so NoBorder crops nothing.
    m_director->setFrameSize(eng::Size(1363, 768));
    m_director->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
}

void GameGLTest::tap(const eng::Vec2& at) {
    // Both calls use touch id 1 so that the lift belongs to the press; no frame runs between them.
    m_input.handleTouchBegin(1, at);
    m_input.handleTouchEnd(1, at);
    frame();
}

void GameGLTest::key(eng::EventKeyboard::KeyCode code) {
    // Unlike tap, this runs no frame afterwards; a test that waits for a frame's effect has to
    // call frame() itself.
    eng::EventKeyboard released(code, false);
    m_director->getEventDispatcher()->dispatchEvent(&released);
}

std::string GameGLTest::buttonPicture(const std::string& name) const {
    // The low three bytes become red, green and blue: a hash ending in 0x112233 gives (0x33, 0x22,
    // 0x11). std::hash is only sure to repeat within one run of the program, so don't expect fixed
    // colours.
    const auto hash = std::hash<std::string>()(name);
    return writePicture("buttons/" + name + ".png", 60, 40,
                        eng::Color4B(uint8_t(hash), uint8_t(hash >> 8), uint8_t(hash >> 16), 255));
}

std::string GameGLTest::writePicture(const std::string& name, int width, int height, const eng::Color4B& color) const {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    eng::RefPtr<eng::Image> image(eng::Image::create());
    const std::string path = m_dir.file(name);
    // Names may contain folders, as "buttons/..." does, so the parents are made before saving.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // An empty path tells the caller that the picture could not be made or saved.
    if (!image->initWithRawData(pixels.data(), width, height, false) || !image->saveToFile(path)) return std::string();
    return path;
}

}  // namespace testing_support
