/*
 * Fills an RGBA picture from encoded bytes, raw pixels or nothing, and writes it back out through
 * the codecs. File and memory loads meet in decode(), which picks a codec from the leading bytes,
 * decodes into a local buffer, premultiplies PNGs on request and hands the result to assign(). The
 * fill paths change the members only in assign(), after their checks have passed, so a failed load
 * keeps the previous picture. Two process-wide atomics steer decoding: the premultiply switch and
 * the size limit.
 */
#include "engine/render/Image.h"

#include <cctype>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageCodecs.h"

namespace eng {

// Atomic because a setter may run on one thread while a decode reads the value on another.
std::atomic<bool> Image::s_premultiplyPng{true};
std::atomic<int> Image::s_maxDimension{Image::kDefaultMaxDimension};

namespace {

constexpr int kJpegQuality = 90;

void premultiply(std::vector<uint8_t>& rgba) {
    // Testing i + 3 also copes with an empty buffer, where size() - 3 would wrap round to a huge
    // number.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        // Rounded, so that a straight colour survives premultiply then unpremultiply at high alpha.
        rgba[i] = static_cast<uint8_t>((rgba[i] * a + 127) / 255);
        // Adding 127 before the division rounds to nearest: 201 at alpha 128 gives 25855 / 255 =
        // 101, where plain truncation would give 100.
        rgba[i + 1] = static_cast<uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
}

bool endsWith(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The length test comes first, since size() - n would wrap for a text shorter than the suffix
    // and compare() would then throw.
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

}  // namespace

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data && size >= sizeof(kPng) && std::memcmp(data, kPng, sizeof(kPng)) == 0) return Format::Png;
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::initWithImageFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(filename);
    if (path.empty()) return false;  // FileUtils has said which name it could not find
    std::vector<uint8_t> data = files->getDataFromFile(path);
    if (data.empty()) {
        engineLog("Image", "cannot decode " + path + ": the file is empty or unreadable");
        return false;
    }
    return decode(data.data(), data.size(), isPNGPremultipliedAlphaEnabled(), path);
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    return initWithImageData(data, size, isPNGPremultipliedAlphaEnabled());
}

bool Image::initWithImageData(const uint8_t* data, size_t size, bool premultiplyPng) {
    return decode(data, size, premultiplyPng, "data of " + std::to_string(size) + " bytes");
}

bool Image::decode(const uint8_t* data, size_t size, bool premultiplyPng, const std::string& what) {
    Format format = detectFormat(data, size);
    if (format == Format::Unknown) {
        engineLog("Image", "cannot decode " + what + ": not a PNG or JPEG");
        return false;
    }
    DecodedPixels decoded;
    std::string error;
    const int maxDimension = getMaxDimension();
    bool ok = format == Format::Png ? decodePng(data, size, maxDimension, decoded, error)
                                    : decodeJpeg(data, size, maxDimension, decoded, error);
    if (!ok) {
        engineLog("Image", "cannot decode " + what + ": " + error);
        return false;
    }
    // JPEGs ignore the switch. They are still labelled premultiplied below, as is a PNG without
    // alpha, while a PNG with alpha and the switch off is labelled straight.
    bool premultiplied = format == Format::Png && premultiplyPng;
    if (premultiplied) premultiply(decoded.rgba);
    // Opaque pixels read the same either way.
    assign(std::move(decoded.rgba), decoded.width, decoded.height, premultiplied || !decoded.hasAlpha,
           decoded.hasAlpha, format);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha) {
    if (!rgba || width <= 0 || height <= 0) {
        engineLog("Image", "initWithRawData needs pixels and a positive size");
        return false;
    }
    // Widened before multiplying: 40000 x 20000 x 4 is 3.2 billion, beyond a 32-bit int.
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    assign(std::vector<uint8_t>(rgba, rgba + bytes), width, height, premultipliedAlpha, true, Format::Unknown);
    return true;
}

bool Image::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        engineLog("Image", "initWithSize needs a positive size");
        return false;
    }
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    assign(std::vector<uint8_t>(bytes, 0), width, height, true, true, Format::Unknown);
    return true;
}

void Image::assign(std::vector<uint8_t>&& pixels, int width, int height, bool premultiplied, bool hasAlpha,
                   Format format) {
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    m_hasAlpha = hasAlpha;
    m_format = format;
}

void Image::flipVertically() {
    size_t stride = static_cast<size_t>(m_width) * 4;
    std::vector<uint8_t> row(stride);
    // The indices meet in the middle: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays.
    // An empty image starts with bottom at -1, so nothing runs.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = m_pixels.data() + stride * static_cast<size_t>(top);
        uint8_t* b = m_pixels.data() + stride * static_cast<size_t>(bottom);
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    if (isEmpty()) {
        engineLog("Image", "cannot save " + path + ": the image is empty");
        return false;
    }
    // Lowered only for the extension test, so .PNG works too; the file is written under the path
    // as given.
    std::string lower = path;
    // tolower() is undefined for most negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<uint8_t> encoded;
    std::string error;
    bool ok = false;
    if (endsWith(lower, ".png")) {
        ok = encodePng(m_pixels.data(), m_width, m_height, withAlpha, encoded, error);
    } else if (endsWith(lower, ".jpg") || endsWith(lower, ".jpeg")) {
        ok = encodeJpeg(m_pixels.data(), m_width, m_height, kJpegQuality, encoded, error);
    } else {
        error = "the extension is neither .png nor .jpg";
    }
    if (!ok) {
        engineLog("Image", "cannot save " + path + ": " + error);
        return false;
    }
    // Reached only once the whole picture is encoded in memory, so an encoding failure leaves an
    // existing file untouched.
    return FileUtils::getInstance()->writeDataToFileAtomically(encoded, path);
}

}  // namespace eng
