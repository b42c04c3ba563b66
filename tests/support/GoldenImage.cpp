/*
 * Checks a rendered image against a stored PNG and leaves pictures behind when they disagree.
 * matchesGolden reads and decodes the golden, compares the sizes, and only then lets diffImage
 * walk both pixel buffers. That order matters, because diffImage uses one offset for both buffers
 * and checks no bounds itself. The count of differing pixels decides the result, and the diff
 * picture is saved only if that count isn't zero.
 */
#include "tests/support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/RefPtr.h"

namespace testing_support {

namespace {

std::string goldenPath(const std::string& name) { return std::string(ZARVELLE_SOURCE_DIR) + "/tests/golden/" + name + ".png"; }

std::string outputDirectory() { return std::string(ZARVELLE_BINARY_DIR) + "/golden-out/"; }

// Only the exact value "1" turns updating on; "true" or "yes" leaves it off.
bool updateRequested() {
    const char* value = std::getenv("ZARVELLE_UPDATE_GOLDEN");
    return value && std::string(value) == "1";
}

// False means the file could not be opened. An empty file still returns true, with no bytes in
// `data`.
bool readFile(const std::string& path, std::vector<uint8_t>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A faded grey copy of `actual` with the differing pixels in red; counts them.
eng::RefPtr<eng::Image> diffImage(const eng::Image& actual, const eng::Image& golden, int tolerance, size_t& differing) {
    eng::RefPtr<eng::Image> diff(eng::Image::create());
    diff->initWithSize(actual.getWidth(), actual.getHeight());
    differing = 0;
    const uint8_t* a = actual.getData();
    const uint8_t* g = golden.getData();
    uint8_t* d = diff->getData();
    for (size_t i = 0; i < actual.getDataLen(); i += 4) {
        bool same = true;
        // Widening to int keeps the difference signed. Alpha is compared like the colours, and a
        // difference equal to the tolerance still passes.
        for (int c = 0; c < 4; ++c) same = same && std::abs(int(a[i + c]) - int(g[i + c])) <= tolerance;
        if (same) {
            // The channel sum is at most 765, and 765 / 12 is 63, so the grey runs from 128 for
            // black to 191 for white. That pale range lets the red pixels stand out.
            auto grey = static_cast<uint8_t>(128 + (a[i] + a[i + 1] + a[i + 2]) / 12);
            d[i] = d[i + 1] = d[i + 2] = grey;
        } else {
            ++differing;
            d[i] = 255;
            d[i + 1] = d[i + 2] = 0;
        }
        // The diff is opaque throughout, so pixels that differ only in alpha, or are transparent
        // in `actual`, remain visible.
        d[i + 3] = 255;
    }
    return diff;
}

}  // namespace

::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int tolerance) {
    // Tested before the golden is looked up, so an empty image can't be written as a new golden in
    // update mode.
    if (actual.isEmpty()) return ::testing::AssertionFailure() << "the image to compare with '" << name << "' is empty";
    std::string path = goldenPath(name);
    std::vector<uint8_t> data;
    // Update mode matters only when the file can't be read. An existing golden is compared as
    // usual even with the variable set, so delete it first to replace it.
    if (!readFile(path, data)) {
        if (!updateRequested()) {
            return ::testing::AssertionFailure() << "no golden " << path << "; run with ZARVELLE_UPDATE_GOLDEN=1 to write it";
        }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!actual.saveToFile(path)) return ::testing::AssertionFailure() << "cannot write golden " << path;
        return ::testing::AssertionSuccess() << "wrote golden " << path;
    }
    eng::RefPtr<eng::Image> golden(eng::Image::create());
    if (!golden->initWithImageData(data.data(), data.size(), false)) {
        return ::testing::AssertionFailure() << "golden " << path << " does not decode";
    }
    if (golden->getWidth() != actual.getWidth() || golden->getHeight() != actual.getHeight()) {
        return ::testing::AssertionFailure() << "size " << actual.getWidth() << "x" << actual.getHeight()
                                             << " differs from the golden's " << golden->getWidth() << "x"
                                             << golden->getHeight();
    }
    size_t differing = 0;
    eng::RefPtr<eng::Image> diff = diffImage(actual, *golden, tolerance, differing);
    if (differing == 0) return ::testing::AssertionSuccess();
    std::filesystem::create_directories(outputDirectory());
    // Nothing removes these files on a later success, so pictures from an earlier failure can
    // still be lying here.
    actual.saveToFile(outputDirectory() + name + ".actual.png");
    diff->saveToFile(outputDirectory() + name + ".diff.png");
    return ::testing::AssertionFailure() << differing << " pixel(s) differ from " << path << " by more than "
                                         << tolerance << "; see " << outputDirectory() << name << ".diff.png";
}

}  // namespace testing_support
