// One 60-point finger stroke of blusher through the make-up drawing layer: the mask is stamped on
// the canvas at every move, the masked picture composed about every 117 ms and merged into the
// layer at the end, with a frame's updates on a manual clock after each move (the screen is not
// drawn). The baseline stamps the same brush at the same even spacing along the same path
// straight into one render texture with hand-written GL, one draw per move, the screen bound
// again after each as a game's frames need. Both end in glFinish, so the software rasteriser's
// work is inside the measured time.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "bench/support/RawGL.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/painting/MDrawing.h"

namespace {

constexpr int kScreen = 64;  // the empty scene's screen; the painting happens off screen
constexpr int kPoints = 60;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kBrush = "pen/solid_32.png";
constexpr float kBrushSize = 1.0f;
constexpr int kLayerWidth = 240, kLayerHeight = 280;  // the face's paintable rectangle
const eng::Vec2 kLayerOrigin(10.0f, 10.0f);

// The finger's path over the face, in layout points: a wave across both cheeks.
eng::Vec2 pathPoint(int i) {
    return eng::Vec2(40.0f + 3.0f * float(i), 110.0f + 30.0f * std::sin(float(i) / 8.0f));
}

struct World {
    std::unique_ptr<eng::EglHeadlessContext> context;
    std::unique_ptr<eng::Renderer> renderer;
    eng::ManualClock* clock = nullptr;
    eng::RefPtr<GXLayerJson> layout;
    MDrawing* drawing = nullptr;
};

World* g_world = nullptr;

bool setUpWorld() {
    g_world = new World();
    g_world->context = eng::EglHeadlessContext::create(kScreen, kScreen);
    if (!g_world->context) return false;
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    eng::Director* director = eng::Director::getInstance();
    auto clock = std::make_unique<eng::ManualClock>();
    g_world->clock = clock.get();
    director->setClock(std::move(clock));
    director->setFrameSize(eng::Size(kScreen, kScreen));
    director->setDesignResolutionSize(kScreen, kScreen, eng::ResolutionPolicy::ExactFit);
    g_world->renderer = std::make_unique<eng::Renderer>();
    director->setRenderer(g_world->renderer.get());
    // The layout is painted on but not shown: the scene holds only the drawing layer, for its
    // per-frame update.
    g_world->layout = GXLayerJson::create("painting/face_makeup.json");
    if (!g_world->layout) return false;
    g_world->drawing = MDrawing::create(g_world->layout.get(), SceneMakeup);
    if (!g_world->drawing) return false;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(g_world->drawing);
    director->runWithScene(scene);
    g_world->clock->advance(0.0);
    eng::AutoreleasePool::current().clear();
    return true;
}

void tearDownWorld() {
    eng::Director::destroyInstance();
    g_world->layout = nullptr;
    eng::TextureCache::destroyInstance();
    g_world->renderer.reset();
    delete g_world;
}

// A frame's updates on the manual clock; the screen is not drawn, as the baseline draws none.
void nextFrame() {
    eng::Director* director = eng::Director::getInstance();
    g_world->clock->setTime(g_world->clock->now() + kFrame);
    director->getScheduler()->update(kFrame);
}

void paintStroke() {
    MDrawing* drawing = g_world->drawing;
    drawing->clearRenderData();
    drawing->setCanvasPen(kBrush, eng::Vec2::ZERO, kBrushSize);
    drawing->setCurSpriteImage(drawing->getSpriteCloneByRenderType(RenderBlusher));
    drawing->setCurRenderType(RenderBlusher);
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, pathPoint(0)));
    drawing->doCanvasTouchBegan(touch.get());
    for (int i = 1; i < kPoints; ++i) {
        touch->moveTo(pathPoint(i));
        drawing->doCanvasTouchMoved(touch.get());
        nextFrame();
    }
    drawing->doCanvasTouchEnded(touch.get());
    glFinish();
    eng::AutoreleasePool::current().clear();
}

void BM_DrawingStroke(benchmark::State& state) {
    resumeEngineGL();
    for (auto _ : state) paintStroke();
}

// ---- the baseline ----

struct RawStroke {
    RawGLObjects gl;
    GLuint framebuffer = 0;
    GLuint target = 0;
    eng::RefPtr<eng::Texture2D> brush;
    std::vector<std::vector<eng::Vertex>> stampsPerMove;  // the quads of the stamps of each move
};

RawStroke* g_raw = nullptr;

// The stamps of the stroke, one point apart measured from the last stamp, the first at the
// touch-down point: the pen's spacing rule with a step of 1.
std::vector<std::vector<eng::Vec2>> stampsAlongPath() {
    std::vector<std::vector<eng::Vec2>> moves(1, {pathPoint(0)});
    eng::Vec2 last = pathPoint(0);
    for (int i = 1; i < kPoints; ++i) {
        const eng::Vec2 to = pathPoint(i);
        const float distance = to.distance(last);
        const eng::Vec2 from = last;
        std::vector<eng::Vec2> stamps;
        for (float t = 1.0f; t <= distance; t += 1.0f) {
            last = from + (to - from) * (t / distance);
            stamps.push_back(last);
        }
        moves.push_back(stamps);
    }
    return moves;
}

void setUpRaw() {
    g_raw = new RawStroke();
    g_raw->brush = eng::TextureCache::getInstance()->addImage(kBrush);
    const float half = float(g_raw->brush->getPixelsWide()) * kBrushSize * 0.5f;
    size_t most = 0;
    for (const std::vector<eng::Vec2>& move : stampsAlongPath()) {
        std::vector<eng::Vertex> quads;
        for (const eng::Vec2& stamp : move) {
            const eng::Vec2 p = stamp - kLayerOrigin;  // layer pixels
            const float corners[4][4] = {
                {-half, -half, 0, 1}, {half, -half, 1, 1}, {-half, half, 0, 0}, {half, half, 1, 0}};
            for (const auto& c : corners) {
                eng::Vertex v;
                v.x = p.x + c[0];
                v.y = p.y + c[1];
                v.z = 0.0f;
                v.color = eng::Color4B::WHITE;
                v.u = c[2];
                v.v = c[3];
                quads.push_back(v);
            }
        }
        most = std::max(most, quads.size() / 4);
        g_raw->stampsPerMove.push_back(quads);
    }
    g_raw->gl = createRawGLObjects(most);
    glGenTextures(1, &g_raw->target);
    glBindTexture(GL_TEXTURE_2D, g_raw->target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kLayerWidth, kLayerHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &g_raw->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g_raw->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_raw->target, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resumeEngineGL();
}

void tearDownRaw() {
    glDeleteFramebuffers(1, &g_raw->framebuffer);
    glDeleteTextures(1, &g_raw->target);
    deleteRawGLObjects(g_raw->gl);
    g_raw->brush = nullptr;
    delete g_raw;
    resumeEngineGL();
}

void rawStroke() {
    const eng::Mat4 ortho =
        eng::Mat4::orthographic(0, float(kLayerWidth), 0, float(kLayerHeight), -1024, 1024);
    for (const std::vector<eng::Vertex>& quads : g_raw->stampsPerMove) {
        if (quads.empty()) continue;  // a move shorter than the step adds no stamp
        glBindFramebuffer(GL_FRAMEBUFFER, g_raw->framebuffer);
        glViewport(0, 0, kLayerWidth, kLayerHeight);
        glUseProgram(g_raw->gl.program);
        glUniformMatrix4fv(g_raw->gl.projection, 1, GL_FALSE, ortho.m);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g_raw->brush->getName());
        glBindBuffer(GL_ARRAY_BUFFER, g_raw->gl.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(eng::Vertex)), quads.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_raw->gl.indexBuffer);
        bindRawVertexLayout(0);
        glDrawElements(GL_TRIANGLES, GLsizei(quads.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);  // the screen is the target between moves, as in a game
    }
    glFinish();
}

void BM_RawGLStamps(benchmark::State& state) {
    for (auto _ : state) rawStroke();
    resumeEngineGL();
}

BENCHMARK(BM_RawGLStamps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingStroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!setUpWorld()) {
        std::fprintf(stderr, "bench_paint: no GL ES 2 context or no test face\n");
        return 1;
    }
    setUpRaw();
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    const bool printed = printRatio(reporter, "paint_stroke", "BM_DrawingStroke", "BM_RawGLStamps");
    tearDownRaw();
    tearDownWorld();
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
