/*
 * Finds and counts the bright pixels of a rendered image, so that tests can check where something
 * was drawn without a golden picture.
 */
#include "tests/engine/nodes/PixelBounds.h"

#include <algorithm>

namespace testing_support {

namespace {

bool lit(const eng::Image& image, int x, int y, int threshold) {
    // Expects four bytes per pixel and coordinates inside the image; alpha plays no part.
    const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return std::max({p[0], p[1], p[2]}) > threshold;
}

}  // namespace

eng::Rect litBounds(const eng::Image& image, int threshold) {
    // Starts inside out, so the first lit pixel sets all four bounds and maxX stays -1 when there
    // is none.
    int minX = image.getWidth(), minY = image.getHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (!lit(image, x, y, threshold)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return eng::Rect::ZERO;
    // Both bounds are inclusive, hence the + 1: one lit pixel gives a 1x1 rectangle.
    return eng::Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                     static_cast<float>(maxY - minY + 1));
}

int litPixelCount(const eng::Image& image, int threshold) {
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) count += lit(image, x, y, threshold) ? 1 : 0;
    }
    return count;
}

}  // namespace testing_support
