/*
 * Reads and writes single pixels of four-byte RGBA images, flood fills an area bounded by border
 * colours, and converts colour channels to and from premultiplied alpha. The fill works on a stack
 * of seeds: fillColor takes one, fillLine paints its row to the left and right, and searchNewSeed
 * looks along the rows above and below the painted span for places to go on. The image itself is
 * the only record of progress, because pixels that already have the fill colour give no new seeds.
 * All changes are made in place.
 */
#include "game/painting/GXGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Image.h"

namespace {

bool inside(const eng::Image* image, int x, int y) {
    return image && x >= 0 && y >= 0 && x < image->getWidth() && y < image->getHeight();
}

// Does no range check, so callers test inside() first. The cast makes the index arithmetic run in
// size_t rather than int.
const uint8_t* pixel(const eng::Image* image, int x, int y) {
    return image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
}

bool isBorder(const eng::Image* image, int x, int y, const std::vector<eng::Color4B>& borders,
              int tolerance) {
    return GXGraphics::ccc4BEqual(GXGraphics::getImagePointColor(image, x, y), borders, tolerance);
}

template <typename Channel>
void forEachColourChannel(eng::Image* image, Channel channel) {
    if (!image) return;
    uint8_t* p = image->getData();
    const size_t count = static_cast<size_t>(image->getWidth()) * image->getHeight();
    for (size_t i = 0; i < count; ++i, p += 4) {
        // Alpha is passed along but not written, so all three channels are computed from the same
        // value.
        for (int c = 0; c < 3; ++c) p[c] = channel(p[c], p[3]);
    }
}

}  // namespace

// ---- single pixels ----

eng::Color4B GXGraphics::getImagePointColor(const eng::Image* image, int x, int y) {
    // Outside the image the answer is transparent black, which a caller cannot tell from a real
    // pixel of that colour.
    if (!inside(image, x, y)) return eng::Color4B::TRANSPARENT_BLACK;
    const uint8_t* p = pixel(image, x, y);
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

void GXGraphics::getImagePointColor(const eng::Image* image, int x, int y, eng::Color4B& out) {
    out = getImagePointColor(image, x, y);
}

void GXGraphics::setImagePointColor(eng::Image* image, int x, int y, const eng::Color4B& color) {
    if (!inside(image, x, y)) return;
    uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool GXGraphics::ccc4BEqual(const eng::Color4B& color, const std::vector<eng::Color4B>& colors,
                            int tolerance) {
    for (const eng::Color4B& k : colors) {
        // The tolerance applies to the sum over four channels, not to each one: differences of 4,
        // 3, 3 and 0 pass with a tolerance of 10 but not with 9. An empty list matches nothing,
        // which leaves a fill bounded by the image edges alone.
        const int difference = std::abs(color.r - k.r) + std::abs(color.g - k.g) + std::abs(color.b - k.b) +
                               std::abs(color.a - k.a);
        if (difference <= tolerance) return true;
    }
    return false;
}

// ---- flood fill ----

int GXGraphics::fillLine(eng::Image* image, const eng::Vec2& point, const eng::Color4B& fill,
                         const std::vector<eng::Color4B>& borders, bool leftwards, int tolerance) {
    if (!image) return 0;
    const int y = static_cast<int>(std::floor(point.y));
    const int width = image->getWidth();
    const int step = leftwards ? -1 : 1;
    const int stop = leftwards ? 0 : width - 1;  // the edge column itself is never painted
    int painted = 0;
    // The rightward pass starts on the seed pixel and the leftward pass one beside it, so the seed
    // is painted and counted once.
    for (int x = static_cast<int>(std::floor(point.x)) + (leftwards ? -1 : 0);
         leftwards ? x > stop : x < stop; x += step) {
        if (isBorder(image, x, y, borders, tolerance)) break;
        setImagePointColor(image, x, y, fill);
        ++painted;
    }
    return painted;
}

void GXGraphics::searchNewSeed(eng::Image* image, std::vector<eng::Vec2>& seeds, int row, int xl, int xr,
                               const eng::Color4B& fill, const std::vector<eng::Color4B>& borders,
                               int tolerance) {
    // The outermost rows are not seeded, so the fill does not spread into them from inside.
    if (!image || row <= 0 || row >= image->getHeight() - 1) return;
    bool inRun = false;
    int lastOpen = xl;
    for (int x = xl; x <= xr; ++x) {
        // Skipping pixels in the fill colour is what lets the loop in fillColor end, since painted
        // spans are not seeded again.
        const bool open =
            getImagePointColor(image, x, row) != fill && !isBorder(image, x, row, borders, tolerance);
        if (open) {
            inRun = true;
            lastOpen = x;
        } else if (inRun) {
            // One seed per open run is enough, because fillLine spreads from it both ways. For a
            // span from 2 to 8 with a border at 5, the seeds are 4 and 8, the last one added after
            // the loop.
            seeds.emplace_back(static_cast<float>(lastOpen), static_cast<float>(row));
            inRun = false;
        }
    }
    if (inRun) seeds.emplace_back(static_cast<float>(lastOpen), static_cast<float>(row));
}

void GXGraphics::fillColor(eng::Image* image, const eng::Vec2& seed, const eng::Color4B& fill,
                           const std::vector<eng::Color4B>& borders, int tolerance) {
    if (!image || image->isEmpty()) return;
    const int width = image->getWidth();
    const int height = image->getHeight();
    std::vector<eng::Vec2> seeds;
    // A seed outside the image is moved to the nearest pixel instead of being refused.
    seeds.emplace_back(std::clamp(std::floor(seed.x), 0.0f, static_cast<float>(width - 1)),
                       std::clamp(std::floor(seed.y), 0.0f, static_cast<float>(height - 1)));
    while (!seeds.empty()) {
        const eng::Vec2 point = seeds.back();
        seeds.pop_back();
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y);
        const int left = fillLine(image, point, fill, borders, true, tolerance);
        const int right = fillLine(image, point, fill, borders, false, tolerance);
        const int xl = std::max(0, x - left);
        // The right count includes the seed, hence the minus one: a seed at 5 with 3 painted left
        // and 4 right gives the span 2 to 8. When nothing was painted, xr falls below xl and no
        // row is searched. Searching just this span keeps the fill from slipping through diagonal
        // gaps in a border.
        const int xr = std::min(x + right - 1, width - 1);
        searchNewSeed(image, seeds, y - 1, xl, xr, fill, borders, tolerance);
        searchNewSeed(image, seeds, y + 1, xl, xr, fill, borders, tolerance);
    }
}

void GXGraphics::fillColor(eng::Image* image, const eng::Vec2& seed, const eng::Color4B& fill,
                           const eng::Color4B& border, int tolerance) {
    fillColor(image, seed, fill, std::vector<eng::Color4B>{border}, tolerance);
}

// ---- alpha ----

void GXGraphics::blendAlpha(eng::Image* image) {
    // Division rounds down: 200 at alpha 128 becomes 100.
    forEachColourChannel(image, [](int c, int a) { return static_cast<uint8_t>(c * a / 255); });
}

// Reverses blendAlpha only approximately: 100 at alpha 128 gives 199, not the 200 it came from. At
// alpha 0 the colour cannot be recovered and is left as it is. The cap handles colours above their
// alpha, such as 200 at alpha 100, which would give 510 and wrap in a byte.
void GXGraphics::unblendAlpha(eng::Image* image) {
    forEachColourChannel(image, [](int c, int a) {
        return a == 0 ? static_cast<uint8_t>(c) : static_cast<uint8_t>(std::min(255, c * 255 / a));
    });
}
