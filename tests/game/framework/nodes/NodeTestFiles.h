#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Texture2D.h"
#include "tests/support/GLTestFixture.h"

// A GL test whose search path holds small pictures written for it (opaque unless said):
//   base/none.png   2 x 2 transparent (the lazy placeholder)
//   a.png 8 x 8 red,  a_s.png 10 x 10 green,  a_s1.png 12 x 12 blue,  a_s2.png 14 x 14 yellow,
//   a_d.png 16 x 16 grey,  b.png 18 x 18 white,  half.png 4 x 4 red at alpha 128,
//   btn/play.png 20 x 10 magenta,  btn/play_s.png 22 x 10 cyan,
//   stripes.png 4 x 4, left half red, right half blue
class NodeFilesTest : public testing_support::GLTest {
protected:
    void SetUp() override;

    // The texture the cache holds for `file` (null when it was never loaded).
    static eng::Texture2D* cached(const std::string& file);
    // Runs frames until no background load is pending (bounded); false if one still is.
    bool finishAsyncLoads();
};
