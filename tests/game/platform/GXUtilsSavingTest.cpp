/*
 * Saves captures to a given path, to the temporary folder and to the system album, then decodes
 * the written files to check their content. The tests first make a capture, since saving works on
 * the last one GXUtils holds. The host channel plays the platform's part: it answers with the
 * folders to use and records what it is told, so the tests can check both the files and the
 * messages. Refused or failed saves return false or an empty path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>

#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "tests/support/GameGLFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::colorNear;
using testing_support::pixelAt;
using testing_support::ScratchDir;

// A scene with a half-transparent red square in its lower left corner, captured.
class SavingTest : public testing_support::GameGLTest {
protected:
    // The rectangle is twice as wide as the square, so the left half of the picture is
    // half-transparent red and the right half is clear.
    void capture() {
        eng::LayerColor* square = eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 20, 20);
        square->setOpacity(128);
        m_scene->addChild(square);
        ASSERT_NE(GXUtils::captureScreen(m_scene, eng::Rect(0, 0, 40, 20), false), nullptr);
    }

    static eng::RefPtr<eng::Image> decode(const std::string& path) {
        eng::RefPtr<eng::Image> image(eng::Image::create());
        // The bytes belong to a temporary string that lives until the end of this condition, long
        // enough for the decoding call. Data that can't be decoded gives a null pointer for the
        // caller to assert on.
        if (!image->initWithImageData(reinterpret_cast<const uint8_t*>(ScratchDir::read(path).data()),
                                      ScratchDir::read(path).size(), false)) {
            return nullptr;
        }
        return image;
    }
};

TEST_F(SavingTest, WithoutACaptureNothingIsSaved) {
    testing_support::LogCapture log;
    EXPECT_FALSE(GXUtils::saveLastScreenShot(m_dir.file("a.png"), false, false));
    EXPECT_EQ(GXUtils::saveLastScreenShot(false, false), "");
    EXPECT_EQ(GXUtils::saveLastScreenShotToSystemAlbum("Zarvelle", false, false), "");
    EXPECT_TRUE(log.contains("D/GXUtils: saveLastScreenShot: no screenshot to save"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("a.png")));
    // The host must not hear of a saved picture when there was nothing to save.
    EXPECT_EQ(m_channel.countOf(GXActionCode::kSavedToAlbum), 0);
}

TEST_F(SavingTest, PngKeepsAlphaUnpremultipliedOnceAndJpegDropsIt) {
    capture();
    const std::string png = m_dir.file("photo.png");
    ASSERT_TRUE(GXUtils::saveLastScreenShot(png, false, true));
    eng::RefPtr<eng::Image> saved = decode(png);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), 40);
    EXPECT_EQ(saved->getHeight(), 20);
    // The file has to hold full red with alpha 128, not red darkened by its alpha. The tolerance
    // of 3 leaves room for rounding in 8-bit channels.
    EXPECT_TRUE(colorNear(pixelAt(*saved, 5, 5), eng::Color4B(255, 0, 0, 128), 3));
    EXPECT_TRUE(colorNear(pixelAt(*saved, 30, 5), eng::Color4B(0, 0, 0, 0)));

    // A second save of the same capture must not divide the colours again.
    ASSERT_TRUE(GXUtils::saveLastScreenShot(png, false, true));
    EXPECT_TRUE(colorNear(pixelAt(*decode(png), 5, 5), eng::Color4B(255, 0, 0, 128), 3));

    const std::string jpg = m_dir.file("photo.jpg");
    ASSERT_TRUE(GXUtils::saveLastScreenShot(jpg, true, false));
    eng::RefPtr<eng::Image> opaque = decode(jpg);
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->getSourceFormat(), eng::Image::Format::Jpeg);
    // This pixel was fully clear in the capture; JPEG has no alpha channel, so it decodes as
    // opaque.
    EXPECT_EQ(pixelAt(*opaque, 30, 5).a, 255);
}

TEST_F(SavingTest, AFileCaptureIsCopiedOrConvertedToJpeg) {
    const std::string file = writePicture("source.png", 6, 3, eng::Color4B(0, 0, 255, 255));
    ASSERT_NE(GXUtils::captureScreenFromFile(file), nullptr);
    const std::string copy = m_dir.file("copy.png");
    ASSERT_TRUE(GXUtils::saveLastScreenShot(copy, false, true));
    // A file capture keeps no image, so a PNG save hands on the source file byte for byte. The
    // JPEG below has to be encoded anew, which its decoded format confirms.
    EXPECT_EQ(ScratchDir::read(copy), ScratchDir::read(file));
    const std::string jpg = m_dir.file("copy.jpg");
    ASSERT_TRUE(GXUtils::saveLastScreenShot(jpg, true, false));
    eng::RefPtr<eng::Image> converted = decode(jpg);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->getSourceFormat(), eng::Image::Format::Jpeg);
    EXPECT_EQ(converted->getWidth(), 6);
}

TEST_F(SavingTest, TheTemporaryCopyIsCalledScreenshot) {
    capture();
    // The first flag selects JPEG and with it the extension; the returned path lies in the folder
    // the host named.
    EXPECT_EQ(GXUtils::saveLastScreenShot(true, false), temporaryFolder() + "screenshot.jpg");
    EXPECT_EQ(GXUtils::saveLastScreenShot(false, false), temporaryFolder() + "screenshot.png");
    EXPECT_TRUE(decode(temporaryFolder() + "screenshot.jpg"));
    EXPECT_TRUE(decode(temporaryFolder() + "screenshot.png"));

    // From here on the host names no folder, so there is no path to write to and the result is
    // empty.
    m_channel.setAnswer(GXActionCode::kTemporaryFolder, "");
    testing_support::LogCapture log;
    EXPECT_EQ(GXUtils::saveLastScreenShot(false, false), "");
    EXPECT_TRUE(log.contains("no temporary folder"));
}

TEST_F(SavingTest, AnUnwritablePathFailsWithoutALeftover) {
    capture();
    // Missing folders on the way to the target are not created; the save just fails.
    EXPECT_FALSE(GXUtils::saveLastScreenShot(m_dir.file("no/such/folder/photo.png"), false, false));
    // The folder exists this time, but the extension is not one that can be written, and no file
    // may be left behind.
    EXPECT_FALSE(GXUtils::saveLastScreenShot(m_dir.file("photo.gif"), false, false));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("photo.gif")));
}

TEST_F(SavingTest, TheAlbumGetsATimeStampedFileAndTheHostIsTold) {
    capture();
    // The answer has spaces in front, no closing slash and a newline at the end. The path below
    // can only match if the answer is trimmed and the slash put back.
    m_channel.setAnswer(GXActionCode::kAlbumFolder, "  " + albumFolder().substr(0, albumFolder().size() - 1) + "\n");
    const std::string path = GXUtils::saveLastScreenShotToSystemAlbum("Zarvelle", false, true);
    const std::string prefix = albumFolder() + "Zarvelle";
    // The name is the album name, a stamp of 14 digits and the 4 characters of ".png". Asserting
    // the length first keeps the substr calls below within range.
    ASSERT_EQ(path.size(), prefix.size() + 14 + 4) << path;
    EXPECT_EQ(path.substr(0, prefix.size()), prefix);
    const std::string stamp = path.substr(prefix.size(), 14);
    EXPECT_TRUE(std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; })) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".png");
    EXPECT_TRUE(decode(path));
    // Comparing whole lists proves that each message went out exactly once: the folder request
    // with the album name, the saved file with its path, and the closing message with no text.
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kAlbumFolder), std::vector<std::string>{"Zarvelle"});
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kSavedToAlbum), std::vector<std::string>{path});
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kAlbumSaveDone), std::vector<std::string>{""});
}

TEST_F(SavingTest, AlbumNamesThatCouldLeaveTheFolderAreRefused) {
    capture();
    // Any slash or ".." is enough for a refusal, even in "x..y", which would stay inside the
    // folder.
    for (const char* album : {"a/b", "..", "../Zarvelle", "x..y"}) {
        SCOPED_TRACE(album);
        testing_support::LogCapture log;
        EXPECT_EQ(GXUtils::saveLastScreenShotToSystemAlbum(album, false, false), "");
        EXPECT_TRUE(log.contains("refused album name"));
    }
    // Has to be checked before the next save, which does ask the host. A count of zero shows that
    // names are refused before any request is made.
    EXPECT_EQ(m_channel.countOf(GXActionCode::kAlbumFolder), 0);
    // An acceptable name still saves nothing when the host gives no folder, and no saved message
    // follows.
    m_channel.setAnswer(GXActionCode::kAlbumFolder, "");
    EXPECT_EQ(GXUtils::saveLastScreenShotToSystemAlbum("Zarvelle", false, false), "");
    EXPECT_EQ(m_channel.countOf(GXActionCode::kSavedToAlbum), 0);
    EXPECT_TRUE(std::filesystem::is_empty(albumFolder()));
}

}  // namespace
