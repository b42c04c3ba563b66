// One frame of 5 000 small moving sprites from four textures drawn through the scene graph and
// the renderer, against the same quads drawn with hand-written GL: one vertex buffer filled each
// frame, one static index buffer, the same program, textures, blending and draw calls. Both end
// in glFinish so the software rasteriser's work is inside the measured time.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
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

constexpr int kSprites = 5000;
constexpr int kTextures = 4;
constexpr int kSpriteSize = 16;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Where sprite i is in frame f: a small circle around its home, so every sprite moves every frame.
eng::Vec2 positionOf(int i, int frame) {
    float homeX = 8.0f + float((i * 37) % (kWidth - 16));
    float homeY = 8.0f + float((i * 53) % (kHeight - 16));
    float angle = float(frame) * 0.05f + float(i) * 0.01f;
    return eng::Vec2(homeX + 6.0f * std::cos(angle), homeY + 6.0f * std::sin(angle));
}

// Sprites are grouped by texture, so both sides draw four batches.
int textureOf(int i) { return i * kTextures / kSprites; }

struct World {
    std::unique_ptr<eng::EglHeadlessContext> context;
    std::unique_ptr<eng::Renderer> renderer;
    std::vector<eng::RefPtr<eng::Texture2D>> textures;
    eng::Scene* scene = nullptr;
    std::vector<eng::Sprite*> sprites;
};

World* g_world = nullptr;

eng::Texture2D* makeTexture(int index) {
    // A soft round blob in one colour per texture, premultiplied.
    const eng::Color3B colors[kTextures] = {{230, 60, 60}, {60, 200, 90}, {70, 110, 230}, {240, 200, 40}};
    std::vector<eng::Color4B> pixels(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            float alpha = eng::clampf(1.0f - std::sqrt(dx * dx + dy * dy) / 8.0f, 0.0f, 1.0f);
            const eng::Color3B& c = colors[index];
            pixels[size_t(y * kSpriteSize + x)] = eng::Color4B(uint8_t(c.r * alpha), uint8_t(c.g * alpha),
                                                               uint8_t(c.b * alpha), uint8_t(255 * alpha));
        }
    }
    return eng::Texture2D::createWithData(pixels.data(), kSpriteSize, kSpriteSize, true);
}

bool setUpWorld() {
    g_world = new World();
    g_world->context = eng::EglHeadlessContext::create(kWidth, kHeight);
    if (!g_world->context) return false;
    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(eng::Size(kWidth, kHeight));
    director->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
    g_world->renderer = std::make_unique<eng::Renderer>();
    director->setRenderer(g_world->renderer.get());
    for (int t = 0; t < kTextures; ++t) g_world->textures.emplace_back(makeTexture(t));
    g_world->scene = eng::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(g_world->textures[size_t(textureOf(i))].get());
        g_world->scene->addChild(sprite);
        g_world->sprites.push_back(sprite);
    }
    director->runWithScene(g_world->scene);
    director->mainLoop();   // enters the scene
    eng::AutoreleasePool::current().clear();
    return true;
}

void tearDownWorld() {
    eng::Director::destroyInstance();
    g_world->textures.clear();
    g_world->renderer.reset();
    delete g_world;
}

// Ours: move every sprite, then one frame through the director's drawing.
void drawOursFrame(int frame) {
    for (int i = 0; i < kSprites; ++i) g_world->sprites[size_t(i)]->setPosition(positionOf(i, frame));
    eng::Director::getInstance()->drawScene();
    glFinish();
}

void BM_SceneSprites(benchmark::State& state) {
    resumeEngineGL();
    int frame = 0;
    for (auto _ : state) drawOursFrame(frame++);
    if (g_world->renderer->getDrawnBatches() != kTextures) state.SkipWithError("sprites did not batch by texture");
}

// The baseline's own GL objects and vertices.
struct RawGL {
    RawGLObjects gl;
    std::vector<eng::Vertex> vertices;
};

RawGL* g_raw = nullptr;

void setUpRaw() {
    g_raw = new RawGL();
    // 16-bit indices reach 16 383 quads; one texture's 1 250 quads at a time fit easily.
    g_raw->gl = createRawGLObjects(size_t(kSprites / kTextures));
    g_raw->vertices.resize(size_t(kSprites) * 4);
}

void tearDownRaw() {
    deleteRawGLObjects(g_raw->gl);
    delete g_raw;
}

void drawRawFrame(int frame) {
    const float half = kSpriteSize * 0.5f;
    for (int i = 0; i < kSprites; ++i) {
        eng::Vec2 p = positionOf(i, frame);
        eng::Vertex* v = &g_raw->vertices[size_t(i) * 4];
        const float corners[4][4] = {{-half, -half, 0, 1}, {half, -half, 1, 1}, {-half, half, 0, 0}, {half, half, 1, 0}};
        for (int k = 0; k < 4; ++k) {
            v[k].x = p.x + corners[k][0];
            v[k].y = p.y + corners[k][1];
            v[k].z = 0.0f;
            v[k].color = eng::Color4B::WHITE;
            v[k].u = corners[k][2];
            v[k].v = corners[k][3];
        }
    }
    beginRawFrame(kWidth, kHeight, g_raw->gl, g_raw->vertices);
    const int perTexture = kSprites / kTextures;
    for (int t = 0; t < kTextures; ++t) {
        glBindTexture(GL_TEXTURE_2D, g_world->textures[size_t(t)]->getName());
        // Each texture's quads start at their own vertex, so its pointers move there.
        bindRawVertexLayout(size_t(t) * perTexture * 4);
        glDrawElements(GL_TRIANGLES, perTexture * 6, GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
}

void BM_RawGLQuads(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) drawRawFrame(frame++);
}

BENCHMARK(BM_RawGLQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneSprites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!setUpWorld()) {
        std::fprintf(stderr, "bench_render: no headless GL context\n");
        return 1;
    }
    setUpRaw();
    auto tearDown = [] {
        tearDownRaw();
        tearDownWorld();
    };
    GLComparison comparison{"bench_render", "render_sprites", "BM_SceneSprites", "BM_RawGLQuads",
                            kWidth, kHeight, [] { drawOursFrame(7); }, [] { drawRawFrame(7); }, tearDown};
    return runGLComparison(argc, argv, comparison);
}
