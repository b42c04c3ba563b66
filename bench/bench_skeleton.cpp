// One frame of 40 girl rigs (ten of each girl, idle at different times) posed and drawn through
// the skeleton node and the renderer, against the same triangles drawn with hand-written GL: one
// vertex buffer filled each frame with the frame's vertices (worked out before timing), one
// static index buffer, the same program, textures, blending and one draw call per girl. Both end
// in glFinish so the software rasteriser's work is inside the measured time.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "bench/support/GLComparison.h"
#include "bench/support/RawGL.h"

namespace {

constexpr int kKinds = 4;
constexpr int kPerKind = 10;
constexpr int kRigs = kKinds * kPerKind;
constexpr int kFrames = 120;  // the idle animation's 2 s at 60 frames a second: a loop
constexpr float kScale = 0.35f;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct World {
    std::unique_ptr<eng::EglHeadlessContext> context;
    std::unique_ptr<eng::Renderer> renderer;
    eng::Scene* scene = nullptr;
    std::vector<GXSkeletonAnimation*> rigs;  // grouped by girl, so each girl is one batch
};

World* g_world = nullptr;

bool setUpWorld() {
    g_world = new World();
    g_world->context = eng::EglHeadlessContext::create(kWidth, kHeight);
    if (!g_world->context) return false;
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(eng::Size(kWidth, kHeight));
    director->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
    g_world->renderer = std::make_unique<eng::Renderer>();
    director->setRenderer(g_world->renderer.get());
    g_world->scene = eng::Scene::create();
    for (int i = 0; i < kRigs; ++i) {
        const std::string name = "game/spine/girl00" + std::to_string(i / kPerKind + 1);
        // Read at the drawn size, so the node itself only moves it.
        GXSkeletonAnimation* rig = GXSkeletonAnimation::createReadingFiles(name + ".json", name + ".atlas", kScale);
        if (!rig || !rig->playAnimation("idle", true)) return false;
        rig->setPosition(55.0f + float(i % kPerKind) * 100.0f, 10.0f + float(i / kPerKind) * 188.0f);
        g_world->scene->addChild(rig);
        g_world->rigs.push_back(rig);
    }
    director->runWithScene(g_world->scene);
    director->mainLoop();  // enters the scene
    eng::AutoreleasePool::current().clear();
    return true;
}

void tearDownWorld() {
    eng::Director::destroyInstance();
    g_world->renderer.reset();
    delete g_world;
}

// Every rig at its moment of frame f of the loop: posed, world transforms worked out.
void poseRigs(int frame) {
    for (int i = 0; i < kRigs; ++i) {
        GXSkeletonAnimation* rig = g_world->rigs[size_t(i)];
        rig->seekAnimation(rig->getCurrent(0), float(frame % kFrames) / 60.0f + float(i) * 0.05f);
        rig->update(0.0f);
    }
}

void drawOursFrame(int frame) {
    poseRigs(frame);
    eng::Director::getInstance()->drawScene();
    glFinish();
}

void BM_SkeletonRigs(benchmark::State& state) {
    resumeEngineGL();
    int frame = 0;
    for (auto _ : state) drawOursFrame(frame++);
    if (g_world->renderer->getDrawnBatches() != kKinds) state.SkipWithError("rigs did not batch by girl");
}

// The baseline: every frame's vertices, and the triangles of each girl's ten rigs.
struct RawGL {
    RawGLObjects gl;
    std::vector<std::vector<eng::Vertex>> frames;
    std::vector<uint16_t> indices;
    size_t firstVertex[kKinds] = {};
    size_t firstIndex[kKinds] = {};
    size_t indexCount[kKinds] = {};
    GLuint textures[kKinds] = {};
};

RawGL* g_raw = nullptr;

// The rigs' triangles as the node draws them, in screen points: vertices appended to `out`,
// indices (relative to each girl's first vertex) to the baseline's list when `withIndices`.
void captureFrame(std::vector<eng::Vertex>& out, bool withIndices) {
    std::vector<float> world;
    for (int i = 0; i < kRigs; ++i) {
        const int kind = i / kPerKind;
        if (i % kPerKind == 0) {
            g_raw->firstVertex[kind] = out.size();
            if (withIndices) g_raw->firstIndex[kind] = g_raw->indices.size();
        }
        GXSkeletonAnimation* rig = g_world->rigs[size_t(i)];
        const eng::Mat4 transform = rig->getNodeToWorldTransform();
        const float* m = transform.m;
        for (const eng::skel::Slot* slot : rig->getSkeleton()->getDrawOrder()) {
            const eng::skel::Attachment* attachment = slot->getAttachment();
            if (!attachment || !attachment->getRegion()) continue;
            g_raw->textures[kind] = attachment->getRegion()->page->getTexture()->getName();
            const size_t base = out.size() - g_raw->firstVertex[kind];
            world.resize(attachment->getVertexCount() * 2);
            attachment->computeWorldVertices(*rig->getSkeleton(), *slot, world.data());
            for (size_t v = 0; v < attachment->getVertexCount(); ++v) {
                eng::Vertex vertex;
                const float x = world[v * 2], y = world[v * 2 + 1];
                vertex.x = m[0] * x + m[4] * y + m[12];
                vertex.y = m[1] * x + m[5] * y + m[13];
                vertex.u = attachment->getUVs()[v * 2];
                vertex.v = attachment->getUVs()[v * 2 + 1];
                out.push_back(vertex);
            }
            if (!withIndices) continue;
            for (size_t t = 0; t < attachment->getTriangleIndexCount(); ++t)
                g_raw->indices.push_back(uint16_t(base + attachment->getTriangles()[t]));
        }
        if (withIndices) g_raw->indexCount[kind] = g_raw->indices.size() - g_raw->firstIndex[kind];
    }
}

void setUpRaw() {
    g_raw = new RawGL();
    g_raw->gl = createRawGLObjects(1);
    g_raw->frames.resize(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        poseRigs(f);
        captureFrame(g_raw->frames[size_t(f)], f == 0);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_raw->gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g_raw->indices.size() * sizeof(uint16_t)), g_raw->indices.data(),
                 GL_STATIC_DRAW);
}

void tearDownRaw() {
    deleteRawGLObjects(g_raw->gl);
    delete g_raw;
}

void drawRawFrame(int frame) {
    beginRawFrame(kWidth, kHeight, g_raw->gl, g_raw->frames[size_t(frame % kFrames)]);
    for (int kind = 0; kind < kKinds; ++kind) {
        glBindTexture(GL_TEXTURE_2D, g_raw->textures[kind]);
        bindRawVertexLayout(g_raw->firstVertex[kind]);
        glDrawElements(GL_TRIANGLES, GLsizei(g_raw->indexCount[kind]), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(g_raw->firstIndex[kind] * sizeof(uint16_t)));
    }
    glFinish();
}

void BM_RawGLTriangles(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) drawRawFrame(frame++);
}

BENCHMARK(BM_RawGLTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkeletonRigs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!setUpWorld()) {
        std::fprintf(stderr, "bench_skeleton: no headless GL context or no girl rigs\n");
        return 1;
    }
    setUpRaw();
    auto tearDown = [] {
        tearDownRaw();
        tearDownWorld();
    };
    GLComparison comparison{"bench_skeleton", "skeleton_frame", "BM_SkeletonRigs", "BM_RawGLTriangles",
                            kWidth, kHeight, [] { drawOursFrame(7); }, [] { drawRawFrame(7); }, tearDown};
    return runGLComparison(argc, argv, comparison);
}
