// Preloading 12 generated layouts, each with its own pictures and its own skeleton (copies of the
// game's, under names of their own so that nothing is shared between layouts), through the layout
// preloader: parsing on its two workers, pictures through the texture cache's background loads,
// skeleton data into the skeleton cache. The baseline does the same work serially on the main
// thread: parse each layout, load each picture, read each skeleton. Both start from empty texture
// and skeleton caches; time is wall time.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/layout/PreloadJsonResourceInfo.h"

namespace {

constexpr int kLayouts = 12;
// Pictures of the game each layout shows (copied per layout), and the skeletons it takes turns with.
const char* const kPictures[] = {"game/bg/spa.png", "game/bg/room.png", "game/girls/girl001/face/hair/003.png",
                                 "game/bg/kitchen.png"};
const char* const kSkeletons[] = {"game/spine/girl001", "game/spine/girl002", "game/spine/girl003",
                                  "game/spine/girl004"};

std::unique_ptr<eng::EglHeadlessContext> g_context;
eng::ManualClock* g_clock = nullptr;
std::string g_folder;  // the generated files, ending in "/"
std::vector<std::string> g_layouts;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeWhole(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

std::string asset(const std::string& name) { return std::string(ZARVELLE_SOURCE_DIR) + "/assets/" + name; }

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string sprite(const std::string& name, const std::string& path) {
    return "{\"ctype\": \"SpriteObjectData\", \"Name\": \"" + name + "\", \"FileData\": {\"Path\": \"" + path + "\"}}";
}

// Layout k: its pictures, and a skeleton node on its own copy of a game skeleton.
bool writeLayout(int k) {
    const std::string n = std::to_string(k);
    std::string children;
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        const std::string picture = "pictures/" + n + "_" + std::to_string(i) + ".png";
        if (!writeWhole(g_folder + picture, readWhole(asset(kPictures[i])))) return false;
        children += sprite("p" + std::to_string(i), picture) + ",";
    }
    const std::string skeleton = kSkeletons[k % std::size(kSkeletons)];
    const std::string base = std::filesystem::path(skeleton).filename().string();
    const std::string own = "spine/skeleton_" + n;
    std::string atlas = replaceFirst(readWhole(asset(skeleton + ".atlas")), base + ".png", "skeleton_" + n + ".png");
    if (!writeWhole(g_folder + own + ".json", readWhole(asset(skeleton + ".json"))) ||
        !writeWhole(g_folder + own + ".atlas", atlas) ||
        !writeWhole(g_folder + own + ".png", readWhole(asset(skeleton + ".png"))))
        return false;
    children += "{\"ctype\": \"QNSpineObjectData\", \"Name\": \"girl\", \"JsonFile\": {\"Path\": \"" + own + ".json\"}}";
    const std::string layout = "layout_" + n + ".json";
    g_layouts.push_back(layout);
    return writeWhole(g_folder + layout, "{\"Content\": {\"Content\": {\"ObjectData\": {\"ctype\": \"LayerObjectData\","
                                         " \"Name\": \"root\", \"Children\": [" + children + "]}}}}");
}

void emptyCaches() {
    eng::TextureCache::getInstance()->removeAllTextures();
    GXSkeletonDataCache::getInstance()->removeAllSkeletonData();
    eng::AutoreleasePool::current().clear();
}

void BM_PreloadParallel(benchmark::State& state) {
    GXLayerJsonPreload* preload = GXLayerJsonPreload::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        state.ResumeTiming();
        int completed = 0;
        for (const std::string& layout : g_layouts) {
            preload->asyncPreload(layout, nullptr, [&completed](const std::string&, void*) { ++completed; });
        }
        while (completed < kLayouts) {  // frames as fast as they go, leaving the core to others between them
            g_clock->advance(1.0 / 60.0);
            std::this_thread::yield();
        }
    }
}

// The preloader's work for one layout, done in place.
void preloadSerially(const std::string& layout) {
    bool olderFormat = false;
    std::unique_ptr<eng::JsonDocument> document(GXLayerJson::readJsonFromFile(layout, olderFormat));
    PreloadJsonResourceInfo info(std::make_unique<PreloadInfo>(layout, "", nullptr, nullptr));
    if (olderFormat) {
        GXLayerJson1x::parseJsonPreloadRoot(&info, *document);
    } else {
        GXLayerJson2x::parseJsonPreloadRoot(&info, *document);
    }
    for (const std::string& image : info.getImages()) benchmark::DoNotOptimize(eng::TextureCache::getInstance()->addImage(image));
    for (const auto& skeleton : info.getSkeletons()) {
        benchmark::DoNotOptimize(GXSkeletonDataCache::getInstance()->addSkeletonData(skeleton.first, skeleton.second));
    }
}

void BM_PreloadSerial(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        state.ResumeTiming();
        for (const std::string& layout : g_layouts) preloadSerially(layout);
    }
}

BENCHMARK(BM_PreloadParallel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreloadSerial)->Unit(benchmark::kMillisecond)->UseRealTime();

bool setUp() {
    g_context = eng::EglHeadlessContext::create(64, 64);
    if (!g_context) return false;
    auto clock = std::make_unique<eng::ManualClock>();
    g_clock = clock.get();
    eng::Director::getInstance()->setClock(std::move(clock));
    char pattern[] = "/tmp/zarvelle-bench-preload-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return false;
    g_folder = std::string(made) + "/";
    for (int k = 0; k < kLayouts; ++k) {
        if (!writeLayout(k)) return false;
    }
    eng::FileUtils::getInstance()->addSearchPath(g_folder);
    // Both sides must find the same work: every picture and skeleton of every layout.
    emptyCaches();
    for (const std::string& layout : g_layouts) preloadSerially(layout);
    const size_t pictures = std::size(kPictures) + 1;  // and the skeleton's page
    return eng::TextureCache::getInstance()->getTextureCount() == kLayouts * pictures &&
           GXSkeletonDataCache::getInstance()->getSkeletonDataCount() == size_t(kLayouts);
}

}  // namespace

int main(int argc, char** argv) {
    const bool ready = setUp();
    if (!ready) std::fprintf(stderr, "bench_preload: no GL ES 2 context, or the generated layouts are incomplete\n");
    bool printed = false;
    if (ready) {
        RatioReporter reporter;
        runRatioBenchmarks(argc, argv, reporter);
        printed = printRatio(reporter, "preload_parallel", "BM_PreloadParallel", "BM_PreloadSerial");
    }
    emptyCaches();
    GXSkeletonDataCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::Director::destroyInstance();
    g_context.reset();
    if (!g_folder.empty()) std::filesystem::remove_all(g_folder);
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
