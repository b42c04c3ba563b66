#include "host/ShowcaseArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace host {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSamples = 3;  // per axis, for smooth edges

// A five-pointed star, point up: the even-odd rule over its ten corners.
bool insideStar(float x, float y) {
    constexpr int kCorners = 10;
    float cornerX[kCorners];
    float cornerY[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        float angle = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        float radius = i % 2 == 0 ? 0.97f : 0.42f;
        cornerX[i] = radius * std::cos(angle);
        cornerY[i] = radius * std::sin(angle) - 0.06f;  // its middle sits a little low
    }
    bool in = false;
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        bool crosses = (cornerY[i] > y) != (cornerY[j] > y);
        if (crosses && x < (cornerX[j] - cornerX[i]) * (y - cornerY[i]) / (cornerY[j] - cornerY[i]) + cornerX[i]) in = !in;
    }
    return in;
}

// Whether the point (x, y), both in -1..1 with y up, is inside the shape.
bool inside(ShowcaseArt::Shape shape, float x, float y) {
    switch (shape) {
        case ShowcaseArt::Shape::Ball:
            return x * x + y * y <= 0.92f;
        case ShowcaseArt::Shape::Spark:
            return x * x + y * y <= 1.0f;
        case ShowcaseArt::Shape::Star:
            return insideStar(x, y);
        case ShowcaseArt::Shape::Heart: {
            // The curve spans about -1.14..1.14 across and -1..1.25 up; fit it in the square.
            float hx = x * 1.2f;
            float hy = y * 1.2f + 0.1f;
            float a = hx * hx + hy * hy - 1.0f;
            return a * a * a - hx * hx * hy * hy * hy <= 0.0f;
        }
    }
    return false;
}

// Light from the top left: brighter there, darker at the lower right; sparks fade to the edge.
float shade(ShowcaseArt::Shape shape, float x, float y) {
    if (shape == ShowcaseArt::Shape::Spark) return std::max(0.0f, 1.0f - std::sqrt(x * x + y * y));
    return std::clamp(1.05f + 0.35f * (y - x) * 0.5f, 0.6f, 1.25f);
}

uint8_t toByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

const char* shapeName(ShowcaseArt::Shape shape) {
    switch (shape) {
        case ShowcaseArt::Shape::Ball: return "ball";
        case ShowcaseArt::Shape::Star: return "star";
        case ShowcaseArt::Shape::Heart: return "heart";
        case ShowcaseArt::Shape::Spark: return "spark";
    }
    return "shape";
}

}  // namespace

eng::Texture2D* ShowcaseArt::texture(Shape shape, int size, const eng::Color3B& color) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            float coverage = 0.0f;
            float light = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    float x = ((column + (sx + 0.5f) / kSamples) / size) * 2.0f - 1.0f;
                    float y = 1.0f - ((row + (sy + 0.5f) / kSamples) / size) * 2.0f;
                    if (!inside(shape, x, y)) continue;
                    coverage += 1.0f;
                    light += shade(shape, x, y);
                }
            }
            coverage /= kSamples * kSamples;
            float brightness = coverage > 0.0f ? light / (coverage * kSamples * kSamples) : 0.0f;
            if (shape == Shape::Spark) {  // a glow: the light goes into the alpha
                coverage *= brightness;
                brightness = 1.0f;
            }
            uint8_t* pixel = &rgba[(static_cast<size_t>(row) * size + column) * 4];
            // Premultiplied: the lit colour, at most white, scaled by the coverage.
            pixel[0] = toByte(std::min(255.0f, color.r * brightness) * coverage);
            pixel[1] = toByte(std::min(255.0f, color.g * brightness) * coverage);
            pixel[2] = toByte(std::min(255.0f, color.b * brightness) * coverage);
            pixel[3] = toByte(255.0f * coverage);
        }
    }
    eng::RefPtr<eng::Image> image(eng::Image::create());
    if (!image->initWithRawData(rgba.data(), size, size, true)) return nullptr;
    std::string key = std::string("showcase/") + shapeName(shape);
    return eng::TextureCache::getInstance()->addImage(image.get(), key);
}

}  // namespace host
