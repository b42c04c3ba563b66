/*
 * Plays numbered picture files through GXSpriteAni and checks which one is on show as time is
 * stepped by hand. The fixture writes the pictures once, then puts a fresh sprite into the scene
 * for each test. A test builds an animation with initAni, starts it with playAni and advances it
 * with frame or frames; initAni has to come first, because playAni runs the animation it left on
 * the sprite. Pictures are told apart by comparing the sprite's texture with the cached ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "game/framework/nodes/GXSpriteAni.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr int kFrames = 4;

// The numbered pictures "walk/w001.png" .. "walk/w004.png", 2, 4, 6 and 8 pixels wide, in a
// folder of their own beside the shared node pictures.
class GXSpriteAniTest : public NodeFilesTest {
protected:
    void SetUp() override {
        NodeFilesTest::SetUp();
        writeFramesOnce();
        eng::FileUtils::getInstance()->addSearchPath(folder(), true);
        m_sprite = GXSpriteAni::create("a.png");
        ASSERT_NE(m_sprite, nullptr);
        m_scene->addChild(m_sprite);
    }

    static std::string frameFile(int number) { return "walk/w00" + std::to_string(number) + ".png"; }

    // Which numbered picture the sprite shows: 1 to kFrames, 0 for its own, -1 for anything else.
    int shown() const {
        // Compares texture pointers, so a picture is recognised only while the cache still holds
        // the texture the sprite uses.
        if (m_sprite->getTexture() == cached("a.png")) return 0;
        for (int i = 1; i <= kFrames; ++i)
            if (m_sprite->getTexture() == cached(frameFile(i))) return i;
        return -1;
    }

    // Samples after each tick, never at time 0. With frames of 0.1 s, play(4, 0.1) looks at 0.1,
    // 0.2, 0.3 and 0.4 s, which is why a forward run begins with picture 2 in the expected lists.
    std::vector<int> play(int count, double dt) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            frame(dt);
            seen.push_back(shown());
        }
        return seen;
    }

    // Builds four frames of 0.1 s, so one pass takes 0.4 s, counting from number 1 with three
    // digits. A failed assertion in here returns from this helper only; the calling test goes on.
    void initWalk(unsigned loops = 1, bool restoreFrame = false) {
        m_sprite->initAni("walk/w", kFrames, 0.1f, loops, restoreFrame, 1, 3);
        ASSERT_NE(m_sprite->getAnimation(), nullptr);
    }

    GXSpriteAni* m_sprite = nullptr;  // held by the scene

private:
    // The function-local static is made on first use and shared by all tests of the process, so
    // the files outlive each fixture. Names are appended directly, which needs a path ending in a
    // separator.
    static const std::string& folder() {
        static testing_support::ScratchDir dir;
        return dir.path();
    }
    static void writeFramesOnce() {
        static bool written = false;
        if (written) return;
        written = true;
        std::filesystem::create_directories(folder() + "walk");
        for (int i = 1; i <= kFrames; ++i) {
            int width = 2 * i;
            std::vector<eng::Color4B> pixels(static_cast<size_t>(width * 2), eng::Color4B(0, 0, 255, 255));
            eng::RefPtr<eng::Image> image(eng::Image::create());
            image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), width, 2, false);
            image->saveToFile(folder() + frameFile(i));
        }
    }
};

// The digits argument is a minimum width filled with zeros, not a limit. A minus sign uses up one
// place of it, so -1 at width 3 gives -01. The number 3000000000 does not fit a 32-bit int and
// shows that the value is not narrowed.
TEST(GXSpriteAniNames, NumberedFileNames) {
    struct Case {
        const char* prefix;
        long long number;
        int digits;
        const char* expected;
    };
    const Case kCases[] = {
        {"prefix", 1, 3, "prefix001.png"},
        {"run/r", 12, 2, "run/r12.png"},
        {"run/r", 123, 2, "run/r123.png"},  // a wider number is never cut
        {"n", 7, 0, "n7.png"},
        {"n", 7, 1, "n7.png"},
        {"n", -1, 3, "n-01.png"},
        {"%s%d", 5, 2, "%s%d05.png"},  // the prefix is text, not a format
        {"", 42, 5, "00042.png"},
        {"n", 3000000000LL, 3, "n3000000000.png"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GXSpriteAni::aniFileName(c.prefix, c.number, c.digits), c.expected);
    }
    // A long prefix is kept whole.
    std::string longPrefix(300, 'x');
    EXPECT_EQ(GXSpriteAni::aniFileName(longPrefix, 9, 3), longPrefix + "009.png");
}

TEST_F(GXSpriteAniTest, PlaysTheNumberedFramesOnceAtTheirTimes) {
    initWalk();
    EXPECT_EQ(m_sprite->getAnimation()->getFrameCount(), static_cast<size_t>(kFrames));
    EXPECT_FALSE(m_sprite->getAnimation()->getRestoreOriginalFrame());
    m_sprite->playAni(false, false, false);
    EXPECT_NE(m_sprite->getActionByTag(GXSpriteAni::kAniTag), nullptr);
    // At time t the picture is t / 0.1 rounded down, plus 1, held at 4: 0.05 s gives 1, 0.10 and
    // 0.15 s give 2. The eighth tick reaches 0.4 s, where the action ends and leaves the last
    // frame showing.
    EXPECT_EQ(play(8, 0.05), (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 4}));
    EXPECT_EQ(m_sprite->getActionByTag(GXSpriteAni::kAniTag), nullptr) << "done at 0.4 s";
    // Each frame is the whole picture.
    EXPECT_EQ(m_sprite->getContentSize(), eng::Size(8.0f, 2.0f));
    EXPECT_EQ(m_sprite->getTextureRect(), eng::Rect(0.0f, 0.0f, 8.0f, 2.0f));
}

TEST_F(GXSpriteAniTest, ReverseLoopsAndForever) {
    struct Case {
        const char* name;
        unsigned loops;
        bool loop;
        bool reverse;
        std::vector<int> seen;  // at every 0.1 s
        bool running;           // still running after them
    };
    // The two ways of repeating differ at the end of a pass. Loops counted in the animation
    // already show the next pass's first frame at 0.4 s, hence 4, 1, 2. An endless run still shows
    // the last frame at 0.4 s and reaches picture 2 at 0.5 s, hence 4, 4, 2. Reversed, picture 4
    // comes first and is gone by the first sample.
    const std::vector<Case> kCases = {
        {"reversed", 1, false, true, {3, 2, 1, 1}, false},
        {"two loops", 2, false, false, {2, 3, 4, 1, 2, 3, 4, 4}, false},
        {"for ever", 1, true, false, {2, 3, 4, 4, 2, 3, 4, 4, 2, 3, 4, 4}, true},
        {"reversed for ever", 1, true, true, {3, 2, 1, 1, 3, 2, 1, 1}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        initWalk(c.loops);
        m_sprite->playAni(c.loop, false, c.reverse);
        EXPECT_EQ(play(static_cast<int>(c.seen.size()), 0.1), c.seen);
        EXPECT_EQ(m_sprite->getActionByTag(GXSpriteAni::kAniTag) != nullptr, c.running);
        m_sprite->stopAni(true);
    }
    // A long run of a looping animation never ends.
    initWalk();
    m_sprite->playAni(true, false, false);
    // 600 ticks of 1/60 s make 10 s, which is 25 passes of 0.4 s.
    frames(600, 1.0 / 60.0);
    EXPECT_NE(m_sprite->getActionByTag(GXSpriteAni::kAniTag), nullptr);
}

TEST_F(GXSpriteAniTest, RestoresTheOriginalPicture) {
    m_sprite->setAnchorPoint(eng::Vec2::ZERO);
    m_sprite->setFlippedX(true);

    // The animation's own flag brings the picture back at its end.
    initWalk(1, true);
    m_sprite->playAni(false, false, false);
    frames(3, 0.1);
    EXPECT_EQ(shown(), 4);
    frame(0.1);
    EXPECT_EQ(shown(), 0);

    // Stopping with restore brings it back at once; without, the current frame stays.
    initWalk();
    m_sprite->playAni(true, false, false);
    frames(2, 0.1);
    m_sprite->stopAni(false);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(m_sprite->getActionByTag(GXSpriteAni::kAniTag), nullptr);
    // This run starts while picture 3 is still showing. The restore below must give a.png all the
    // same: the original is the sprite's own picture, not the one on show when play began.
    m_sprite->playAni(true, false, false);
    frames(1, 0.1);
    m_sprite->stopAni(true);
    EXPECT_EQ(shown(), 0);
    // Picture 2, on show before the stop, is 4 x 2, so 8 x 8 proves that the size came back along
    // with the texture.
    EXPECT_EQ(m_sprite->getContentSize(), eng::Size(8.0f, 8.0f));
    EXPECT_EQ(m_sprite->getAnchorPoint(), eng::Vec2::ZERO) << "restoring keeps the sprite's looks";
    EXPECT_TRUE(m_sprite->isFlippedX());

    // Playing again with restoreFirst starts from the original picture.
    m_sprite->playAni(true, false, false);
    frames(2, 0.1);
    // No tick runs between this call and the check, so the restore must happen inside playAni,
    // before the new run applies its first frame.
    m_sprite->playAni(false, true, false);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(m_sprite->getNumberOfRunningActionsByTag(GXSpriteAni::kAniTag), 1u);
}

TEST_F(GXSpriteAniTest, AnimationActionsReplaceOnlyEachOther) {
    initWalk();
    // The move does not carry kAniTag, so it shows whether replacing an animation disturbs other
    // actions. No time is stepped in this test, so it cannot finish on its own.
    m_sprite->runAction(eng::MoveBy::create(10.0f, eng::Vec2(100.0f, 0.0f)));
    m_sprite->playAni(true, false, false);
    m_sprite->playAni(false, false, true);
    eng::Action* custom = eng::Animate::create(m_sprite->getAnimation());
    m_sprite->playAni(custom, false);
    EXPECT_EQ(custom->getTag(), GXSpriteAni::kAniTag);
    EXPECT_EQ(m_sprite->getNumberOfRunningActionsByTag(GXSpriteAni::kAniTag), 1u);
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 2u) << "the move keeps running";

    testing_support::LogCapture log;
    m_sprite->playAni(nullptr, false);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 1u) << "the animation stopped; the move runs";

    // A new initAni stops every action and drops the old animation.
    eng::RefPtr<eng::Animation> old(m_sprite->getAnimation());
    initWalk();
    EXPECT_NE(m_sprite->getAnimation(), old.get());
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(GXSpriteAniTest, MissingFilesAreSkippedWithOneLineEach) {
    testing_support::LogCapture log;
    m_sprite->initAni("walk/w", 6, 0.1f, 1, false, 0, 3);  // w000 to w005: the first and last are missing
    ASSERT_NE(m_sprite->getAnimation(), nullptr);
    EXPECT_EQ(m_sprite->getAnimation()->getFrameCount(), static_cast<size_t>(kFrames));
    EXPECT_EQ(log.count("walk/w000.png"), 1u);
    EXPECT_EQ(log.count("walk/w005.png"), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
    m_sprite->playAni(false, false, false);
    // Missing files take up no time: picture 1 is the first frame although w000 was asked for
    // first, so 0.1 s already shows picture 2.
    EXPECT_EQ(play(4, 0.1), (std::vector<int>{2, 3, 4, 4}));

    // None there: an empty animation that plays nothing.
    log.clear();
    m_sprite->initAni("run/r", 3, 0.1f, 1, false, 1, 2);
    ASSERT_NE(m_sprite->getAnimation(), nullptr);
    EXPECT_EQ(m_sprite->getAnimation()->getFrameCount(), 0u);
    EXPECT_EQ(log.lines().size(), 3u);
    log.clear();
    m_sprite->playAni(true, false, false);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
    frame(0.1);
    EXPECT_EQ(shown(), 4) << "the sprite keeps what it showed";
}

TEST_F(GXSpriteAniTest, BadArgumentsLeaveNoAnimation) {
    struct Case {
        const char* name;
        int count;
        float delay;
        int digits;
    };
    const Case kCases[] = {
        {"negative count", -1, 0.1f, 3},
        {"negative digits", kFrames, 0.1f, -1},
        {"too many digits", kFrames, 0.1f, GXSpriteAni::kMaxDigits + 1},
        {"negative delay", kFrames, -0.1f, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A valid animation is put in first, so the null below proves that a rejected initAni
        // drops the old animation instead of keeping it.
        initWalk();
        testing_support::LogCapture log;
        m_sprite->initAni("walk/w", c.count, c.delay, 1, false, 1, c.digits);
        EXPECT_EQ(m_sprite->getAnimation(), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        m_sprite->playAni(false, false, false);
        EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(GXSpriteAni::create("no/such.png"), nullptr);
}

}  // namespace
