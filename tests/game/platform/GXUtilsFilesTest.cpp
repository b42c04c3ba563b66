/*
 * Exercises the file helpers of GXUtils against real folders and files on disk, and the asset
 * listing against a scripted host channel. Results are checked independently through stat and a
 * plain stream read, not just through GXUtils itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "engine/io/FileUtils.h"
#include "game/platform/GXUtils.h"
#include "tests/game/platform/GXTestFixture.h"

namespace {

// Binary mode keeps line endings untouched. A file that can't be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class GXUtilsFilesTest : public gx_test::GXTest {};

TEST_F(GXUtilsFilesTest, WritableSubFoldersAreCreatedLevelByLevel) {
    const std::string root = eng::FileUtils::getInstance()->getWritablePath();
    EXPECT_EQ(GXUtils::getWritableFolderPath(""), root);
    const mode_t oldMask = ::umask(0);  // so the folders show the mode they were made with
    // The surrounding spaces are trimmed and a closing slash is added, so callers can append a
    // file name directly.
    const std::string made = GXUtils::getWritableFolderPath("  photos/2024 ");
    ::umask(oldMask);
    EXPECT_EQ(made, root + "photos/2024/");
    EXPECT_TRUE(isDirectory(made));
    for (const std::string& level : {root + "photos", made}) {
        struct stat info {};
        ASSERT_EQ(::stat(level.c_str(), &info), 0);
        // The mask strips the file type bits from st_mode and leaves the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0755u) << level;
    }
    EXPECT_EQ(GXUtils::getCachesFolderPath("photos/"), root + "photos/");  // existing levels are kept
}

TEST_F(GXUtilsFilesTest, CopyIsByteForByteAndDeleteRemoves) {
    // The length is given because the data holds a zero byte; without it the string would end
    // after four bytes. The line endings would also reveal a copy made in text mode.
    const std::string bytes("\x89PNG\0\r\n\x1a\n tail", 14);
    const std::string from = writeFile("in.bin", bytes);
    const std::string to = path("out.bin");
    EXPECT_TRUE(GXUtils::fileExists(from));
    ASSERT_TRUE(GXUtils::copyFile(from, to));
    EXPECT_EQ(readAll(to), bytes);
    EXPECT_TRUE(GXUtils::deleteFile(to));
    EXPECT_FALSE(GXUtils::fileExists(to));
    // The target was deleted just above, so its absence afterwards shows that a failed copy
    // doesn't create an empty file.
    EXPECT_FALSE(GXUtils::copyFile(path("missing.bin"), to));
    EXPECT_FALSE(GXUtils::fileExists(to));
}

TEST_F(GXUtilsFilesTest, AssetFolderListingsComeFromTheHost) {
    // The answer is a list split at "|", and the empty entries at its end must not become files.
    // Results get the folder as prefix and are appended, so "kept" stays first.
    m_channel.setAnswer(28, "a.png|b.png||");
    std::vector<std::string> files{"kept"};
    GXUtils::getFolderFiles("pen", files, ".png");
    EXPECT_EQ(m_channel.last().text, "pen|.png");
    EXPECT_EQ(files, (std::vector<std::string>{"kept", "pen/a.png", "pen/b.png"}));

    m_channel.setAnswer(28, "");
    GXUtils::getFolderFiles("none", files, ".png");
    EXPECT_EQ(files.size(), 3u);
}

}  // namespace
