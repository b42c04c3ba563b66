// Pictures and copies written while the writer is killed at random moments: the target is then
// either absent or one whole version of it, never half a file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr int kSide = 512;
constexpr int kRoundsPerWriter = 8;
constexpr int kWritesPerChild = 400;  // a child never outlives a broken parent by much

eng::RefPtr<eng::Image> noisePicture(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    for (uint8_t& byte : pixels) byte = uint8_t(random());
    eng::RefPtr<eng::Image> image(eng::Image::create());
    image->initWithRawData(pixels.data(), kSide, kSide, false);
    return image;
}

struct Writer {
    const char* name;
    const char* file;
    std::function<bool(int version, const std::string& path)> write;
    // Whether the bytes at the target are one whole version.
    std::function<bool(const std::string& bytes)> isWhole;
};

// Whether some file in the folder is shorter than `wholeSize`: a write is under way.
bool partFileIn(const std::string& folder, uintmax_t wholeSize) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const uintmax_t size = entry.file_size(error);
        if (!error && size < wholeSize) return true;
    }
    return false;
}

// Forks a child that writes the two versions in turn until killed. It is killed after it has
// begun 1 to 3 writes and then either a random stretch of work or, with midWrite, as soon as a
// file in the folder is seen half written. False when the child could not be run.
bool killWhileWriting(const Writer& writer, const std::string& path, uintmax_t wholeSize, bool midWrite,
                      std::mt19937& random) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(pipeEnds[0]);
        for (int i = 0; i < kWritesPerChild; ++i) {
            if (::write(pipeEnds[1], "w", 1) != 1 || !writer.write(i % 2, path)) ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char started;
    for (int n = int(random() % 3) + 1; n > 0 && ::read(pipeEnds[0], &started, 1) == 1; --n) {
    }
    if (midWrite) {
        const std::string folder = std::filesystem::path(path).parent_path().string();
        for (int polls = 0; polls < 200000 && !partFileIn(folder, wholeSize); ++polls) {
        }
    } else {
        volatile unsigned spin = 0;
        for (unsigned n = random() % 2000000; n > 0; --n) spin = spin + 1;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeEnds[0]);
    return true;
}

TEST(AtomicWriteKillTest, AKilledWriterLeavesNoFileOrAWholeOne) {
    testing_support::ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    const eng::RefPtr<eng::Image> versions[2] = {noisePicture(1), noisePicture(2)};
    std::vector<uint8_t> raw[2];
    for (int v = 0; v < 2; ++v) raw[v].assign(versions[v]->getData(), versions[v]->getData() + versions[v]->getDataLen());

    auto decodes = [&](const std::string& bytes, bool exact) {
        eng::RefPtr<eng::Image> image(eng::Image::create());
        if (!image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false)) return false;
        if (image->getWidth() != kSide || image->getHeight() != kSide) return false;
        if (!exact) return true;
        const std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
        return pixels == raw[0] || pixels == raw[1];
    };
    const Writer writers[] = {
        {"photo as PNG", "photo.png",
         [&](int v, const std::string& path) { return versions[v]->saveToFile(path, true); },
         [&](const std::string& bytes) { return decodes(bytes, true); }},
        {"photo as JPEG", "photo.jpg",
         [&](int v, const std::string& path) { return versions[v]->saveToFile(path, false); },
         [&](const std::string& bytes) { return decodes(bytes, false); }},
        {"copied file", "copy.bin",
         [&](int v, const std::string& path) { return eng::FileUtils::getInstance()->writeDataToFileAtomically(raw[v], path); },
         [&](const std::string& bytes) {
             return bytes == std::string(raw[0].begin(), raw[0].end()) || bytes == std::string(raw[1].begin(), raw[1].end());
         }},
    };

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        // Each writer in a folder of its own, so that any shorter file there is its part file.
        const std::string folder = dir.file(std::string(writer.file) + ".d/");
        std::filesystem::create_directories(folder);
        const std::string path = folder + writer.file;
        uintmax_t wholeSize = UINTMAX_MAX;
        for (int v = 0; v < 2; ++v) {
            ASSERT_TRUE(writer.write(v, path));
            wholeSize = std::min(wholeSize, std::filesystem::file_size(path));
        }
        for (int round = 0; round < kRoundsPerWriter; ++round) {
            std::filesystem::remove_all(folder);  // with the part files of killed writes
            std::filesystem::create_directories(folder);
            ASSERT_TRUE(killWhileWriting(writer, path, wholeSize, round % 2 == 1, random));
            if (!std::filesystem::exists(path)) continue;
            EXPECT_TRUE(writer.isWhole(testing_support::ScratchDir::read(path))) << "round " << round;
        }
    }
}

}  // namespace
