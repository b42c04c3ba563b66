// One director frame of a scene whose 10 000 nodes each run a repeating move-then-turn and a
// long scale, against the same arithmetic done on a plain array of structs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "bench/support/RatioReporter.h"

namespace {

// Both sides take their durations, distances and starting grid from these constants, so a change
// here alters the two workloads together. The engine side builds its director, clock and scene
// inside the benchmark function and gets one frame from each clock advance, while the plain side
// walks a vector through stepPlain. Setup stays outside the timed loops. The names main passes to
// printRatio must match the registered functions.
constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMoveTime = 1.0f;
constexpr float kTurnTime = 1.0f;
// At 1/60 s a frame this takes 600,000 frames to finish, so the scale stays in progress beside the
// repeating cycle.
constexpr float kScaleTime = 10000.0f;
const eng::Vec2 kMove(10.0f, 5.0f);
constexpr float kTurn = 90.0f;
constexpr float kScaleEnd = 2.0f;

eng::Vec2 startOf(int i) { return eng::Vec2(float(i % 100) * 10.0f, float(i / 100) * 10.0f); }

void BM_EngineSceneUpdate(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    auto clock = std::make_unique<eng::ManualClock>();
    // Taken before the move, because the director owns the clock afterwards and the local pointer
    // is empty.
    eng::ManualClock* manual = clock.get();
    director->setClock(std::move(clock));
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    manual->advance(0.0);
    for (int i = 0; i < kNodes; ++i) {
        eng::Node* node = eng::Node::create();
        node->setPosition(startOf(i));
        scene->addChild(node);
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(kMoveTime, kMove),
                                                                         eng::RotateBy::create(kTurnTime, kTurn))));
        node->runAction(eng::ScaleTo::create(kScaleTime, kScaleEnd));
    }
    for (auto _ : state) manual->advance(kFrame);
    benchmark::DoNotOptimize(scene->getChildren().back()->getPosition());
    eng::Director::destroyInstance();
}

// The baseline: what the actions above compute, written out for a struct per node.
struct PlainNode {
    eng::Vec2 position;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float cycleElapsed = 0.0f;
    bool turning = false;
    // Where the current move began; it is rebased every cycle, so a node drifts by kMove every 2
    // seconds instead of returning.
    eng::Vec2 moveStart;
    float turnStart = 0.0f;
    float scaleElapsed = 0.0f;
    float scaleStartX = 1.0f, scaleStartY = 1.0f;
};

float progress(float elapsed, float duration) { return elapsed >= duration ? 1.0f : elapsed / duration; }

void stepPlain(PlainNode& n, float dt) {
    float cycle = kMoveTime + kTurnTime;
    n.cycleElapsed += dt;
    // Comes before the half-way check: the frame that ends a cycle completes the turn exactly and
    // carries the excess over, so 2.01 s becomes 0.01 s of the next move.
    if (n.cycleElapsed >= cycle) {
        n.rotation = n.turnStart + kTurn;
        n.cycleElapsed -= cycle;
        n.turning = false;
        n.moveStart = n.position;
    }
    // Snaps to the end of the move, which the previous frame left slightly short. At 1.5 s the
    // turn is then half done, 45 degrees past turnStart.
    if (!n.turning && n.cycleElapsed >= kMoveTime) {
        n.position = n.moveStart + kMove;
        n.turning = true;
        n.turnStart = n.rotation;
    }
    if (n.turning) {
        n.rotation = n.turnStart + kTurn * progress(n.cycleElapsed - kMoveTime, kTurnTime);
    } else {
        n.position = n.moveStart + kMove * progress(n.cycleElapsed, kMoveTime);
    }
    n.scaleElapsed += dt;
    float t = progress(n.scaleElapsed, kScaleTime);
    n.scaleX = n.scaleStartX + (kScaleEnd - n.scaleStartX) * t;
    n.scaleY = n.scaleStartY + (kScaleEnd - n.scaleStartY) * t;
}

void BM_PlainArrayUpdate(benchmark::State& state) {
    std::vector<PlainNode> nodes(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        nodes[i].position = startOf(i);
        // stepPlain derives position from moveStart, so leaving it at zero would pull the whole
        // grid to the origin on the first step.
        nodes[i].moveStart = startOf(i);
    }
    for (auto _ : state) {
        for (PlainNode& node : nodes) stepPlain(node, kFrame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(nodes.back().position);
}

BENCHMARK(BM_EngineSceneUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainArrayUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    const bool printed = printRatio(reporter, "scene_update", "BM_EngineSceneUpdate", "BM_PlainArrayUpdate");
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
