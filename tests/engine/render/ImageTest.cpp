/*
 * Decodes, saves and flips pictures and compares the resulting pixels. Inputs are fixture files,
 * small arrays, or fixture bytes damaged on purpose and written to a scratch directory. Decoding
 * takes either a path or a memory buffer. A static switch decides whether PNG colours are
 * multiplied by alpha, so it has to be set before a decode and is put back after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using eng::Color4B;
using eng::Image;
using eng::RefPtr;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

std::string fixture(const std::string& name) { return std::string(ZARVELLE_SOURCE_DIR) + "/tests/fixtures/render/" + name; }

std::vector<uint8_t> readBytes(const std::string& path) {
    // Binary mode keeps line-ending bytes as they are. A file that cannot be opened gives an empty
    // vector.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ImageTest : public ::testing::Test {
protected:
    // The premultiply switch is static, so a value left off by one test would change what the next
    // one decodes.
    void TearDown() override {
        Image::setPNGPremultipliedAlphaEnabled(true);
        eng::FileUtils::destroyInstance();
    }
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = m_dir + name;
        // The stream is a temporary, flushed and closed at the end of this statement, so the file
        // is complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Must stay above m_dir: members are initialised in declaration order, and m_dir is read from
    // this one.
    testing_support::ScratchDir m_scratch;
    std::string m_dir = m_scratch.path();
};

// One picture, the switch setting it is decoded under, and one pixel to sample. The tolerance is 0
// for exact values, 1 where multiplying by alpha may round, and 2 or 3 for lossy JPEG.
struct DecodeCase {
    const char* file;
    bool premultiply;
    int width, height;
    bool hasAlpha;
    int x, y;                 // a pixel to check, from the top
    Color4B expected;
    int tolerance;
};

TEST_F(ImageTest, DecodesPngAndJpegToRgbaWithTheSwitchDecidingPremultiplication) {
    // Premultiplied values are colour times alpha over 255: green 255 at alpha 128 becomes 128,
    // blue 255 at alpha 64 becomes 64, and white at alpha 0 becomes zeros. With the switch off
    // these pixels keep their full colour.
    const DecodeCase cases[] = {
        {"quadrants_rgba.png", true, 4, 4, true, 0, 0, Color4B(255, 0, 0, 255), 0},
        {"quadrants_rgba.png", true, 4, 4, true, 3, 0, Color4B(0, 128, 0, 128), 1},   // green at half alpha
        {"quadrants_rgba.png", false, 4, 4, true, 3, 0, Color4B(0, 255, 0, 128), 0},
        {"quadrants_rgba.png", true, 4, 4, true, 0, 3, Color4B(0, 0, 255, 255), 0},   // rows stay top first
        {"quadrants_rgba.png", true, 4, 4, true, 3, 3, Color4B(0, 0, 0, 0), 0},       // transparent white
        {"quadrants_rgba.png", false, 4, 4, true, 3, 3, Color4B(255, 255, 255, 0), 0},
        {"grey.png", true, 2, 2, false, 1, 0, Color4B(85, 85, 85, 255), 0},
        {"palette.png", true, 2, 1, true, 1, 0, Color4B(0, 0, 64, 64), 1},
        {"palette.png", false, 2, 1, true, 1, 0, Color4B(0, 0, 255, 64), 0},
        {"solid.jpg", true, 16, 16, false, 8, 8, Color4B(200, 100, 50, 255), 3},
        {"grey.jpg", true, 8, 8, false, 2, 5, Color4B(128, 128, 128, 255), 2},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.premultiply ? " premultiplied" : " straight"));
        Image::setPNGPremultipliedAlphaEnabled(c.premultiply);
        RefPtr<Image> image(Image::create());
        ASSERT_TRUE(image->initWithImageFile(fixture(c.file)));
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image->getHeight(), c.height);
        EXPECT_EQ(image->getDataLen(), static_cast<size_t>(c.width * c.height * 4));
        EXPECT_EQ(image->hasAlpha(), c.hasAlpha);
        // Opaque pictures count as premultiplied whatever the switch says.
        EXPECT_EQ(image->hasPremultipliedAlpha(), c.premultiply || !c.hasAlpha);
        EXPECT_TRUE(colorNear(pixelAt(*image, c.x, c.y), c.expected, c.tolerance));
    }
}

TEST_F(ImageTest, DecodingFromMemoryMatchesDecodingTheFile) {
    std::vector<uint8_t> bytes = readBytes(fixture("quadrants_rgba.png"));
    RefPtr<Image> fromMemory(Image::create());
    RefPtr<Image> fromFile(Image::create());
    ASSERT_TRUE(fromMemory->initWithImageData(bytes.data(), bytes.size()));
    ASSERT_TRUE(fromFile->initWithImageFile(fixture("quadrants_rgba.png")));
    // Checked first, so that the byte comparison below cannot run past the shorter buffer.
    ASSERT_EQ(fromMemory->getDataLen(), fromFile->getDataLen());
    EXPECT_EQ(0, std::memcmp(fromMemory->getData(), fromFile->getData(), fromFile->getDataLen()));
    EXPECT_EQ(fromMemory->getSourceFormat(), Image::Format::Png);
}

TEST_F(ImageTest, BadDataFailsWithOneLogLineAndLeavesTheImageAsItWas) {
    std::vector<uint8_t> png = readBytes(fixture("quadrants_rgba.png"));
    std::vector<uint8_t> jpeg = readBytes(fixture("solid.jpg"));
    std::vector<uint8_t> corruptPng = png;
    corruptPng[png.size() / 2] ^= 0xFF;               // breaks the data's checksum
    std::vector<uint8_t> corruptJpeg = jpeg;
    // Stops short of the last two bytes, so the end marker stays in place.
    for (size_t i = jpeg.size() / 2; i < jpeg.size() - 2; ++i) corruptJpeg[i] = 0xFF;  // scan data gone
    std::vector<uint8_t> hugePng = png;
    // The 8-byte signature, the chunk length and the chunk type come first, so byte 16 is the top
    // byte of the big-endian width: 4 becomes 0x7F000004.
    hugePng[16] = 0x7F;                                // width of about two thousand million
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The 8 bytes of header-only.png are just the PNG signature. Cutting 20 bytes for
    // truncated.png removes the 12-byte end chunk and part of what precedes it.
    const Case cases[] = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"header-only.png", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size()) - 20)},
        {"corrupt.png", corruptPng},
        {"huge.png", hugePng},
        {"truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size()) / 2)},
        {"corrupt.jpg", corruptJpeg},
    };
    // One image is reused for the failures and starts as a 2 by 2 picture. The damaged PNGs derive
    // from a 4 by 4 one, so a size taken over before the decode failed would show.
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithImageFile(fixture("grey.png")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeFile(c.name, c.bytes);
        testing_support::LogCapture log;
        EXPECT_FALSE(image->initWithImageFile(path));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("D/eng: Image: cannot decode " + path), 1u);
        log.clear();
        EXPECT_FALSE(image->initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(image->getWidth(), 2);
        EXPECT_EQ(image->getHeight(), 2);
    }
}

// The lookup has already logged the failure, so the image must add no line of its own, and it
// stays empty.
TEST_F(ImageTest, AMissingFileIsReportedOnceByTheFileLookup) {
    testing_support::LogCapture log;
    RefPtr<Image> image(Image::create());
    EXPECT_FALSE(image->initWithImageFile("no/such/picture.png"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("picture.png"));
    EXPECT_TRUE(image->isEmpty());
}

TEST_F(ImageTest, SavesPngExactlyAndJpegCloselyWithOrWithoutAlpha) {
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 0};
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(pixels, 2, 2, false));
    struct Case {
        const char* file;
        bool withAlpha;
        int tolerance;
        bool alphaKept;
    };
    // The upper-case extension must work like the lower-case one. JPEG stores no alpha, so it
    // reads back as 255 even when alpha was asked for, and its wide tolerance allows for lossy
    // coding of four contrasting pixels.
    const Case cases[] = {{"out.png", true, 0, true}, {"out-rgb.png", false, 0, false}, {"out.JPG", true, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = m_dir + c.file;
        ASSERT_TRUE(image->saveToFile(path, c.withAlpha));
        // Reads back straight colours: with premultiplication on, the pixel 10, 20, 30 at alpha 0
        // would return as zeros and the exact comparison would fail.
        Image::setPNGPremultipliedAlphaEnabled(false);
        RefPtr<Image> back(Image::create());
        ASSERT_TRUE(back->initWithImageFile(path));
        ASSERT_EQ(back->getWidth(), 2);
        for (int i = 0; i < 4; ++i) {
            Color4B expected(pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], c.alphaKept ? pixels[i * 4 + 3] : 255);
            EXPECT_TRUE(colorNear(pixelAt(*back, i % 2, i / 2), expected, c.tolerance)) << "pixel " << i;
        }
    }
}

// Pairs a valid picture with an unsupported extension, then an empty picture with a supported one,
// so each failure has one cause and adds one log line.
TEST_F(ImageTest, SavingFailsForUnknownExtensionsAndEmptyImages) {
    RefPtr<Image> empty(Image::create());
    const uint8_t pixel[] = {1, 2, 3, 4};
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(pixel, 1, 1, true));
    testing_support::LogCapture log;
    EXPECT_FALSE(image->saveToFile(m_dir + "picture.bmp"));
    EXPECT_FALSE(empty->saveToFile(m_dir + "picture.png"));
    EXPECT_EQ(log.count("D/eng: Image: cannot save"), 2u);
    EXPECT_FALSE(std::filesystem::exists(m_dir + "picture.bmp"));
}

// With three rows, an odd count, the middle one must stay where it is while the outer two change
// places.
TEST_F(ImageTest, FlipVerticallySwapsRows) {
    const uint8_t pixels[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(pixels, 1, 3, true));
    image->flipVertically();
    EXPECT_EQ(pixelAt(*image, 0, 0), Color4B(3, 3, 3, 3));
    EXPECT_EQ(pixelAt(*image, 0, 1), Color4B(2, 2, 2, 2));
    EXPECT_EQ(pixelAt(*image, 0, 2), Color4B(1, 1, 1, 1));
}

}  // namespace
