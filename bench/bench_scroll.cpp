// One frame of an item shelf of 200 sprites being dragged: the scroll layer moves, clips its
// window with the scissor box and draws. The baseline is the same 200 sprites in a plain node
// moved the same way and drawn unclipped. Both run whole director frames on a manual clock and
// end in glFinish, so the software rasteriser's work is inside the measured time.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/scroll/GXHScrollLayer.h"

namespace {

// Builds one scene holding both strips, the scroll layer and a plain node with twin sprites, and
// times them in turn. runFrames shows one strip and hides the other, then for each iteration moves
// it with dragStep, advances the clock to get a frame and waits for GL. Both strips turn around at
// the limits reported by the shelf, so they travel the same range. setUpWorld has to succeed
// before either benchmark runs, since they reach everything through g_world.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kItems = 200;
constexpr float kCell = 72.0f;
constexpr int kPicture = 64;
// The band spans the full frame width and y 300 to 400; a 64-point picture centred at 350 covers
// 318 to 382 and fits inside its height.
const eng::Rect kWindow(0.0f, 300.0f, float(kWidth), 100.0f);
constexpr float kStep = 7.0f;  // points the strip moves per frame
constexpr float kFrame = 1.0f / 60.0f;

// The clock, shelf and plain pointers are borrowed from the director and its scene, so they must
// not be used once the director is destroyed. The context is declared first and therefore
// destroyed last.
struct World {
    std::unique_ptr<eng::EglHeadlessContext> context;
    std::unique_ptr<eng::Renderer> renderer;
    eng::ManualClock* clock = nullptr;
    eng::RefPtr<eng::Texture2D> picture;
    GXHScrollLayer* shelf = nullptr;
    eng::Node* plain = nullptr;
};

World* g_world = nullptr;

eng::Texture2D* makePicture() {
    std::vector<eng::Color4B> pixels(size_t(kPicture) * kPicture, eng::Color4B(230, 120, 170, 255));
    return eng::Texture2D::createWithData(pixels.data(), kPicture, kPicture, true);
}

// Centres item i in its cell: item 0 is at (36, 350) and item 1 at (108, 350). The 200 cells make
// a strip 14,400 points long, of which about 14 cells fit the window.
eng::Vec2 itemPosition(int i) { return eng::Vec2(kWindow.origin.x + float(i) * kCell + kCell * 0.5f, kWindow.getMidY()); }

bool setUpWorld() {
    g_world = new World();
    g_world->context = eng::EglHeadlessContext::create(kWidth, kHeight);
    if (!g_world->context) return false;
    eng::Director* director = eng::Director::getInstance();
    auto clock = std::make_unique<eng::ManualClock>();
    g_world->clock = clock.get();
    director->setClock(std::move(clock));
    director->setFrameSize(eng::Size(kWidth, kHeight));
    director->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
    g_world->renderer = std::make_unique<eng::Renderer>();
    director->setRenderer(g_world->renderer.get());
    g_world->picture = makePicture();

    eng::Scene* scene = eng::Scene::create();
    std::vector<GXScrollItem*> items;
    eng::Node* plain = eng::Node::create();
    for (int i = 0; i < kItems; ++i) {
        GXSprite* sprite = GXSprite::createWithTexture(g_world->picture.get());
        // Only the height is set for the shelf's sprite, while its twin sits in a node without any
        // layout and needs its full position.
        sprite->setPositionY(kWindow.getMidY());
        items.push_back(GXScrollItem::create(sprite, kCell, kWindow.size.height));
        eng::Sprite* twin = eng::Sprite::createWithTexture(g_world->picture.get());
        twin->setPosition(itemPosition(i));
        plain->addChild(twin);
    }
    GXHScrollLayer* shelf = GXHScrollLayer::create();
    shelf->initWithItems(items, kWindow, nullptr, false, 255, eng::Color3B::WHITE, true, false, true, 0.0f, 0.0f);
    scene->addChild(shelf);
    scene->addChild(plain);
    g_world->shelf = shelf;
    g_world->plain = plain;
    director->runWithScene(scene);
    // Runs one frame before any timing, so that entering the scene is not measured.
    g_world->clock->advance(0.0);
    eng::AutoreleasePool::current().clear();
    return true;
}

// The director goes first because it was given a bare pointer to the renderer. The texture and
// renderer follow while the GL context still exists; deleting the world then releases the context.
void tearDownWorld() {
    eng::Director::destroyInstance();
    g_world->picture = nullptr;
    g_world->renderer.reset();
    delete g_world;
}

// Moves `node` one step along the strip, back and forth over the scroll range.
void dragStep(eng::Node* node, float& direction) {
    float x = node->getPositionX() + direction * kStep;
    const float low = g_world->shelf->getMinPosition();
    // A step past either end is retaken the other way from the current position, not clamped.
    // Moving right from -7 reaches 0, which is allowed; the next step would give 7, so the
    // direction flips and x returns to -7.
    if (x < low || x > 0.0f) {
        direction = -direction;
        x = node->getPositionX() + direction * kStep;
    }
    node->setPositionX(x);
}

void runFrames(benchmark::State& state, eng::Node* moving, eng::Node* hidden) {
    moving->setVisible(true);
    hidden->setVisible(false);
    // Starts leftwards because 0 is the right-hand limit. The node's position is not reset between
    // runs, and dragStep turns it around if it is already near the low end.
    float direction = -1.0f;
    for (auto _ : state) {
        dragStep(moving, direction);
        g_world->clock->advance(kFrame);
        glFinish();
    }
}

void BM_ShelfScrollFrame(benchmark::State& state) { runFrames(state, g_world->shelf, g_world->plain); }
void BM_PlainSpritesFrame(benchmark::State& state) { runFrames(state, g_world->plain, g_world->shelf); }

BENCHMARK(BM_ShelfScrollFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSpritesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!setUpWorld()) {
        std::fprintf(stderr, "bench_scroll: no GL ES 2 context\n");
        return 1;
    }
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    // The ratio is printed before teardown, and its result becomes the exit status: 0 only if
    // printRatio succeeded.
    const bool printed = printRatio(reporter, "scroll_frame", "BM_ShelfScrollFrame", "BM_PlainSpritesFrame");
    tearDownWorld();
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
