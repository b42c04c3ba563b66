// PNG through libpng's simplified API, which keeps libpng's longjmp error handling inside the
// library and reports failures in png_image::message.
#include <png.h>

#include <cstring>

#include "engine/render/ImageCodecs.h"

namespace eng {

namespace {

// Deflate never expands its input more than about 1032 times.
constexpr uint64_t kMaxDeflateRatio = 1032;

// The fewest bytes the filtered rows of the picture take before compression, from the bit depth
// and colour type of its header (the first chunk, which libpng has already checked).
uint64_t minimumRawBytes(const uint8_t* data, uint64_t width, uint64_t height) {
    const uint8_t bitDepth = data[24];
    const uint8_t colourType = data[25];
    const uint64_t channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    return height * (1 + (width * channels * bitDepth + 7) / 8);
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, int maxDimension, DecodedPixels& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        return false;
    }
    error = checkDimensions(image.width, image.height, maxDimension);
    if (error.empty() && minimumRawBytes(data, image.width, image.height) > size * kMaxDeflateRatio) {
        error = describeOverclaim(image.width, image.height, size);
    }
    if (!error.empty()) {
        png_image_free(&image);
        return false;
    }
    bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ||
                    (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    out.rgba = std::move(pixels);
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.hasAlpha = hasAlpha;
    return true;
}

bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out,
               std::string& error) {
    std::vector<uint8_t> rgb;
    const uint8_t* pixels = rgba;
    if (!withAlpha) {
        size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        rgb.resize(count * 3);
        for (size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        pixels = rgb.data();
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels, 0, nullptr)) {
        error = image.message;
        return false;
    }
    out.resize(bytes);
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels, 0, nullptr)) {
        error = image.message;
        return false;
    }
    out.resize(bytes);
    return true;
}

}  // namespace eng
