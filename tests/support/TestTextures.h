#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace testing_support {

// A width x height texture of one premultiplied colour (autoreleased).
eng::Texture2D* solidTexture(const eng::Color4B& color, int width = 4, int height = 4);

// A texture whose four quadrants have the given colours, top-left first (autoreleased); shows
// at a glance whether a picture came out turned or mirrored.
eng::Texture2D* quadrantTexture(int size, const eng::Color4B& topLeft, const eng::Color4B& topRight,
                                const eng::Color4B& bottomLeft, const eng::Color4B& bottomRight);

// An axis-aligned quad covering `rect` with the whole texture and one vertex colour.
eng::Quad quadFor(const eng::Rect& rect, const eng::Color4B& color = eng::Color4B::WHITE);

}  // namespace testing_support
