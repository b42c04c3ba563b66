// Decoding and mixing eight simultaneous MP3 voices for 10 s of sound through the audio engine,
// against decoding the same eight files with plain mpg123 calls. The files are encoded at start-up
// with lame from tones written here.

#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "bench/support/RatioReporter.h"

namespace {

constexpr int kVoices = 8;
constexpr int kRate = 44100;
constexpr int kSeconds = 10;
constexpr int kFramesPerSecond = 60;
constexpr size_t kReadChunkFloats = 16384;  // 64 KiB per read, as the engine's decoder reads

std::vector<std::string> g_files;

void putLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(char((value >> (8 * i)) & 0xFF));
    }
}

// 16-bit stereo PCM: a tone with a few harmonics so the encoder has real work to do.
void writeToneWav(const std::string& path, double hz) {
    const uint32_t frames = kRate * kSeconds;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    putLe(out, 36 + frames * 4, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, 2, 2);
    putLe(out, kRate, 4);
    putLe(out, kRate * 4, 4);
    putLe(out, 4, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, frames * 4, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double left = 0.3 * std::sin(2 * M_PI * hz * t) + 0.1 * std::sin(6 * M_PI * hz * t);
        const double right = 0.3 * std::sin(2 * M_PI * hz * 1.5 * t) + 0.05 * std::sin(10 * M_PI * hz * t);
        putLe(out, uint32_t(uint16_t(int16_t(left * 32767))), 2);
        putLe(out, uint32_t(uint16_t(int16_t(right * 32767))), 2);
    }
}

bool encodeInputs(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kVoices; ++i) {
        const std::string wav = folder + "/voice" + std::to_string(i) + ".wav";
        const std::string mp3 = folder + "/voice" + std::to_string(i) + ".mp3";
        writeToneWav(wav, 220.0 + 55.0 * i);
        const std::string command = "lame --quiet -b 128 '" + wav + "' '" + mp3 + "'";
        if (std::system(command.c_str()) != 0) {
            return false;
        }
        g_files.push_back(mp3);
    }
    return true;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Baseline: plain mpg123 decoding each file from memory to float PCM, all eight buffers held
// until the pass ends, as any decode-to-memory player must. What ours adds on top is the engine:
// file lookup, format handling, the cache, voices and 10 s of mixing.
void BM_Mpg123DecodeOnly(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::vector<float>> decoded;
        for (const std::string& file : g_files) {
            std::vector<unsigned char> bytes = readFile(file);
            mpg123_handle* handle = mpg123_new(nullptr, nullptr);
            mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
            mpg123_format_none(handle);
            mpg123_format(handle, kRate, MPG123_STEREO, MPG123_ENC_FLOAT_32);
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            if (mpg123_open_feed(handle) != MPG123_OK ||
                mpg123_feed(handle, bytes.data(), bytes.size()) != MPG123_OK ||
                mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) {
                state.SkipWithError("mpg123 cannot read the input");
                mpg123_delete(handle);
                return;
            }
            std::vector<float>& pcm = decoded.emplace_back(2 * size_t(std::max<off_t>(mpg123_length(handle), 0)));
            size_t filled = 0;
            int result = MPG123_OK;
            while ((result == MPG123_OK || result == MPG123_NEW_FORMAT) && filled < pcm.size()) {
                size_t got = 0;
                const size_t room = std::min(pcm.size() - filled, kReadChunkFloats);
                result = mpg123_read(handle, reinterpret_cast<unsigned char*>(pcm.data() + filled),
                                     room * sizeof(float), &got);
                filled += got / sizeof(float);
            }
            mpg123_close(handle);
            mpg123_delete(handle);
        }
        benchmark::DoNotOptimize(decoded.data());
    }
}

// Ours: the engine decodes every file afresh (the cache is emptied each pass) and mixes all eight
// voices through the null device for 10 s of frames.
void BM_EngineDecodeAndMix(benchmark::State& state) {
    eng::AudioEngine* engine = eng::AudioEngine::getInstance();
    for (auto _ : state) {
        engine->uncacheAll();
        for (const std::string& file : g_files) {
            if (engine->play2d(file) == eng::AudioEngine::INVALID_AUDIO_ID) {
                state.SkipWithError("the engine cannot play the input");
                return;
            }
        }
        for (int frame = 0; frame < kSeconds * kFramesPerSecond; ++frame) {
            engine->update(1.0f / kFramesPerSecond);
        }
        if (engine->getVoiceCount() != 0) {
            state.SkipWithError("voices still playing after 10 s");
            return;
        }
    }
}

BENCHMARK(BM_Mpg123DecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDecodeAndMix)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = (std::filesystem::temp_directory_path() / "zarvelle_bench_audio").string();
    if (!encodeInputs(folder)) {
        std::fprintf(stderr, "bench_audio: lame is needed to encode the MP3 inputs\n");
        return 1;
    }
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    eng::AudioEngine::end();
    eng::Director::destroyInstance();
    std::filesystem::remove_all(folder);

    const bool printed = printRatio(reporter, "audio_mix", "BM_EngineDecodeAndMix", "BM_Mpg123DecodeOnly");
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
