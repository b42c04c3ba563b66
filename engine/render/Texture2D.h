#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

// An RGBA8 GL texture. Sizes are in pixels; the content size in points equals the pixel size
// (the engine draws textures at one point per pixel and scales the whole view instead).
// Row 0 of the uploaded data is texture coordinate v = 0. Main (GL) thread only.
class Texture2D : public Ref {
public:
    enum class Filter { Linear, Nearest };
    enum class Wrap { ClampToEdge, Repeat, MirroredRepeat };

    static Texture2D* createWithImage(Image* image);                    // autoreleased, or null
    static Texture2D* createWithData(const void* rgba, int width, int height, bool premultipliedAlpha);
    static Texture2D* createEmpty(int width, int height);              // transparent, for render targets

    ~Texture2D() override;

    bool initWithImage(Image* image);
    bool initWithData(const void* rgba, int width, int height, bool premultipliedAlpha);  // null data = transparent

    // ---- replacing pixels ----
    // Replaces the whole picture with the image's; the size may change (a render texture drawing
    // into this texture must then be re-attached). Keeps the filtering and wrap settings.
    bool updateWithImage(Image* image);
    // Replaces a sub-rectangle (x, y from the first row) with width x height RGBA pixels.
    bool updateWithData(const void* rgba, int x, int y, int width, int height);

    // ---- sampling ----
    void setFilter(Filter filter);                 // minification and magnification
    Filter getFilter() const { return m_filter; }
    void setAntiAliasTexParameters() { setFilter(Filter::Linear); }
    void setAliasTexParameters() { setFilter(Filter::Nearest); }
    void setWrap(Wrap s, Wrap t);
    Wrap getWrapS() const { return m_wrapS; }
    Wrap getWrapT() const { return m_wrapT; }

    // ---- facts ----
    GLuint getName() const { return m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }

protected:
    Texture2D() = default;

private:
    bool upload(const void* rgba, int width, int height);
    void applySampling();

    GLuint m_name = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = true;
    Filter m_filter = Filter::Linear;
    Wrap m_wrapS = Wrap::ClampToEdge;
    Wrap m_wrapT = Wrap::ClampToEdge;
};

}  // namespace eng
