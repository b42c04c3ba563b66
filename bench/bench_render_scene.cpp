// One frame of a layout-like scene of 300 nodes through the scene graph and the renderer: rows of
// icons and their captions (sprites and labels), a title, and a list of sprites clipped by a
// stencil node. The baseline draws the same quads, glyph quads and stencil steps with
// hand-written GL: the vertices laid out once (the layout does not move), then each frame one
// vertex upload, the same draw calls, textures, blending and stencil state. Both end in glFinish
// so the software rasteriser's work is inside the measured time.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/FontAtlas.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "bench/support/GLComparison.h"
#include "bench/support/RawGL.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kRows = 10;
constexpr int kPerRow = 11;
constexpr int kClipped = 67;          // 1 title + 10 rows of (1 + 22) + clipper + stencil + 67 = 300 nodes
constexpr int kIcon = 32;
constexpr float kCaptionSize = 12.0f;
constexpr float kTitleSize = 24.0f;
const eng::Vec2 kClipOrigin(740.0f, 100.0f);
const eng::Size kStencilSize(256.0f, 512.0f);
const char* const kTitle = "Makeover Studio";

eng::Vec2 rowOrigin(int r) { return eng::Vec2(20.0f, 640.0f - float(r) * 56.0f); }
eng::Vec2 iconCentre(int k) { return eng::Vec2(float(k) * 60.0f + 16.0f, 34.0f); }
eng::Vec2 captionOrigin(int k) { return eng::Vec2(float(k) * 60.0f, 0.0f); }
eng::Vec2 clippedCentre(int i) { return eng::Vec2(20.0f + float(i % 6) * 40.0f, 20.0f + float(i / 6) * 48.0f); }
std::string captionOf(int r, int k) { return "Item " + std::to_string(r * kPerRow + k); }

eng::Texture2D* makeTexture(int width, int height, const eng::Color4B& color, bool disc) {
    std::vector<eng::Color4B> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float dx = (float(x) + 0.5f) / float(width) - 0.5f, dy = (float(y) + 0.5f) / float(height) - 0.5f;
            float alpha = disc ? eng::clampf(1.0f - 2.0f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) : 1.0f;
            pixels[size_t(y * width + x)] = eng::Color4B(uint8_t(color.r * alpha), uint8_t(color.g * alpha),
                                                         uint8_t(color.b * alpha), uint8_t(255 * alpha));
        }
    }
    return eng::Texture2D::createWithData(pixels.data(), width, height, true);
}

struct World {
    std::unique_ptr<eng::EglHeadlessContext> context;
    std::unique_ptr<eng::Renderer> renderer;
    eng::RefPtr<eng::Texture2D> icon, stencil;
    eng::Scene* scene = nullptr;
};

World* g_world = nullptr;

eng::Sprite* iconSprite(const eng::Vec2& position) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(g_world->icon.get());
    sprite->setPosition(position);
    return sprite;
}

eng::Label* label(const std::string& text, float size, const eng::Vec2& position) {
    eng::Label* caption = eng::Label::createWithTTF(text, eng::FontAtlas::defaultFontPath(), size);
    caption->setAnchorPoint(eng::Vec2(0, 0));
    caption->setPosition(position);
    return caption;
}

bool setUpWorld() {
    g_world = new World();
    g_world->context = eng::EglHeadlessContext::create(kWidth, kHeight);
    if (!g_world->context || eng::FontAtlas::defaultFontPath().empty()) return false;
    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(eng::Size(kWidth, kHeight));
    director->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
    g_world->renderer = std::make_unique<eng::Renderer>();
    director->setRenderer(g_world->renderer.get());
    g_world->icon = makeTexture(kIcon, kIcon, eng::Color4B(230, 90, 160, 255), true);
    g_world->stencil = makeTexture(8, 8, eng::Color4B::WHITE, false);

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(label(kTitle, kTitleSize, eng::Vec2(20, 720)));
    for (int r = 0; r < kRows; ++r) {
        eng::Node* row = eng::Node::create();
        row->setPosition(rowOrigin(r));
        for (int k = 0; k < kPerRow; ++k) row->addChild(iconSprite(iconCentre(k)));
        for (int k = 0; k < kPerRow; ++k) row->addChild(label(captionOf(r, k), kCaptionSize, captionOrigin(k)));
        scene->addChild(row);
    }
    eng::Sprite* shape = eng::Sprite::createWithTexture(g_world->stencil.get());
    shape->setAnchorPoint(eng::Vec2(0, 0));
    shape->setScale(kStencilSize.width / 8.0f, kStencilSize.height / 8.0f);
    eng::ClippingNode* clip = eng::ClippingNode::create(shape);
    clip->setPosition(kClipOrigin);
    for (int i = 0; i < kClipped; ++i) clip->addChild(iconSprite(clippedCentre(i)));
    scene->addChild(clip);
    g_world->scene = scene;
    director->runWithScene(scene);
    director->mainLoop();   // enters the scene
    eng::AutoreleasePool::current().clear();
    return true;
}

void tearDownWorld() {
    eng::Director::destroyInstance();
    g_world->icon = nullptr;
    g_world->stencil = nullptr;
    g_world->renderer.reset();
    eng::FontAtlas::purgeCache();
    delete g_world;
}

void drawOursFrame() {
    eng::Director::getInstance()->drawScene();
    glFinish();
}

size_t rawDrawCount();

void BM_SceneLayout(benchmark::State& state) {
    resumeEngineGL();
    for (auto _ : state) drawOursFrame();
    if (g_world->renderer->getDrawnBatches() != rawDrawCount()) state.SkipWithError("the two sides issue different draw calls");
}

// ---- the baseline ----

// One draw call: a run of quads with one texture.
struct Draw {
    GLuint texture;
    int firstQuad, quadCount;
};

struct RawGL {
    RawGLObjects gl;
    std::vector<eng::Vertex> vertices;
    std::vector<Draw> before, stencil, clipped;   // the screen, the stencil shape, inside the shape
};

RawGL* g_raw = nullptr;

size_t rawDrawCount() { return g_raw->before.size() + 2 * g_raw->stencil.size() + g_raw->clipped.size(); }

// Appends an upright quad, merging with the last draw when the texture is the same.
void addQuad(std::vector<Draw>& draws, GLuint texture, float left, float bottom, float right, float top, float u0,
             float v0, float u1, float v1) {
    const eng::Color4B white = eng::Color4B::WHITE;
    g_raw->vertices.push_back({left, bottom, 0, white, u0, v1});
    g_raw->vertices.push_back({right, bottom, 0, white, u1, v1});
    g_raw->vertices.push_back({left, top, 0, white, u0, v0});
    g_raw->vertices.push_back({right, top, 0, white, u1, v0});
    int quad = int(g_raw->vertices.size() / 4) - 1;
    if (!draws.empty() && draws.back().texture == texture && draws.back().firstQuad + draws.back().quadCount == quad) {
        ++draws.back().quadCount;
    } else {
        draws.push_back({texture, quad, 1});
    }
}

void addIcon(std::vector<Draw>& draws, const eng::Vec2& centre) {
    const float half = kIcon * 0.5f;
    addQuad(draws, g_world->icon->getName(), centre.x - half, centre.y - half, centre.x + half, centre.y + half, 0, 0, 1, 1);
}

// A one-line caption laid out from the font's glyphs: pen from the left, glyph tops below the line top.
void addText(std::vector<Draw>& draws, const std::string& text, float size, const eng::Vec2& origin) {
    eng::FontAtlas* atlas = eng::FontAtlas::get(eng::FontAtlas::defaultFontPath(), size, 0);
    float pen = origin.x, lineTop = origin.y + atlas->getLineHeight();
    for (char c : text) {
        const eng::GlyphInfo& g = atlas->glyph(uint32_t(c));
        if (g.texture) {
            float w = float(g.texture->getPixelsWide()), h = float(g.texture->getPixelsHigh());
            float left = pen + g.offsetX, top = std::round(lineTop) - g.offsetTop;
            addQuad(draws, g.texture->getName(), left, top - g.height, left + g.width, top, g.texRect.getMinX() / w,
                    g.texRect.getMinY() / h, g.texRect.getMaxX() / w, g.texRect.getMaxY() / h);
        }
        pen += g.advance;
    }
}

void setUpRaw() {
    g_raw = new RawGL();
    addText(g_raw->before, kTitle, kTitleSize, eng::Vec2(20, 720));
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kPerRow; ++k) addIcon(g_raw->before, rowOrigin(r) + iconCentre(k));
        for (int k = 0; k < kPerRow; ++k) addText(g_raw->before, captionOf(r, k), kCaptionSize, rowOrigin(r) + captionOrigin(k));
    }
    addQuad(g_raw->stencil, g_world->stencil->getName(), kClipOrigin.x, kClipOrigin.y, kClipOrigin.x + kStencilSize.width,
            kClipOrigin.y + kStencilSize.height, 0, 0, 1, 1);
    for (int i = 0; i < kClipped; ++i) addIcon(g_raw->clipped, kClipOrigin + clippedCentre(i));

    g_raw->gl = createRawGLObjects(g_raw->vertices.size() / 4);
}

void tearDownRaw() {
    deleteRawGLObjects(g_raw->gl);
    delete g_raw;
}

void issue(const std::vector<Draw>& draws) {
    for (const Draw& draw : draws) {
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        glDrawElements(GL_TRIANGLES, draw.quadCount * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(draw.firstQuad) * 6 * sizeof(uint16_t)));
    }
}

// Sets (GL_REPLACE) or clears (GL_ZERO) stencil bit 1 where the stencil shape is, drawing no colour.
void writeStencilBit(GLenum op) {
    glStencilMask(1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_NEVER, 1, 1);
    glStencilOp(op, GL_KEEP, GL_KEEP);
    issue(g_raw->stencil);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

void drawRawFrame() {
    beginRawFrame(kWidth, kHeight, g_raw->gl, g_raw->vertices);
    bindRawVertexLayout(0);
    issue(g_raw->before);

    // The stencil: set bit 1 where the shape is, draw the list only there, then erase the bit
    // by drawing the shape again.
    glEnable(GL_STENCIL_TEST);
    writeStencilBit(GL_REPLACE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    issue(g_raw->clipped);
    writeStencilBit(GL_ZERO);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glFinish();
}

void BM_RawGLLayout(benchmark::State& state) {
    for (auto _ : state) drawRawFrame();
}

// The software driver's speed moves during the first frames; both sides warm up first so that
// the ratio compares steady states.
BENCHMARK(BM_RawGLLayout)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);
BENCHMARK(BM_SceneLayout)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3);

}  // namespace

int main(int argc, char** argv) {
    if (!setUpWorld()) {
        std::fprintf(stderr, "bench_render_scene: no headless GL context or no default font\n");
        return 1;
    }
    setUpRaw();
    auto tearDown = [] {
        tearDownRaw();
        tearDownWorld();
    };
    GLComparison comparison{"bench_render_scene", "render_scene", "BM_SceneLayout", "BM_RawGLLayout",
                            kWidth, kHeight, [] { drawOursFrame(); }, [] { drawRawFrame(); }, tearDown};
    return runGLComparison(argc, argv, comparison);
}
