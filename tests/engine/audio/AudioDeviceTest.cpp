/*
 * Checks two audio devices that pull samples through a callback given to open(). The null device
 * pulls inside update() on the caller's thread, so its frame counts can be tested exactly. The SDL
 * device pulls from a thread of its own, so that test shares state under a mutex and waits for
 * progress instead of counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/SdlAudioDevice.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

TEST(NullAudioDeviceTest, ConsumesFramesOnTheEngineClockCarryingFractions) {
    struct Case {
        const char* name;
        int rate;
        float dt;
        int updates;
        int64_t expectedFrames;
    };
    // Expected frames are rate * dt * updates. At 22050 Hz and 144 updates a second each step is
    // worth 153.125 frames; dropping the fraction each time would lose 180 frames over 1440
    // updates. In the row of thirds, rounding down each step would never pull anything.
    const std::vector<Case> cases = {
        {"60 fps at 44.1 kHz, 1.5 s", 44100, 1.0f / 60.0f, 90, 66150},
        {"30 fps at 44.1 kHz, 1 s", 44100, 1.0f / 30.0f, 30, 44100},
        {"a third of a frame per update", 3, 1.0f / 9.0f, 27, 9},
        {"uneven 7 ms frames at 48 kHz", 48000, 0.007f, 1000, 336000},
        {"144 fps at 22.05 kHz for 10 s", 22050, 1.0f / 144.0f, 1440, 220500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NullAudioDevice device;
        int64_t pulled = 0;
        ASSERT_TRUE(device.open(c.rate, 2, [&](float* out, int frames) {
            pulled += frames;
            // This is the last sample of a stereo buffer, and the index is valid only when frames
            // is at least 1.
            out[2 * frames - 1] = 0.5f;  // room for every channel (ASan checks the write)
        }));
        for (int i = 0; i < c.updates; ++i) {
            device.update(c.dt);
        }
        EXPECT_EQ(pulled, c.expectedFrames);
        EXPECT_EQ(device.framesConsumed(), c.expectedFrames);
    }
}

TEST(NullAudioDeviceTest, KeepsTheLastPulledBufferAndStopsWhenClosed) {
    NullAudioDevice device;
    int calls = 0;
    ASSERT_TRUE(device.open(1000, 2, [&](float* out, int frames) {
        ++calls;
        for (int i = 0; i < 2 * frames; ++i) {
            out[i] = float(i);
        }
    }));
    // 4 ms at 1000 Hz is 4 frames, and two channels make 8 samples, the last holding 7.
    device.update(0.004f);
    ASSERT_EQ(device.lastBuffer().size(), 8u);
    EXPECT_EQ(device.lastBuffer()[7], 7.0f);
    device.update(0.0f);
    EXPECT_EQ(calls, 1) << "no time, no pull";

    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.sampleRate(), 0);
    // A closed device must ignore time, even a whole second of it, and leave the callback alone.
    device.update(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST(NullAudioDeviceTest, RefusesToOpenWithoutARateOrCallback) {
    testing_support::LogCapture log;
    NullAudioDevice device;
    // The callback here is valid, so only the zero rate can cause the refusal; the next call
    // reverses that. Each refusal logs one line.
    EXPECT_FALSE(device.open(0, 2, [](float*, int) {}));
    EXPECT_FALSE(device.open(44100, 2, nullptr));
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(log.count("NullAudioDevice"), 2u);
}

// SDL's dummy driver runs the real callback thread without hardware.
TEST(SdlAudioDeviceTest, PullsOnSdlsThreadUntilClosed) {
    // The final 0 means do not overwrite, so a driver already chosen in the environment is kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudioDevice device;
    std::mutex mutex;
    std::condition_variable pulledEnough;
    int64_t pulled = 0;
    std::atomic<bool> onMainThread{false};
    const auto mainThread = std::this_thread::get_id();
    ASSERT_TRUE(device.open(44100, 2, [&](float* out, int frames) {
        std::fill(out, out + 2 * frames, 0.0f);
        // The flag is sticky: one call on the main thread is enough to fail the test later. It is
        // atomic because it is written outside the lock.
        onMainThread = onMainThread || std::this_thread::get_id() == mainThread;
        std::lock_guard<std::mutex> lock(mutex);
        pulled += frames;
        pulledEnough.notify_all();
    }));
    EXPECT_EQ(device.sampleRate(), 44100);
    EXPECT_EQ(device.channels(), 2);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked under the lock, so a notification sent before the wait begins
        // is not lost. 4096 frames last about 93 ms at this rate; five seconds is only the limit
        // for failure.
        EXPECT_TRUE(pulledEnough.wait_for(lock, std::chrono::seconds(5), [&] { return pulled >= 4096; }));
    }
    // Closing must come before the locals go out of scope. The device was declared first and is
    // destroyed last, after the mutex and counter that its callback refers to.
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(onMainThread);
}

}  // namespace
