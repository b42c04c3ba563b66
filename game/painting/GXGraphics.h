#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace eng {
class Image;
}

// Pixel utilities on engine images (RGBA, 8 bits per channel, rows top first): single pixels,
// a tolerance-based scanline flood fill, and converting between straight and premultiplied alpha.
// Pixels outside the image read as transparent black and are never written. Null images are
// ignored.
class GXGraphics {
public:
    GXGraphics() = delete;

    // ---- single pixels ----
    static eng::Color4B getImagePointColor(const eng::Image* image, int x, int y);
    static void getImagePointColor(const eng::Image* image, int x, int y, eng::Color4B& out);
    static void setImagePointColor(eng::Image* image, int x, int y, const eng::Color4B& color);
    static void getPointColor(const eng::Image* image, int x, int y, eng::Color4B& out) {
        getImagePointColor(image, x, y, out);
    }
    static void setPointColor(eng::Image* image, int x, int y, const eng::Color4B& color) {
        setImagePointColor(image, x, y, color);
    }

    // True when the sum of the four channel differences to some colour of the list is at most
    // `tolerance`.
    static bool ccc4BEqual(const eng::Color4B& color, const std::vector<eng::Color4B>& colors, int tolerance);

    // ---- flood fill ----
    // Paints the area around `seed` (clamped into the image) with `fill`, up to pixels that match
    // a border colour within `tolerance`. The outermost frame of the image is never painted,
    // except along the seed's own row.
    static void fillColor(eng::Image* image, const eng::Vec2& seed, const eng::Color4B& fill,
                          const std::vector<eng::Color4B>& borders, int tolerance);
    static void fillColor(eng::Image* image, const eng::Vec2& seed, const eng::Color4B& fill,
                          const eng::Color4B& border, int tolerance);
    // Paints row ⌊point.y⌋ from column ⌊point.x⌋ rightwards (inclusive) or from the column before it
    // leftwards, up to a border pixel; the last column (rightwards) and column 0 (leftwards) are
    // never painted. Returns the number of pixels painted.
    static int fillLine(eng::Image* image, const eng::Vec2& point, const eng::Color4B& fill,
                        const std::vector<eng::Color4B>& borders, bool leftwards, int tolerance);
    // Pushes the rightmost pixel of every open run (not the fill colour, no border) of `row`
    // between columns xl and xr; rows on the image's top and bottom edge are skipped.
    static void searchNewSeed(eng::Image* image, std::vector<eng::Vec2>& seeds, int row, int xl, int xr,
                              const eng::Color4B& fill, const std::vector<eng::Color4B>& borders,
                              int tolerance);

    // ---- alpha ----
    static void blendAlpha(eng::Image* image);    // colour ⌊c × a / 255⌋: premultiplies
    static void unblendAlpha(eng::Image* image);  // colour ⌊c × 255 / a⌋ up to 255; alpha-0 pixels stay
};
