/*
 * Checks the MUtils pixel tests against a small picture written to disk, then position conversion
 * and drawing a random number with exclusions. The sprite sits at (100, 50) with its anchor at the
 * origin and a scale of 2, so node point (x, y) appears at world (100 + 2x, 50 + 2y); the expected
 * values follow from that mapping. Touch tests take world points, while the margin tests take node
 * points or a node to convert.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/scenes/base/MUtils.h"
#include "tests/support/GameGLFixture.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr int kSide = 40;

// A 40 x 40 picture whose left half is opaque, with one lone opaque pixel at (30, 20); all in
// node coordinates (y up).
class PixelTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        std::vector<uint8_t> pixels(kSide * kSide * 4, 0);
        // Rows are stored from the top, so y is flipped, and alpha is the fourth byte of a pixel.
        // For (30, 20) the row is 19, the pixel 19 * 40 + 30 = 790 and the byte 3163.
        auto opaque = [&](int x, int y) { pixels[(size_t((kSide - 1 - y) * kSide + x)) * 4 + 3] = 255; };
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide / 2; ++x) opaque(x, y);
        }
        opaque(30, 20);
        eng::RefPtr<eng::Image> image(eng::Image::create());
        image->initWithRawData(pixels.data(), kSide, kSide, false);
        m_file = m_dir.file("half.png");
        ASSERT_TRUE(image->saveToFile(m_file));
        m_sprite = GXSprite::create(m_file, true);
        ASSERT_NE(m_sprite, nullptr);
        m_sprite->setAnchorPoint(eng::Vec2::ZERO);
        m_sprite->setPosition(100, 50);
        m_sprite->setScale(2.0f);
        m_scene->addChild(m_sprite);
    }

    bool touchAt(float x, float y) { return MUtils::isTouchInPixel(m_sprite, eng::Touch::create(0, eng::Vec2(x, y))); }

    std::string m_file;
    GXSprite* m_sprite = nullptr;
};

TEST_F(PixelTest, TouchesCountOnOpaquePixelsOnly) {
    const struct {
        const char* name;
        float x, y;  // world; the sprite is at (100, 50), scaled 2
        bool hit;
    } cases[] = {
        {"opaque half", 110, 90, true},
        {"transparent half", 150, 90, false},
        {"lone pixel", 161, 91, true},
        {"top row of the opaque half", 101, 129, true},
        {"outside", 90, 90, false},
        {"above", 110, 131, false},
    };
    // World (161, 91) maps to (30.5, 20.5), inside the lone pixel, and (110, 131) maps to y =
    // 40.5, just above the 40 rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(touchAt(c.x, c.y), c.hit);
    }
    EXPECT_FALSE(MUtils::isTouchInPixel(nullptr, eng::Touch::create(0, eng::Vec2(110, 90))));
}

TEST_F(PixelTest, ASpritesPictureIsDecodedOnceUntilAnotherIsTested) {
    // The counter is shared by the whole process, so only differences from this value mean
    // anything.
    const size_t before = MUtils::getPictureDecodeCount();
    touchAt(110, 90);
    touchAt(150, 90);
    MUtils::isSpriteInSpriteByPixel(eng::Vec2(15, 20), m_sprite, 5);
    EXPECT_EQ(MUtils::getPictureDecodeCount(), before + 1);

    GXSprite* other = GXSprite::create(m_file, true);
    m_scene->addChild(other);
    MUtils::isSpriteInSpriteByPixel(eng::Vec2(5, 5), other, 0);
    // Going back to the first sprite decodes again, although both show the same file: one picture
    // is kept at a time, and it belongs to a sprite.
    touchAt(110, 90);
    EXPECT_EQ(MUtils::getPictureDecodeCount(), before + 3);

    // The same sprite showing another picture is decoded again.
    m_sprite->setSpriteFileName(m_dir.file("missing.png"));
    testing_support::LogCapture log;
    EXPECT_FALSE(touchAt(110, 90));
    EXPECT_TRUE(log.contains("cannot decode the picture of the sprite"));
    // A failed attempt is counted too.
    EXPECT_EQ(MUtils::getPictureDecodeCount(), before + 4);
}

TEST_F(PixelTest, PointsNeedTheMarginAndAnOpaqueNeighbour) {
    const struct {
        const char* name;
        eng::Vec2 point;  // node space
        int margin;
        bool inside;
    } cases[] = {
        {"opaque, clear of the border", {15, 20}, 10, true},
        {"opaque but within the margin of the left edge", {10, 20}, 10, false},
        {"opaque but within the margin of the bottom", {5, 3}, 3, false},
        {"opaque but within the margin of the top", {15, 31}, 10, false},
        {"transparent", {25, 20}, 10, false},
        {"lone pixel without opaque neighbours", {30, 20}, 5, false},
        {"right of the opaque half, the left neighbour opaque", {22, 20}, 5, false},
        {"edge of the opaque half, the right neighbour clear", {19, 20}, 5, true},
        {"outside the sprite", {45, 20}, 0, false},
    };
    // The margin itself is excluded: with 10, x = 10 fails at the left, and y = 31 fails at the
    // top because it passes 40 - 10 = 30. The opaque half covers x from 0 to 19, so 22 is clear
    // itself, while 19 passes although its right neighbour is clear.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MUtils::isSpriteInSpriteByPixel(c.point, m_sprite, c.margin), c.inside);
    }
    eng::Node* tool = eng::Node::create();
    m_scene->addChild(tool);
    tool->setPosition(130, 90);  // (15, 20) in the sprite
    EXPECT_TRUE(MUtils::isSpriteInSpriteByPixel(tool, m_sprite, 10));
    tool->setPosition(150, 90);
    EXPECT_FALSE(MUtils::isSpriteInSpriteByPixel(tool, m_sprite, 10));
    EXPECT_FALSE(MUtils::isSpriteInSpriteByPixel(nullptr, m_sprite, 10));
}

TEST_F(PixelTest, PositionsConvertBetweenSpaces) {
    eng::Node* child = eng::Node::create();
    child->setPosition(10, 10);
    m_sprite->addChild(child);
    // (10, 10) in the sprite becomes (100 + 20, 50 + 20) in the world.
    EXPECT_EQ(MUtils::getWorldPosition(child), eng::Vec2(120, 70));
    EXPECT_EQ(MUtils::getWorldPosition(nullptr), eng::Vec2::ZERO);
    EXPECT_EQ(MUtils::getNodePosition(child, m_scene), eng::Vec2(120, 70));
    // Without a target node the child's own position comes back unconverted.
    EXPECT_EQ(MUtils::getNodePosition(child, nullptr), eng::Vec2(10, 10));
    // The target space comes before the source space: (5, 5) in the sprite is (110, 60) in the
    // scene.
    EXPECT_EQ(MUtils::getPositionFromTo(eng::Vec2(5, 5), m_scene, m_sprite), eng::Vec2(110, 60));
    EXPECT_EQ(MUtils::getPositionFromTo(eng::Vec2(110, 60), m_sprite, m_scene), eng::Vec2(5, 5));
}

TEST(RandomIntExceptTest, DrawsAroundTheExclusionsOrRefusesWhenNoneIsLeft) {
    for (int i = 0; i < 50; ++i) {
        // Of 0, 1 and 2 only 2 is left. The loop repeats because a single random draw could avoid
        // an excluded value by luck.
        EXPECT_EQ(MUtils::randomIntExcept(3, 0, 1), 2);
        // Both exclusions may be the same value, which leaves four to draw from.
        const int value = MUtils::randomIntExcept(5, 2, 2);
        EXPECT_TRUE(value >= 0 && value < 5 && value != 2) << value;
    }
    testing_support::LogCapture log;
    EXPECT_EQ(MUtils::randomIntExcept(2, 1, 0), -1);
    // The only candidate is 0, and the second exclusion lies outside the range, so nothing is
    // left; an upper bound of 0 has no candidates at all.
    EXPECT_EQ(MUtils::randomIntExcept(1, 0, 7), -1);
    EXPECT_EQ(MUtils::randomIntExcept(0, 5, 6), -1);
    EXPECT_EQ(log.count("D/GXUtils: randomIntExcept: no value left to draw below"), 3u);
}

}  // namespace
