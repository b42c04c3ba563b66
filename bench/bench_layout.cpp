// Building a generated layout of 300 nodes under its root (panels, item sprites, image views, buttons, labels)
// with its timeline, from its file, and freeing it again. The baseline reads the same file,
// parses it with RapidJSON alone and makes as many plain engine nodes in one plain tree. The
// pictures and glyphs both sides might need are in the caches before timing.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/scene/Director.h"
#include "game/framework/layout/GXLayerJson.h"

namespace {

const char* const kLayout = "showcase/layout/crowd.json";
constexpr int kNodes = 301;  // the root and the 300 nodes under it

std::unique_ptr<eng::EglHeadlessContext> g_context;
std::string g_fullPath;

// Nodes in the file's tree: every object with a "ctype".
int countNodes(const rapidjson::Value& value) {
    int count = 0;
    if (value.IsObject()) {
        if (value.HasMember("ctype")) ++count;
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) count += countNodes(it->value);
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) count += countNodes(element);
    }
    return count;
}

// Through the same file reader the layout loader uses, so both sides pay the same for the bytes.
std::string readWhole(const std::string& path) { return eng::FileUtils::getInstance()->getStringFromFile(path); }

bool setUp() {
    g_context = eng::EglHeadlessContext::create(64, 64);
    if (!g_context) return false;
    eng::Director::getInstance()->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->addSearchPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets/");
    g_fullPath = files->fullPathForFilename(kLayout);
    rapidjson::Document document;
    document.Parse(readWhole(g_fullPath).c_str());
    if (document.HasParseError() || countNodes(document) != kNodes) return false;
    GXLayerJson* warm = GXLayerJson::create(kLayout);  // fills the texture and glyph caches
    bool loaded = warm && warm->getSubNodeCount() == kNodes - 1;  // the root is not registered
    eng::AutoreleasePool::current().clear();
    return loaded;
}

void BM_LayoutLoad(benchmark::State& state) {
    for (auto _ : state) {
        GXLayerJson* layout = GXLayerJson::create(kLayout);
        benchmark::DoNotOptimize(layout);
        eng::AutoreleasePool::current().clear();
    }
}

void BM_ParseAndPlainNodes(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = readWhole(g_fullPath);
        rapidjson::Document document;
        document.ParseInsitu(text.data());
        benchmark::DoNotOptimize(document.HasParseError());
        eng::Node* root = eng::Node::create();
        for (int i = 1; i < kNodes; ++i) root->addChild(eng::Node::create());
        benchmark::DoNotOptimize(root);
        eng::AutoreleasePool::current().clear();
    }
}

BENCHMARK(BM_LayoutLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseAndPlainNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!setUp()) {
        std::fprintf(stderr, "bench_layout: no GL ES 2 context, or the layout is not the expected one\n");
        return 1;
    }
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    const bool printed = printRatio(reporter, "layout_load", "BM_LayoutLoad", "BM_ParseAndPlainNodes");
    eng::Director::destroyInstance();
    g_context.reset();
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
