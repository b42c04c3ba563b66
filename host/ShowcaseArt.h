#pragma once

#include "engine/base/Color.h"

namespace eng {
class Texture2D;
}

namespace host {

// Pictures for the showcase drawn in code, so it needs no asset: soft-edged shapes with a little
// shading, registered in the texture cache under "showcase/<shape>". Null when GL refuses.
class ShowcaseArt {
public:
    enum class Shape { Ball, Star, Heart, Spark };

    static eng::Texture2D* texture(Shape shape, int size, const eng::Color3B& color);
};

}  // namespace host
