#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"

namespace eng {

// Placeholder until the command-queue renderer lands: the frame interface the director calls.
class Renderer {
public:
    void beginFrame(const Rect& viewportPixels, const Mat4& projection);
    void render();
    void endFrame();
};

}  // namespace eng
