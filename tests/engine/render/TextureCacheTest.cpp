/*
 * Checks the texture cache: which key a picture is stored under, when a cached texture is reused
 * or dropped, and how background loads report back. Pictures come from a fixture directory and
 * from a scratch directory that tests write into, both found through search paths. Background
 * loads are decoded on another thread but answered during a frame, so those tests must run frames
 * before they can see a result. Log lines are counted to show that a failure is reported once and
 * not at each request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using eng::Image;
using eng::RefPtr;
using eng::Texture2D;
using eng::TextureCache;

namespace {

std::string fixture(const std::string& name) { return std::string(ZARVELLE_SOURCE_DIR) + "/tests/fixtures/render/" + name; }

class TextureCacheTest : public testing_support::GLTest {
protected:
    // With the fixture directory as a search path, tests can ask for a picture by its short name
    // and compare the result with the full path from fixture().
    void SetUp() override {
        GLTest::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(fixture(""));
        m_cache = TextureCache::getInstance();
    }
    // Runs frames until `done` holds; the decoder is a real thread, so this waits a little between
    // frames, for at most two seconds.
    template <typename Done>
    bool framesUntil(Done done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            frame();
            // The condition is tested again after the frame, so no time is spent sleeping once the
            // answer has arrived. The limit turns a load that never answers into a failed test and
            // not a hang.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::string writeFile(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the path is returned.
        std::ofstream(m_dir + name, std::ios::binary) << bytes;
        return m_dir + name;
    }
    TextureCache* m_cache = nullptr;
    testing_support::ScratchDir m_scratch;
    // Must stay declared after m_scratch, since members are initialised in the order of
    // declaration and this one reads its path.
    std::string m_dir = m_scratch.path();
};

TEST_F(TextureCacheTest, LoadsEachFileOnceUnderItsFullPath) {
    Texture2D* first = m_cache->addImage("quadrants_rgba.png");
    ASSERT_NE(first, nullptr);
    // The short name and the full path must lead to one entry, because the key is the resolved
    // path and not the name as it was asked for.
    EXPECT_EQ(m_cache->addImage(fixture("quadrants_rgba.png")), first);
    EXPECT_EQ(m_cache->getTextureForKey("quadrants_rgba.png"), first);
    EXPECT_EQ(m_cache->getKeyForTexture(first), fixture("quadrants_rgba.png"));
    EXPECT_EQ(first->getPixelsWide(), 4);
    testing_support::LogCapture log;
    EXPECT_EQ(m_cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // The failed load of the missing file leaves no entry behind.
    EXPECT_EQ(m_cache->getTextureCount(), 1u);
}

// A name asked for again gives the texture it gave before without resolving it again, but only
// while it would resolve to the same file and that texture is still the one cached for it.
TEST_F(TextureCacheTest, ANameAskedForAgainFollowsItsFileAndTheCachedTexture) {
    const std::string wide = testing_support::ScratchDir::read(fixture("quadrants_rgba.png"));  // 4 px
    const std::string narrow = testing_support::ScratchDir::read(fixture("grey.png"));         // 2 px
    std::filesystem::create_directories(m_dir + "front");
    writeFile("pic.png", wide);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->addSearchPath(m_dir);
    // The cases run in sequence on one cache, and each starts from what the last one left. The
    // added search path stays in place for good, so that case has to come last. The width
    // identifies the picture: 4 is the original, 3 the blank image put under its key and 2 the
    // file in the front directory.
    const struct {
        const char* change;
        std::function<void()> apply;
        int width;  // of what the name gives afterwards
    } cases[] = {
        {"nothing", [] {}, 4},
        {"unused textures dropped", [this] { m_cache->removeUnusedTextures(); }, 4},
        {"the texture removed", [this] { m_cache->removeTexture(m_cache->addImage("pic.png")); }, 4},
        {"its key given another picture",
         [this] {
             RefPtr<Image> image(Image::create());
             ASSERT_TRUE(image->initWithSize(3, 1));
             m_cache->addImage(image.get(), m_dir + "pic.png");
         },
         3},
        {"all textures dropped", [this] { m_cache->removeAllTextures(); }, 4},
        {"a search path in front holding the name",
         [&] {
             // The file is written before its directory goes to the front of the search order, so
             // the same name now resolves to another path and the texture given before must not be
             // reused.
             writeFile("front/pic.png", narrow);
             files->addSearchPath(m_dir + "front", true);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_NE(m_cache->addImage("pic.png"), nullptr);
        // Without this the pool would still hold a reference, and the texture would count as used
        // in the case that drops unused ones.
        eng::AutoreleasePool::current().clear();  // the cache alone holds it
        c.apply();
        Texture2D* texture = m_cache->addImage("pic.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(m_cache->getTextureForKey("pic.png"), texture);
        // Asking once more must give the same texture, which shows that the changed result was
        // remembered again.
        EXPECT_EQ(m_cache->addImage("pic.png"), texture);
    }
}

TEST_F(TextureCacheTest, RegisteredTexturesAreFoundByNameAndUnusedOnesCanBeDropped) {
    const uint8_t pixel[] = {1, 2, 3, 255};
    RefPtr<Texture2D> held(Texture2D::createWithData(pixel, 1, 1, true));
    m_cache->addTexture(held.get(), "atlas-page-0");
    m_cache->addTexture(Texture2D::createWithData(pixel, 1, 1, true), "only-in-the-cache");
    m_cache->addImage("grey.png");
    // From here on only the held texture has an owner besides the cache; the other two can be
    // dropped.
    eng::AutoreleasePool::current().clear();
    EXPECT_EQ(m_cache->getTextureForKey("atlas-page-0"), held.get());
    testing_support::LogCapture log;
    EXPECT_EQ(m_cache->getTextureForKey("no-such-name"), nullptr);
    EXPECT_TRUE(log.lines().empty());           // a name that is no file is not a missing file

    m_cache->removeUnusedTextures();
    EXPECT_EQ(m_cache->getTextureCount(), 1u);  // only the one held outside is kept
    EXPECT_EQ(m_cache->getTextureForKey("atlas-page-0"), held.get());
    m_cache->removeTextureForKey("atlas-page-0");
    EXPECT_EQ(m_cache->getTextureCount(), 0u);
    // The one reference left is the RefPtr above, so the cache has given back its own.
    EXPECT_EQ(held->getReferenceCount(), 1u);

    m_cache->addImage("grey.png");
    // The entry is stored under the full path, so removal has to resolve the short name just as
    // loading does.
    m_cache->removeTextureForKey("grey.png");   // by the name it was loaded with
    EXPECT_EQ(m_cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AddingAnImageUnderAKeyReplacesTheKeysTexture) {
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithSize(3, 2));
    Texture2D* first = m_cache->addImage(image.get(), "_capture");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 3);
    // Unlike loading a file, adding an image under a known key makes a new texture each time. The
    // key then points to the new one and the count stays at 1.
    Texture2D* second = m_cache->addImage(image.get(), "_capture");
    EXPECT_NE(second, first);
    EXPECT_EQ(m_cache->getTextureForKey("_capture"), second);
    EXPECT_EQ(m_cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, BackgroundLoadsAnswerOnTheMainThreadInALaterFrame) {
    struct Case {
        const char* file;
        bool succeeds;
    };
    // The two failures differ: one name has no file at all, the other has a file that cannot be
    // decoded. Both must end in the failure callback and a single log line.
    const Case cases[] = {{"quadrants_rgba.png", true}, {"solid.jpg", true}, {"missing.png", false},
                          {"not-an-image.png", false}};
    writeFile("not-an-image.png", "plain text");
    eng::FileUtils::getInstance()->addSearchPath(m_dir);
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Counting both kinds of answer shows that exactly one callback runs, and that it runs
        // once.
        int successes = 0, failures = 0;
        bool onMainThread = true;
        Texture2D* loaded = nullptr;
        testing_support::LogCapture log;
        m_cache->addImageAsync(
            c.file,
            [&](Texture2D* texture) {
                ++successes;
                loaded = texture;
                onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
            },
            [&] {
                ++failures;
                onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
            });
        EXPECT_EQ(successes + failures, 0);     // never inside the call
        // The request counts as pending until its callback has run, for failures as well as
        // successes.
        EXPECT_EQ(m_cache->getPendingAsyncCount(), 1u);
        ASSERT_TRUE(framesUntil([&] { return successes + failures > 0; }));
        EXPECT_EQ(successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(failures, c.succeeds ? 0 : 1);
        EXPECT_TRUE(onMainThread);
        EXPECT_EQ(m_cache->getPendingAsyncCount(), 0u);
        if (c.succeeds) {
            EXPECT_EQ(loaded, m_cache->getTextureForKey(c.file));
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(log.lines().size(), 1u);
        }
    }
}

// A picture that cannot be loaded is tried and reported once, however often it is asked for, in
// the foreground or the background; it is tried again once its file changes or the caches are purged.
TEST_F(TextureCacheTest, AFailedPictureIsTriedAndLoggedOnceUntilItsFileChangesOrTheCachesArePurged) {
    writeFile("broken.png", "plain text");
    eng::FileUtils::getInstance()->addSearchPath(m_dir);
    const std::string picture = testing_support::ScratchDir::read(fixture("grey.png"));
    // The first name has no file and the second has one with unreadable content, so both ways of
    // failing must be remembered.
    for (const char* name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        testing_support::LogCapture log;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m_cache->addImage(name), nullptr);
        int failures = 0;
        m_cache->addImageAsync(name, [](Texture2D*) {}, [&] { ++failures; });
        ASSERT_TRUE(framesUntil([&] { return failures > 0; }));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m_cache->addImage(name), nullptr);
        // Ten foreground requests and one background request lead to a single line. The background
        // one still gets its failure callback.
        EXPECT_EQ(log.lines().size(), 1u);

        // Purging forgets the remembered failure. The first request after it tries and logs again,
        // the second is answered from memory, so the total becomes 2.
        eng::Director::getInstance()->purgeCachedData();
        EXPECT_EQ(m_cache->addImage(name), nullptr);
        EXPECT_EQ(m_cache->addImage(name), nullptr);
        EXPECT_EQ(log.lines().size(), 2u);

        // This creates the missing file in one round and replaces the broken content in the other.
        // Both must be noticed without a purge, and the successful load adds no log line.
        writeFile(name, picture);
        EXPECT_NE(m_cache->addImage(name), nullptr);
        EXPECT_EQ(log.lines().size(), 2u);
    }
}

TEST_F(TextureCacheTest, ABackgroundLoadOfACachedFileAnswersWithTheCachedTexture) {
    Texture2D* cached = m_cache->addImage("grey.png");
    Texture2D* answered = nullptr;
    m_cache->addImageAsync("grey.png", [&](Texture2D* texture) { answered = texture; });
    // Even when the texture is already there, the answer waits for the next frame, so callers can
    // rely on the callback never running inside the call. One frame is enough because nothing has
    // to be decoded.
    EXPECT_EQ(answered, nullptr);
    frame();
    EXPECT_EQ(answered, cached);
}

TEST_F(TextureCacheTest, TheBackgroundDecodeUsesThePremultiplySwitchAsItWasWhenAskedFor) {
    // Starts as true so that only a callback that saw false can make the test pass.
    bool premultiplied = true;
    bool done = false;
    // The switch is shared by all decoding, and it is back on before the worker may have started.
    // The request must therefore carry the value from the moment it was made.
    Image::setPNGPremultipliedAlphaEnabled(false);
    m_cache->addImageAsync("quadrants_rgba.png", [&](Texture2D* texture) {
        premultiplied = texture->hasPremultipliedAlpha();
        done = true;
    });
    Image::setPNGPremultipliedAlphaEnabled(true);   // switched back at once, as callers do
    ASSERT_TRUE(framesUntil([&] { return done; }));
    EXPECT_FALSE(premultiplied);
}

TEST_F(TextureCacheTest, DestroyingTheCacheDropsCallbacksStillInFlight) {
    int calls = 0;
    // Success and failure both raise the counter, so an answer of either kind after the cache is
    // gone would be noticed.
    for (int i = 0; i < 3; ++i) m_cache->addImageAsync("solid.jpg", [&](Texture2D*) { ++calls; }, [&] { ++calls; });
    // From here on m_cache points to a destroyed object and must not be used. The frames that
    // follow give late answers a chance to arrive.
    TextureCache::destroyInstance();
    frames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
