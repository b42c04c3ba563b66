/*
 * Checks Label by measuring it and by rendering it: line counts, content size, wrapping,
 * alignment, outline, shadow, tint, batched layout, and what happens when a font cannot be found.
 * System-font results depend on the installed font's metrics, so many checks compare with the
 * label's own line height, a reference label or a tolerance instead of fixed numbers. The
 * bitmap-font tests write their own small font, which makes exact sizes and pixels predictable.
 */
#include "engine/nodes/Label.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/nodes/FontAtlas.h"
#include "tests/engine/nodes/NodesFixture.h"
#include "tests/engine/nodes/PixelBounds.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Color4B;
using eng::Label;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;
using eng::Vec2;
using testing_support::litBounds;
using testing_support::matchesGolden;
using testing_support::NodesTest;

class LabelTest : public NodesTest {};

TEST_F(LabelTest, ChineseAndLatinTextMatchesGolden) {
    // The test stops here with that message, rather than at a golden mismatch that would not tell
    // the cause.
    ASSERT_FALSE(eng::FontAtlas::fallbackFontPath().empty()) << "the CJK fallback font is not installed";
    Label* label = Label::createWithSystemFont("\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C\nHello", "DejaVu Sans", 24);
    ASSERT_NE(label, nullptr);
    label->setPosition(4, 4);
    auto image = renderNode(label, 160, 72);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The Chinese line is drawn: its glyphs come from the fallback font, the main one has none.
    EXPECT_GT(testing_support::litPixelCount(*image), 300);
    EXPECT_TRUE(matchesGolden(*image, "label_cjk"));
}

TEST_F(LabelTest, WrappedCentredOutlinedLabelMatchesGolden) {
    Label* label = Label::createWithTTF("Wrap these words nicely", "DejaVu Sans", 18, Size(120, 90),
                                        TextHAlignment::Center, TextVAlignment::Center);
    label->setTextColor(Color4B(255, 230, 0, 255));
    label->setOutline(Color4B(200, 0, 0, 255), 2);
    label->setPosition(4, 4);
    auto image = renderNode(label, 128, 98);
    EXPECT_GE(label->getStringNumLines(), 2);
    EXPECT_TRUE(matchesGolden(*image, "label_wrapped_outlined"));
}

TEST_F(LabelTest, ContentSizeIsTheTextExtentsOrTheDimensions) {
    Label* label = Label::createWithSystemFont("Hi", "DejaVu Sans", 20);
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 10.0f);
    // With no dimensions set, the content size follows the text: the widest line by the number of
    // lines times the line height.
    EXPECT_FLOAT_EQ(one.height, label->getLineHeight());

    label->setString("Hi\nHi\nHi");
    EXPECT_FLOAT_EQ(label->getContentSize().width, one.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * label->getLineHeight());
    EXPECT_EQ(label->getString(), "Hi\nHi\nHi");

    label->setLineHeight(40);
    // An explicit line height replaces the font's: 3 lines of 40 make 120.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 120.0f);

    label->setDimensions(200, 150);
    EXPECT_EQ(label->getContentSize(), Size(200, 150));
}

// Settings changed inside a batch are laid out once when it ends, to the same label as when each
// is laid out as it comes; until then the label keeps its old size.
TEST_F(LabelTest, ABatchOfSettingsLaysTheLabelOutOnceAtItsEnd) {
    auto configure = [](Label* label) {
        label->setDimensions(150, 0);
        label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        label->setFont("DejaVu Sans", 18);
        label->setOutline(Color4B(200, 0, 0, 255), 1);
        label->setString("one two three four five six");
    };
    Label* single = Label::createWithSystemFont("", "DejaVu Sans", 14);
    configure(single);
    Label* batched = Label::createWithSystemFont("", "DejaVu Sans", 14);
    {
        Label::LayoutBatch outer(batched);
        {
            // Batches nest: closing the inner one must not lay the label out while the outer one
            // is open. The label began with an empty string, so its old size is zero with no
            // lines.
            Label::LayoutBatch inner(batched);
            configure(batched);
        }
        EXPECT_EQ(batched->getContentSize(), Size::ZERO);  // held by the outer batch
        EXPECT_EQ(batched->getStringNumLines(), 0);
    }
    EXPECT_EQ(batched->getContentSize(), single->getContentSize());
    EXPECT_GE(batched->getStringNumLines(), 2);
    EXPECT_EQ(batched->getStringNumLines(), single->getStringNumLines());
    auto singleImage = renderNode(single, 160, 80);
    auto batchedImage = renderNode(batched, 160, 80);
    // Equal lengths are asserted first because memcmp reads singleImage's length from both
    // buffers.
    ASSERT_EQ(batchedImage->getDataLen(), singleImage->getDataLen());
    EXPECT_EQ(0, std::memcmp(batchedImage->getData(), singleImage->getData(), singleImage->getDataLen()));
}

TEST_F(LabelTest, MaxLineWidthWrapsTheText) {
    Label* label = Label::createWithSystemFont("alpha beta gamma delta", "DejaVu Sans", 16);
    EXPECT_EQ(label->getStringNumLines(), 1);
    float oneLine = label->getContentSize().width;
    // Half the one-line width forces at least one break. The content width is that of the widest
    // wrapped line, so it has to fit the limit.
    label->setMaxLineWidth(oneLine / 2);
    EXPECT_GE(label->getStringNumLines(), 2);
    EXPECT_LE(label->getContentSize().width, oneLine / 2);
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getStringNumLines(), 1);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideTheDimensions) {
    struct Case {
        const char* name;
        TextHAlignment h;
        TextVAlignment v;
        float expectX;   // fraction of the free space left of the text
        float expectY;   // fraction of the free space above it
    };
    const Case cases[] = {
        {"left top", TextHAlignment::Left, TextVAlignment::Top, 0.0f, 0.0f},
        {"centre centre", TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {"right bottom", TextHAlignment::Right, TextVAlignment::Bottom, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithSystemFont("Mm", "DejaVu Sans", 20, Size(120, 100), c.h, c.v);
        auto image = renderNode(label, 120, 100);
        eng::Rect ink = litBounds(*image);
        ASSERT_GT(ink.size.width, 0.0f);
        // Horizontally the free space is what the ink leaves: ink 40 wide would leave 80, so its
        // left edge would be expected at 0, 40 or 80 in the three cases. Vertically the line box
        // is used, since the ink is shorter than its line.
        float freeX = 120 - ink.size.width, freeY = 100 - label->getLineHeight();
        // The tolerance of 4 allows for the blank margin a glyph carries beside its ink.
        EXPECT_NEAR(ink.origin.x, c.expectX * freeX, 4.0f);
        // The ink sits inside its line box; check the line box is where the alignment puts it.
        EXPECT_GE(ink.origin.y, c.expectY * freeY - 1.0f);
        EXPECT_LE(ink.getMaxY(), c.expectY * freeY + label->getLineHeight() + 1.0f);
    }
}

TEST_F(LabelTest, TextColourTintsTheGlyphs) {
    Label* label = Label::createWithSystemFont("\xE2\x96\x88", "DejaVu Sans", 30);   // a full block
    label->setTextColor(Color4B(0, 255, 0, 255));
    auto image = renderNode(label, 40, 40);
    eng::Rect ink = litBounds(*image);
    ASSERT_GT(ink.size.width, 4.0f);
    // The middle of a solid glyph is fully covered, so antialiased edges do not blend into the
    // sampled colour.
    auto centre = testing_support::pixelAt(*image, static_cast<int>(ink.getMidX()), static_cast<int>(ink.getMidY()));
    EXPECT_TRUE(testing_support::colorNear(centre, Color4B(0, 255, 0, 255), 8));
}

TEST_F(LabelTest, ShadowIsDrawnBehindAtItsOffset) {
    Label* label = Label::createWithSystemFont("\xE2\x96\x88", "DejaVu Sans", 30);   // a full block
    label->setPosition(0, 12);   // room below for the shadow
    auto plain = litBounds(*renderNode(label, 48, 48));
    // y points up, so (6, -6) moves the shadow right and down. A pixel 3 past the block's lower
    // right corner is off the block but still within the shadow.
    label->setShadow(Color4B(0, 0, 255, 255), Vec2(6, -6));
    auto image = renderNode(label, 48, 48);
    // Right of and below the block only the shadow shows; on the block the text covers it.
    int x = static_cast<int>(plain.getMaxX()) + 3, y = static_cast<int>(plain.getMaxY()) + 3;
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, x, y), Color4B(0, 0, 255, 255), 8));
    EXPECT_TRUE(testing_support::colorNear(
        testing_support::pixelAt(*image, static_cast<int>(plain.getMidX()), static_cast<int>(plain.getMidY())),
        Color4B::WHITE, 8));
    label->disableShadow();
    EXPECT_EQ(litBounds(*renderNode(label, 48, 48)), plain);
}

TEST_F(LabelTest, AtlasesAreSharedPerFontAndSize) {
    const std::string& font = eng::FontAtlas::defaultFontPath();
    ASSERT_FALSE(font.empty());
    // The same path, size and third argument give the same atlas; changing the size or the third
    // argument gives another.
    EXPECT_EQ(eng::FontAtlas::get(font, 20, 0), eng::FontAtlas::get(font, 20, 0));
    EXPECT_NE(eng::FontAtlas::get(font, 20, 0), eng::FontAtlas::get(font, 21, 0));
    EXPECT_NE(eng::FontAtlas::get(font, 20, 0), eng::FontAtlas::get(font, 20, 2));
}

TEST_F(LabelTest, MissingFontFallsBackToTheDefaultWithOneLogLine) {
    Label* reference = Label::createWithSystemFont("Same text", "DejaVu Sans", 20);
    for (const char* missing : {"No Such Family", "missing-font.ttf"}) {
        SCOPED_TRACE(missing);
        // A new capture per name, made after the reference label, makes the count cover this label
        // alone.
        testing_support::LogCapture log;
        Label* label = Label::createWithTTF("Same text", missing, 20);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(missing));
        EXPECT_TRUE(label->hasFont());
        // This equality relies on the default font measuring the text as DejaVu Sans does.
        EXPECT_EQ(label->getContentSize(), reference->getContentSize());
    }
}

// ---- bitmap fonts ----

class BitmapLabelTest : public NodesTest {
protected:
    // The font files have to exist before a test creates its label, and the base SetUp runs before
    // they are written.
    void SetUp() override {
        NodesTest::SetUp();
        // Page: 'A' is a red 8x10 block at (0,0), 'B' a blue one at (8,0).
        writePicture("page.png", 16, 10, [](int x, int) { return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255); });
        // The advance is 10 for a block 8 wide, which leaves a gap of 2 columns. The space has no
        // pixels and still advances by 10.
        writeText("blocks.fnt",
                  "info face=\"Blocks Test\" size=10\n"
                  "common lineHeight=12 base=10 scaleW=16 scaleH=10 pages=1\n"
                  "page id=0 file=\"page.png\"\n"
                  "chars count=3\n"
                  "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n"
                  "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n"
                  "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n");
    }
};

TEST_F(BitmapLabelTest, DrawsGlyphsFromThePage) {
    Label* label = Label::createWithBMFont("blocks.fnt", "AB A");
    ASSERT_TRUE(label->hasFont());
    // Four advances of 10 make 40, with the last glyph's gap counted, and one line is 12 high.
    EXPECT_EQ(label->getContentSize(), Size(40, 12));
    auto image = renderNode(label, 40, 12);
    // Line top is row 0; glyphs start one row down (yoffset) and are 8 wide, 10 apart.
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 4, 6), Color4B(255, 0, 0, 255), 4));
    // Glyph cells start at 0, 10, 20 and 30, so column 14 is in 'B', 24 in the space and 34 in the
    // second 'A'.
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 14, 6), Color4B(0, 0, 255, 255), 4));
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 24, 6), Color4B(0, 0, 0, 255), 4));
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 34, 6), Color4B(255, 0, 0, 255), 4));
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 4, 0), Color4B(0, 0, 0, 255), 4));
}

TEST_F(BitmapLabelTest, WrapsAndAlignsLikeTrueTypeText) {
    // Five advances would be 50, over the limit of 25, so the text breaks at the space. The space
    // does not count in the width, which is 2 x 10 and not the limit; the height is 2 x 12.
    Label* label = Label::createWithBMFont("blocks.fnt", "AB AB", TextHAlignment::Right, 25);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(20, 24));
}

TEST_F(BitmapLabelTest, MissingFileOrPageLogsOneLineAndStaysEmpty) {
    // This font file exists but names a page picture that does not; absent.fnt is not written at
    // all.
    writeText("nopage.fnt",
              "common lineHeight=12 base=10\npage id=0 file=\"gone.png\"\nchar id=65 x=0 y=0 width=8 height=10 "
              "xoffset=0 yoffset=0 xadvance=10 page=0\n");
    for (const char* file : {"nopage.fnt", "absent.fnt"}) {
        SCOPED_TRACE(file);
        testing_support::LogCapture log;
        Label* label = Label::createWithBMFont(file, "AAA");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        // Unlike the missing TrueType font above, there is no fallback: the label exists but has
        // no font and no size.
        EXPECT_FALSE(label->hasFont());
        EXPECT_EQ(label->getContentSize(), Size::ZERO);
        label->setString("more");   // still nothing to lay out, and no crash
        auto image = renderNode(label, 16, 16);
        EXPECT_EQ(testing_support::litPixelCount(*image, 0), 0);
    }
}

}  // namespace
