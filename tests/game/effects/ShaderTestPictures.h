#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/render/Texture2D.h"

// Test pictures for the shader sprites and a CPU reference of their colour maths.
namespace shader_test {

constexpr int kSize = 64;  // pictures and renders are kSize x kSize
constexpr int kBlock = 8;  // the pictures are grids of kBlock x kBlock blocks

// The background every render is drawn over (a dark blue), as bytes.
extern const eng::Color4F kBackground;
extern const eng::Color4B kBackgroundBytes;

using Rgb = std::array<double, 3>;  // channels 0..1
Rgb rgbToHsl(const Rgb& c);
Rgb hslToRgb(const Rgb& hsl);

// The picture: block column = hue, block row = lightness, alternate rows less saturated; the top
// block row is transparent and the block at column 1, row 6 is half transparent.
eng::Color4B pictureTexel(int x, int y);
// The mask: four horizontal bands of different colours; block column 6 is transparent.
eng::Color4B maskTexel(int x, int y);
// A white square on black in the middle, for blurs.
eng::Color4B squareTexel(int x, int y);

// Nearest-filtered kSize x kSize textures of the pictures above (autoreleased).
eng::Texture2D* pictureTexture();
eng::Texture2D* maskTexture();
eng::Texture2D* squareTexture();

Rgb toRgb(const eng::Color4B& c);
eng::Color4B toBytes(const Rgb& c, double alpha);  // alpha 0..1

}  // namespace shader_test
