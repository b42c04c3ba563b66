#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// A picture in memory: RGBA, 8 bits per channel, rows top to bottom, tightly packed.
// Decodes PNG and JPEG (from a file or memory) and saves PNG and JPEG. Decoded PNGs have their
// alpha premultiplied into the colour unless the process-wide switch says otherwise; JPEGs are
// opaque. Bad, truncated or unknown data, and pictures larger than a texture can be or than their
// bytes can hold, make the init return false with one log line and leave the image as it was.
//
// Images carry no GL state; decoding may run on any thread.
class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg };

    Image() = default;                                      // owned by the creator (count 1)
    static Image* create();                                 // an empty image, autoreleased

    // ---- filling ----
    bool initWithImageFile(const std::string& filename);    // resolved through FileUtils
    bool initWithImageData(const uint8_t* data, size_t size);
    bool initWithImageData(const uint8_t* data, size_t size, bool premultiplyPng);  // ignores the switch
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha);
    bool initWithSize(int width, int height);               // transparent black, premultiplied

    // ---- saving (the format follows the extension: .png, .jpg or .jpeg) ----
    // Without alpha a PNG is written as RGB; JPEG never has alpha. Pixels are written as they are,
    // atomically: a reader (or a crash) never meets half a picture at `path`.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;

    // ---- pixels ----
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    uint8_t* getData() { return m_pixels.data(); }
    const uint8_t* getData() const { return m_pixels.data(); }
    size_t getDataLen() const { return m_pixels.size(); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }  // relabels only
    bool hasAlpha() const { return m_hasAlpha; }            // false for JPEGs and opaque PNGs
    Format getSourceFormat() const { return m_format; }
    void flipVertically();                                  // swaps rows top for bottom

    // Whether decoded PNGs get premultiplied alpha (on by default). The value is read when a
    // decode starts, so a loader that captures it can hand the decode to another thread.
    static void setPNGPremultipliedAlphaEnabled(bool enabled) { s_premultiplyPng = enabled; }
    static bool isPNGPremultipliedAlphaEnabled() { return s_premultiplyPng; }

    // The largest width or height a decode accepts: pictures beyond it could never become a
    // texture. The renderer sets it to the GL maximum texture size; before that it is a fixed cap.
    static constexpr int kDefaultMaxDimension = 8192;
    static void setMaxDimension(int pixels) { s_maxDimension = pixels; }
    static int getMaxDimension() { return s_maxDimension; }

    static Format detectFormat(const uint8_t* data, size_t size);

private:
    bool decode(const uint8_t* data, size_t size, bool premultiplyPng, const std::string& what);
    void assign(std::vector<uint8_t>&& pixels, int width, int height, bool premultiplied, bool hasAlpha, Format format);

    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    bool m_hasAlpha = false;
    Format m_format = Format::Unknown;

    static std::atomic<bool> s_premultiplyPng;
    static std::atomic<int> s_maxDimension;
};

}  // namespace eng
