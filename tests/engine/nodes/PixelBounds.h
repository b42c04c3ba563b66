#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace testing_support {

// The smallest rectangle (columns and rows from the top-left, in pixels) holding every pixel
// whose brightest channel is above `threshold`; zero size when there is none.
eng::Rect litBounds(const eng::Image& image, int threshold = 64);
int litPixelCount(const eng::Image& image, int threshold = 64);

}  // namespace testing_support
