#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "game/painting/GXGraphics.h"

using eng::Color4B;

namespace {

const Color4B kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255);

// A w x h image of one colour, owned by the caller through the RefPtr.
eng::RefPtr<eng::Image> filled(int w, int h, const Color4B& color) {
    eng::RefPtr<eng::Image> image(eng::Image::create());
    image->initWithSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) GXGraphics::setImagePointColor(image.get(), x, y, color);
    return image;
}

// One character per pixel, rows top first: '#' the fill colour, 'o' a border, '.' anything else.
std::vector<std::string> picture(const eng::Image& image, const Color4B& fill, const Color4B& border) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.getHeight(); ++y) {
        std::string row;
        for (int x = 0; x < image.getWidth(); ++x) {
            const Color4B c = GXGraphics::getImagePointColor(&image, x, y);
            row += c == fill ? '#' : c == border ? 'o' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GXGraphicsTest, PixelsAreReadAndWrittenInPlaceAndOutsideTheImageNothingHappens) {
    auto image = filled(3, 2, kWhite);
    GXGraphics::setImagePointColor(image.get(), 2, 1, kRed);
    EXPECT_EQ(GXGraphics::getImagePointColor(image.get(), 2, 1), kRed);
    Color4B out;
    GXGraphics::getPointColor(image.get(), 0, 0, out);
    EXPECT_EQ(out, kWhite);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        GXGraphics::setImagePointColor(image.get(), x, y, kBlack);
        EXPECT_EQ(GXGraphics::getImagePointColor(image.get(), x, y), Color4B::TRANSPARENT_BLACK);
    }
    EXPECT_EQ(picture(*image, kBlack, kRed), (std::vector<std::string>{"...", "..o"}));
    EXPECT_EQ(GXGraphics::getImagePointColor(nullptr, 0, 0), Color4B::TRANSPARENT_BLACK);
}

TEST(GXGraphicsTest, ColourMatchSumsTheFourChannelDifferences) {
    const std::vector<Color4B> list{Color4B(100, 100, 100, 255), Color4B(0, 0, 0, 0)};
    struct Case {
        Color4B color;
        int tolerance;
        bool match;
    } cases[] = {
        {Color4B(100, 100, 100, 255), 0, true},
        {Color4B(101, 101, 101, 254), 4, true},  // 1 + 1 + 1 + 1
        {Color4B(101, 101, 101, 254), 3, false},
        {Color4B(2, 0, 0, 1), 3, true},  // close to the second colour
        {Color4B(50, 50, 50, 128), 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.color.r));
        EXPECT_EQ(GXGraphics::ccc4BEqual(c.color, list, c.tolerance), c.match);
    }
    EXPECT_FALSE(GXGraphics::ccc4BEqual(kWhite, {}, 1000));
}

// An image drawn from rows of characters: 'o' black, 'n' nearly black, anything else white.
eng::RefPtr<eng::Image> drawn(const std::vector<std::string>& rows) {
    auto image = filled(int(rows[0].size()), int(rows.size()), kWhite);
    for (int y = 0; y < int(rows.size()); ++y) {
        for (int x = 0; x < int(rows[y].size()); ++x) {
            if (rows[y][x] == 'o') GXGraphics::setImagePointColor(image.get(), x, y, kBlack);
            if (rows[y][x] == 'n') GXGraphics::setImagePointColor(image.get(), x, y, Color4B(3, 3, 3, 255));
        }
    }
    return image;
}

TEST(GXGraphicsTest, FloodFillStopsAtBordersWithinTheToleranceAndSparesTheImageFrame) {
    const std::vector<std::string> walls{
        "........", "...o....", "...o....", "...ooon.", "........", "........", "........",
    };
    struct Case {
        int tolerance;
        std::vector<std::string> after;  // '#' filled, 'o' black, '.' anything else
    } cases[] = {
        // The nearly black pixel closes the wall: only the pocket right of it fills.
        {10, {"........", "...o###.", "...o###.", "...ooo..", "........", "........", "........"}},
        // Without tolerance the fill slips through it and around the wall, but never into
        // column 0, the last column or the top and bottom rows.
        {0, {"........", ".##o###.", ".##o###.", ".##ooo#.", ".######.", ".######.", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        auto image = drawn(walls);
        GXGraphics::fillColor(image.get(), eng::Vec2(5.5f, 1.2f), kRed, kBlack, c.tolerance);
        EXPECT_EQ(picture(*image, kRed, kBlack), c.after);
    }
}

TEST(GXGraphicsTest, TheSeedsOwnRowIsPaintedToTheImageEdgeAndASeedOutsideIsClamped) {
    auto image = filled(5, 3, kWhite);
    GXGraphics::fillColor(image.get(), eng::Vec2(-20.0f, 40.0f), kRed, std::vector<Color4B>{kBlack}, 0);
    // Clamped to (0, 2): rightwards from column 0 inclusive; the rows above are searched but
    // row 1 is the only inner row, and row 0 is the frame.
    EXPECT_EQ(picture(*image, kRed, kBlack), (std::vector<std::string>{".....", ".###.", "####."}));
}

TEST(GXGraphicsTest, AFillLineCountsWhatItPaintsAndNeverPaintsItsEdgeColumn) {
    struct Case {
        float x;
        bool leftwards;
        int painted;
        const char* row;
    } cases[] = {
        {2, false, 3, "..###."},  // up to, not including, the last column
        {2, true, 1, ".#...."},   // from the column before the seed, not column 0
        {5, false, 0, "......"},
        {0, true, 0, "......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto image = filled(6, 3, kWhite);
        EXPECT_EQ(GXGraphics::fillLine(image.get(), eng::Vec2(c.x, 1.7f), kRed, {kBlack}, c.leftwards, 0),
                  c.painted);
        EXPECT_EQ(picture(*image, kRed, kBlack)[1], c.row);
    }
}

TEST(GXGraphicsTest, PremultiplyAndBackRoundTheWayTheFormulasSay) {
    struct Case {
        Color4B straight, premultiplied, back;
    } cases[] = {
        {Color4B(255, 128, 0, 255), Color4B(255, 128, 0, 255), Color4B(255, 128, 0, 255)},
        {Color4B(255, 128, 10, 128), Color4B(128, 64, 5, 128), Color4B(255, 127, 9, 128)},
        {Color4B(200, 100, 50, 0), Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 0)},  // alpha 0 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.straight.a));
        auto image = filled(1, 1, c.straight);
        GXGraphics::blendAlpha(image.get());
        EXPECT_EQ(GXGraphics::getImagePointColor(image.get(), 0, 0), c.premultiplied);
        GXGraphics::unblendAlpha(image.get());
        EXPECT_EQ(GXGraphics::getImagePointColor(image.get(), 0, 0), c.back);
    }
    auto invalid = filled(1, 1, Color4B(200, 10, 10, 100));  // colour above alpha: clamped, not wrapped
    GXGraphics::unblendAlpha(invalid.get());
    EXPECT_EQ(GXGraphics::getImagePointColor(invalid.get(), 0, 0), Color4B(255, 25, 25, 100));
}

}  // namespace
