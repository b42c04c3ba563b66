/*
 * Makes small textures and a matching quad for drawing tests, filling pixels row by row from the
 * top.
 */
#include "tests/support/TestTextures.h"

#include <vector>

namespace testing_support {

eng::Texture2D* solidTexture(const eng::Color4B& color, int width, int height) {
    std::vector<eng::Color4B> pixels(static_cast<size_t>(width * height), color);
    return eng::Texture2D::createWithData(pixels.data(), width, height, true);
}

eng::Texture2D* quadrantTexture(int size, const eng::Color4B& topLeft, const eng::Color4B& topRight,
                                const eng::Color4B& bottomLeft, const eng::Color4B& bottomRight) {
    std::vector<eng::Color4B> pixels(static_cast<size_t>(size * size));
    // An odd size gives the extra row and column to the bottom and right: size 5 splits into 2 and
    // 3.
    int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool top = y < half;
            bool left = x < half;
            pixels[static_cast<size_t>(y * size + x)] =
                top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
        }
    }
    eng::Texture2D* texture = eng::Texture2D::createWithData(pixels.data(), size, size, true);
    // Nearest sampling keeps colours from blending where quadrants meet.
    texture->setAliasTexParameters();
    return texture;
}

eng::Quad quadFor(const eng::Rect& rect, const eng::Color4B& color) {
    eng::Quad q;
    auto corner = [&](eng::Vertex& v, float x, float y, float u, float t) {
        v.x = x;
        v.y = y;
        v.u = u;
        v.v = t;
        v.color = color;
    };
    // y grows upwards while v grows down the picture, so the bottom corners take v = 1. A rect
    // from (10, 20) to (40, 60) puts the picture's top-left texel at (10, 60).
    corner(q.bl, rect.getMinX(), rect.getMinY(), 0.0f, 1.0f);
    corner(q.br, rect.getMaxX(), rect.getMinY(), 1.0f, 1.0f);
    corner(q.tl, rect.getMinX(), rect.getMaxY(), 0.0f, 0.0f);
    corner(q.tr, rect.getMaxX(), rect.getMaxY(), 1.0f, 0.0f);
    return q;
}

}  // namespace testing_support
