// One finger pressed and lifted through a scene of 500 interactive nodes, against a bare loop of
// the same hit tests (world-to-node conversion and a rectangle test for each of the 500 nodes).
// The finger lands on the back-most node, so every node is asked and that one gets the click.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/framework/touch/GXBase.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "bench/support/RatioReporter.h"

namespace {

constexpr int kGroups = 10;
constexpr int kNodesPerGroup = 50;
const eng::Size kNodeSize(20.0f, 20.0f);

// An interactive node hit over its content rectangle, like the game's sprites.
class BenchNode : public eng::Node, public GXBase {
public:
    static BenchNode* create() {
        auto* node = new (std::nothrow) BenchNode();
        if (!node || !node->init()) {
            delete node;
            return nullptr;
        }
        node->setContentSize(kNodeSize);
        node->autorelease();
        return node;
    }
    eng::Node* nodeInstance() const override { return const_cast<BenchNode*>(this); }
    void onEnter() override {
        doOnEnter();
        eng::Node::onEnter();
    }
    void onExit() override {
        doOnExit();
        eng::Node::onExit();
    }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    eng::Size getContentScaleSize() override { return getContentSize(); }
    eng::Rect getContentRectInWorld() override { return getBoundingBox(); }
    eng::Rect getContentRectInNode() override { return eng::Rect(eng::Vec2::ZERO, getContentSize()); }
    GXBase* clone(bool, bool) override { return nullptr; }
    void loadSpriteTextureAddSuffix(const std::string&, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override {}

private:
    BenchNode() = default;
};

// Ten groups of fifty nodes in rows; node 0 of group 0 is drawn first, so it is the back-most.
std::vector<BenchNode*> buildScene(eng::Scene* scene, int* clicks) {
    std::vector<BenchNode*> nodes;
    for (int g = 0; g < kGroups; ++g) {
        eng::Node* group = eng::Node::create();
        group->setPosition(10.0f, 10.0f + 60.0f * float(g));
        scene->addChild(group);
        for (int i = 0; i < kNodesPerGroup; ++i) {
            BenchNode* node = BenchNode::create();
            node->setPosition(25.0f * float(i), 0.0f);
            node->setOnClick([clicks](eng::Node*, GXTouchEvent*) { ++*clicks; });
            group->addChild(node);
            nodes.push_back(node);
        }
    }
    return nodes;
}

const eng::Vec2 kFinger(15.0f, 15.0f);  // inside node 0 of group 0 only

struct BenchScene {
    BenchScene() {
        eng::Director* director = eng::Director::getInstance();
        auto manual = std::make_unique<eng::ManualClock>();
        clock = manual.get();
        director->setClock(std::move(manual));
        eng::Scene* scene = eng::Scene::create();
        director->runWithScene(scene);
        clock->advance(0.0);
        nodes = buildScene(scene, &clicks);
        clock->advance(1.0 / 60.0);
    }
    ~BenchScene() { eng::Director::destroyInstance(); }

    eng::ManualClock* clock = nullptr;
    std::vector<BenchNode*> nodes;
    int clicks = 0;
};

void BM_TouchDispatch(benchmark::State& state) {
    BenchScene bench;
    eng::TouchInput input;
    for (auto _ : state) {
        input.handleTouchBegin(0, kFinger);
        input.handleTouchEnd(0, kFinger);
    }
    if (bench.clicks != int(state.iterations())) state.SkipWithError("the touch did not become a click");
}

void BM_BareHitTests(benchmark::State& state) {
    BenchScene bench;
    for (auto _ : state) {
        int hits = 0;
        for (BenchNode* node : bench.nodes) {
            const eng::Rect rect(eng::Vec2::ZERO, node->getContentSize());
            hits += rect.containsPoint(node->convertToNodeSpace(kFinger)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}

BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.05);
BENCHMARK(BM_BareHitTests)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.05);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    const bool printed = printRatio(reporter, "touch_dispatch", "BM_TouchDispatch", "BM_BareHitTests");
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
