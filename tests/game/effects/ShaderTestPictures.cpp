/*
 * Generates the test pictures texel by texel and converts colours between RGB, HSL and bytes. Each
 * texel function is pure, so tests can compute the expected colour of a position as well as upload
 * the whole picture. The texture functions pass a texel function to textureOf, which fills a
 * buffer and creates the texture from it. Colours with alpha are stored premultiplied.
 */
#include "tests/game/effects/ShaderTestPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace shader_test {

const eng::Color4F kBackground(0.1f, 0.1f, 0.4f, 1.0f);
const eng::Color4B kBackgroundBytes(26, 26, 102, 255);

Rgb rgbToHsl(const Rgb& c) {
    double maxC = std::max({c[0], c[1], c[2]});
    double minC = std::min({c[0], c[1], c[2]});
    double l = (maxC + minC) / 2.0;
    double delta = maxC - minC;
    // Greys have no hue, and returning here also avoids dividing by a zero delta below.
    if (delta <= 0.0) return {0.0, 0.0, l};
    double s = l < 0.5 ? delta / (maxC + minC) : delta / (2.0 - maxC - minC);
    double h = 0.0;
    if (c[0] >= maxC) {
        h = (c[1] - c[2]) / delta;
    } else if (c[1] >= maxC) {
        h = 2.0 + (c[2] - c[0]) / delta;
    } else {
        h = 4.0 + (c[0] - c[1]) / delta;
    }
    h /= 6.0;
    // Subtracting the floor wraps a negative hue into 0..1. For (1, 0, 0.5) h is -0.5 / 6 =
    // -0.083, which becomes 0.917.
    return {h - std::floor(h), s, l};
}

namespace {

// t is a hue shifted by up to a third, so one wrap in either direction is enough to bring it back
// into 0..1.
double hueToRgb(double p, double q, double t) {
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

eng::Color4B premultiplied(const Rgb& c, double alpha) {
    return toBytes({c[0] * alpha, c[1] * alpha, c[2] * alpha}, alpha);
}

eng::Texture2D* textureOf(const std::function<eng::Color4B(int, int)>& texel) {
    std::vector<eng::Color4B> pixels(static_cast<size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) pixels[static_cast<size_t>(y * kSize + x)] = texel(x, y);
    }
    eng::Texture2D* texture = eng::Texture2D::createWithData(pixels.data(), kSize, kSize, true);
    // Nearest filtering keeps block edges sharp, so a rendered pixel shows one texel and not a
    // mixture.
    texture->setAliasTexParameters();
    return texture;
}

}  // namespace

Rgb hslToRgb(const Rgb& hsl) {
    if (hsl[1] <= 0.0) return {hsl[2], hsl[2], hsl[2]};
    double q = hsl[2] < 0.5 ? hsl[2] * (1.0 + hsl[1]) : hsl[2] + hsl[1] - hsl[2] * hsl[1];
    double p = 2.0 * hsl[2] - q;
    return {hueToRgb(p, q, hsl[0] + 1.0 / 3.0), hueToRgb(p, q, hsl[0]), hueToRgb(p, q, hsl[0] - 1.0 / 3.0)};
}

eng::Color4B pictureTexel(int x, int y) {
    int column = x / kBlock;
    int row = y / kBlock;
    if (row == 0) return eng::Color4B(0, 0, 0, 0);
    // Row 0 has already returned, so lightness runs from 0.15 in row 1 to 0.85 in row 7. Odd rows
    // get saturation 0.9.
    Rgb rgb = hslToRgb({column / 8.0, row % 2 ? 0.9 : 0.45, 0.15 + 0.7 * (row - 1) / 6.0});
    return premultiplied(rgb, column == 1 && row == 6 ? 0.5 : 1.0);
}

eng::Color4B maskTexel(int x, int y) {
    if (x / kBlock == 6) return eng::Color4B(0, 0, 0, 0);
    static const eng::Color4B kBands[4] = {
        {220, 40, 40, 255}, {40, 180, 170, 255}, {240, 220, 60, 255}, {90, 50, 140, 255}};
    return kBands[y / (kSize / 4)];
}

eng::Color4B squareTexel(int x, int y) {
    bool inside = x >= 24 && x < 40 && y >= 24 && y < 40;
    return inside ? eng::Color4B(255, 255, 255, 255) : eng::Color4B(0, 0, 0, 255);
}

eng::Texture2D* pictureTexture() {
    return textureOf(pictureTexel);
}
eng::Texture2D* maskTexture() {
    return textureOf(maskTexel);
}
eng::Texture2D* squareTexture() {
    return textureOf(squareTexel);
}

Rgb toRgb(const eng::Color4B& c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

eng::Color4B toBytes(const Rgb& c, double alpha) {
    // Values are clamped before rounding, so slight overshoot from the colour maths can't wrap
    // around in the byte.
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return eng::Color4B(byte(c[0]), byte(c[1]), byte(c[2]), byte(alpha));
}

}  // namespace shader_test
