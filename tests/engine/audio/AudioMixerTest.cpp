/*
 * Exercises AudioMixer directly, without engine, device or files. Tests build short stereo buffers
 * in memory, add them as voices and pull exact frame counts through render(), so positions and
 * ends can be checked to the frame. Constant buffers serve for levels and lifetimes, ramps for
 * showing which source frame landed where. A voice that runs out leaves the mixer during render(),
 * and its id waits there until collectFinished() takes it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

using namespace eng;

namespace {

// frames counts left/right pairs, so the vector holds twice as many samples.
std::shared_ptr<const AudioBuffer> constant(size_t frames, float value) {
    auto buffer = std::make_shared<AudioBuffer>();
    buffer->sampleRate = 44100;
    buffer->samples.assign(2 * frames, value);
    return buffer;
}

// Left counts up by 0.01 per frame, right counts down, so every frame says where it came from.
std::shared_ptr<const AudioBuffer> ramp(size_t frames) {
    auto buffer = std::make_shared<AudioBuffer>();
    buffer->sampleRate = 44100;
    for (size_t i = 0; i < frames; ++i) {
        buffer->samples.push_back(0.01f * float(i));
        buffer->samples.push_back(-0.01f * float(i));
    }
    return buffer;
}

// Takes a length in frames and returns a fresh interleaved buffer of twice as many floats.
std::vector<float> render(AudioMixer& mixer, int frames) {
    std::vector<float> out(2 * size_t(frames), 123.0f);  // garbage the mixer must overwrite
    mixer.render(out.data(), frames);
    return out;
}

// Positions are in frames: output frame f has its left sample at 2 * f and its right one at 2 * f
// + 1. With outFrame 10 and rampFrame 0, out[20] must be 0 and out[23] must be -0.01.
void expectRampFrames(const std::vector<float>& out, size_t outFrame, size_t rampFrame, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        EXPECT_FLOAT_EQ(out[2 * (outFrame + i)], 0.01f * float(rampFrame + i)) << "frame " << outFrame + i;
        EXPECT_FLOAT_EQ(out[2 * (outFrame + i) + 1], -0.01f * float(rampFrame + i))
            << "frame " << outFrame + i;
    }
}

void expectSilence(const std::vector<float>& out, size_t fromFrame) {
    for (size_t i = 2 * fromFrame; i < out.size(); ++i) {
        EXPECT_EQ(out[i], 0.0f) << "sample " << i;
    }
}

TEST(AudioMixerTest, SumsVoicesScaledByTheirVolumeAndClips) {
    struct Case {
        float a, volumeA, b, volumeB, expected;
    };
    // Volumes are held to 0..1 before mixing: 0.5 at volume 2 stays 0.5, and 0.5 at -1 adds
    // nothing, leaving 0.25. The sum is clipped afterwards, so 0.6 + 0.7 gives 1.
    const std::vector<Case> cases = {
        {0.3f, 1.0f, 0.2f, 1.0f, 0.5f},  {0.6f, 1.0f, 0.7f, 1.0f, 1.0f}, {-0.8f, 1.0f, -0.9f, 1.0f, -1.0f},
        {0.8f, 0.5f, 0.2f, 1.0f, 0.6f},  {0.5f, 2.0f, 0.0f, 1.0f, 0.5f}, {0.5f, -1.0f, 0.25f, 1.0f, 0.25f},
        {0.9f, 1.0f, -0.9f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.volumeA << " + " << c.b << "*" << c.volumeB);
        AudioMixer mixer;
        mixer.addVoice(1, constant(8, c.a), c.volumeA, false);
        mixer.addVoice(2, constant(8, c.b), c.volumeB, false);
        for (float sample : render(mixer, 4)) {
            EXPECT_NEAR(sample, c.expected, 1e-6f);
        }
    }
}

TEST(AudioMixerTest, SetVolumeAppliesFromTheNextBuffer) {
    AudioMixer mixer;
    mixer.addVoice(1, constant(100, 0.8f), 1.0f, false);
    EXPECT_FLOAT_EQ(render(mixer, 2)[0], 0.8f);
    ASSERT_TRUE(mixer.setVolume(1, 0.25f));
    EXPECT_FLOAT_EQ(render(mixer, 2)[0], 0.2f);
    AudioMixer::VoiceStatus status;
    ASSERT_TRUE(mixer.getStatus(1, status));
    EXPECT_FLOAT_EQ(status.volume, 0.25f);
    EXPECT_FALSE(mixer.setVolume(99, 0.5f));
}

TEST(AudioMixerTest, PauseKeepsThePositionAndResumeContinuesFromIt) {
    AudioMixer mixer;
    mixer.addVoice(1, ramp(100), 1.0f, false);
    expectRampFrames(render(mixer, 10), 0, 0, 10);
    ASSERT_TRUE(mixer.setPaused(1, true));
    // Ten frames pass while paused, yet the position stays at 10, the frame the next render starts
    // from.
    expectSilence(render(mixer, 10), 0);
    AudioMixer::VoiceStatus status;
    ASSERT_TRUE(mixer.getStatus(1, status));
    EXPECT_TRUE(status.paused);
    EXPECT_EQ(status.position, 10);
    ASSERT_TRUE(mixer.setPaused(1, false));
    expectRampFrames(render(mixer, 5), 0, 10, 5);
}

TEST(AudioMixerTest, LoopingWrapsInsideOneBufferAndNeverFinishes) {
    AudioMixer mixer;
    mixer.addVoice(1, ramp(10), 1.0f, true);
    // 25 frames over a 10-frame ramp are two full passes and half of a third, which leaves the
    // position at 5.
    const std::vector<float> out = render(mixer, 25);
    expectRampFrames(out, 0, 0, 10);
    expectRampFrames(out, 10, 0, 10);
    expectRampFrames(out, 20, 0, 5);
    EXPECT_TRUE(mixer.collectFinished().empty());

    // Turning the loop off lets the current pass play out, then the voice ends.
    ASSERT_TRUE(mixer.setLoop(1, false));
    const std::vector<float> tail = render(mixer, 10);
    expectRampFrames(tail, 0, 5, 5);
    expectSilence(tail, 5);
    EXPECT_EQ(mixer.collectFinished(), std::vector<int>{1});
}

TEST(AudioMixerTest, ReportsEachFinishedVoiceOnceInTheOrderTheyEnded) {
    AudioMixer mixer;
    mixer.addVoice(7, constant(30, 0.1f), 1.0f, false);
    mixer.addVoice(8, constant(10, 0.1f), 1.0f, false);
    mixer.addVoice(9, constant(20, 0.1f), 1.0f, false);
    render(mixer, 10);  // voice 8 ends exactly at the end of this buffer
    AudioMixer::VoiceStatus status;
    EXPECT_FALSE(mixer.getStatus(8, status)) << "finished voices are gone before they are collected";
    EXPECT_EQ(mixer.voiceCount(), 2u);
    // Voice 9 has 10 of its 20 frames left and ends inside this buffer, while voice 7 reaches 25
    // of 30. Voice 8 is reported first because it ended a buffer earlier, not because of its id.
    render(mixer, 15);
    EXPECT_EQ(mixer.collectFinished(), (std::vector<int>{8, 9}));
    EXPECT_TRUE(mixer.collectFinished().empty());
    render(mixer, 15);
    EXPECT_EQ(mixer.collectFinished(), std::vector<int>{7});
    EXPECT_EQ(mixer.voiceCount(), 0u);
    expectSilence(render(mixer, 4), 0);
}

TEST(AudioMixerTest, RemovedVoicesStopAtOnceAndAreNotReportedAsFinished) {
    AudioMixer mixer;
    mixer.addVoice(1, constant(10, 0.5f), 1.0f, false);
    mixer.addVoice(2, constant(100, 0.25f), 1.0f, false);
    render(mixer, 10);  // voice 1 ends
    // False because the voice is already gone, but the call still withdraws its pending report:
    // collectFinished() below stays empty although voice 1 was not collected before.
    EXPECT_FALSE(mixer.removeVoice(1)) << "already finished";
    EXPECT_TRUE(mixer.removeVoice(2));
    EXPECT_FALSE(mixer.removeVoice(2));
    EXPECT_TRUE(mixer.collectFinished().empty());
    expectSilence(render(mixer, 4), 0);
}

TEST(AudioMixerTest, SetPositionAcceptsOnlyFramesInsideTheBuffer) {
    AudioMixer mixer;
    mixer.addVoice(1, ramp(50), 1.0f, false);
    // A 50-frame buffer has positions 0 to 49. The accepted 20 comes last, so it is where the
    // render below must start.
    const std::vector<std::pair<int64_t, bool>> cases = {
        {0, true}, {49, true}, {50, false}, {-1, false}, {20, true}};
    for (const auto& [frame, accepted] : cases) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(mixer.setPosition(1, frame), accepted);
    }
    expectRampFrames(render(mixer, 3), 0, 20, 3);
    EXPECT_FALSE(mixer.setPosition(2, 0));
}

TEST(AudioMixerTest, ANewVoiceIsStartedOnlyOnceItHasBeenMixed) {
    AudioMixer mixer;
    mixer.addVoice(1, constant(100, 0.1f), 1.0f, false);
    mixer.addVoice(2, constant(100, 0.1f), 1.0f, false);
    // Paused before its first mix, so the render that starts voice 1 passes over this one.
    mixer.setPaused(2, true);
    AudioMixer::VoiceStatus status;
    ASSERT_TRUE(mixer.getStatus(1, status));
    EXPECT_FALSE(status.started);
    render(mixer, 1);
    ASSERT_TRUE(mixer.getStatus(1, status));
    EXPECT_TRUE(status.started);
    ASSERT_TRUE(mixer.getStatus(2, status));
    EXPECT_FALSE(status.started);
    EXPECT_EQ(mixer.voiceIds(), (std::vector<int>{1, 2}));
}

}  // namespace
