// Start-up and scene changes of the game.
//   scene_change: manual-clock time from Loading::gotoScene to the target on screen, over the
//                 floor the two fades and the minimum load phase impose (0.8 + 0.5 + 0.8 s).
//   cold_start:   wall time from starting zarvelle to its first frame drawn, over a bare program
//                 that creates the same off-screen surface and draws one frame.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/platform/GXUtils.h"

// Pairs four manually timed benchmarks into two ratios and turns the outcome into the exit code.
// The scene pair runs in this process: a clock moved by hand is advanced frame by frame while
// targetShown watches for the node createTarget last made, so it yields clock time. The start pair
// launches a child program per iteration and listens on a pipe for one agreed line on its standard
// error.
extern char** environ;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// With the figures above, 2 * 0.8 + 500 / 1000 = 2.1 s.
constexpr double kSceneChangeFloor = 2.0 * Loading::kFadeSeconds + double(Loading::kMinimumLoadMs) / 1000.0;
// Must match what both started programs write; the game gets the words from the log command in
// BM_ColdStartGame's script.
const char* const kFirstFrameLine = "D/eng: script: first frame";

eng::Node* s_lastTarget = nullptr;

eng::Node* createTarget(void*) {
    s_lastTarget = eng::Node::create();
    return s_lastTarget;
}

PLoader s_target(kGameSpa, &createTarget, nullptr);

// The checks run left to right, so the null tests come before the pointers are used. The new node
// counts only as a direct child of the running scene, once that scene is not a transition.
bool targetShown() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    return !Loading::s_isLoading && running && !running->isTransition() && s_lastTarget &&
           s_lastTarget->getParent() == running;
}

void BM_SceneChange(benchmark::State& state) {
    auto context = eng::EglHeadlessContext::create(1363, 768);
    eng::Renderer renderer;
    eng::Director* director = eng::Director::getInstance();
    auto clock = std::make_unique<eng::ManualClock>();
    // Taken before the move, after which the loop can reach the clock only through this pointer.
    eng::ManualClock* manual = clock.get();
    director->setClock(std::move(clock));
    director->setRenderer(&renderer);
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(ZARVELLE_SOURCE_DIR "/assets");
    director->runWithScene(eng::Scene::create());
    manual->advance(0.0);
    for (auto _ : state) {
        const double start = manual->now();
        // Time moves in steps of 1/60 s, so the result is resolved to one frame; the 2.1 s floor
        // is 126 of them.
        Loading::gotoScene(kGameSpa, nullptr);
        while (!targetShown() && manual->now() - start < 10.0) manual->advance(kFrame);
        state.SetIterationTime(manual->now() - start);
    }
    // The singletons go while renderer and context still exist; these locals are destroyed on
    // return, renderer first.
    GXUtils::shutdown();
    eng::AudioEngine::end();
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
}

void BM_SceneChangeFloor(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(kSceneChangeFloor);
}

// Starts `program` with `args` and returns the wall time until it writes the first-frame line to
// standard error, or a negative time when it ends without writing it.
double secondsToFirstFrame(const std::string& program, std::vector<std::string> args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never report end of file after the
    // child exits.
    close(pipeEnds[1]);
    double seconds = -1.0;
    if (spawned == 0) {
        std::string seen;
        char chunk[4096];
        ssize_t got = 0;
        while (seconds < 0.0 && (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
            // A read may end in the middle of the line, so the search covers everything received
            // so far.
            seen.append(chunk, size_t(got));
            if (seen.find(kFirstFrameLine) != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        // Draining to end of file lets the child finish writing without blocking on a full pipe or
        // losing its reader; the time is already taken.
        while (read(pipeEnds[0], chunk, sizeof chunk) > 0) {
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(pipeEnds[0]);
    return seconds;
}

void timeFirstFrame(benchmark::State& state, const std::string& program, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(program, args);
        if (seconds < 0.0) {
            state.SkipWithError((program + " drew no first frame").c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ColdStartGame(benchmark::State& state) {
    const std::string script = ZARVELLE_BINARY_DIR "/bench/first_frame.tour";
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before the game starts. The wait of 0.0167 s is just over one frame of 1/60 s.
    std::ofstream(script) << "wait 0.0167\nlog first frame\n";
    timeFirstFrame(state, ZARVELLE_BINARY_DIR "/host/zarvelle",
                   {"--headless", "--script", script, "--out", ZARVELLE_BINARY_DIR "/bench/out"});
}

void BM_ColdStartBare(benchmark::State& state) {
    timeFirstFrame(state, ZARVELLE_BINARY_DIR "/bench/bare_first_frame", {});
}

BENCHMARK(BM_SceneChange)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChangeFloor)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartBare)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    // Both calls are made before their results are combined, so a failed first ratio does not hide
    // the second.
    const bool change = printRatio(reporter, "scene_change", "BM_SceneChange", "BM_SceneChangeFloor");
    const bool start = printRatio(reporter, "cold_start", "BM_ColdStartGame", "BM_ColdStartBare");
    benchmark::Shutdown();
    return change && start ? 0 : 1;
}
