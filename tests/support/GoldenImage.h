#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"

namespace testing_support {

// Compares `actual` with tests/golden/<name>.png: same size, every channel of every pixel within
// `tolerance`. The golden's bytes are compared as stored (no premultiplying on load).
// A missing golden fails, unless ZARVELLE_UPDATE_GOLDEN=1 is set: then `actual` is written as the
// golden (look at it before committing). On a mismatch <name>.actual.png and <name>.diff.png (the
// differing pixels in red over a faded copy) are written to golden-out/ in the build directory.
::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int tolerance = 3);

}  // namespace testing_support
