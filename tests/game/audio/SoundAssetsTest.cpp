/*
 * Measures the shipped sound files themselves rather than the code that plays them. The fixture
 * points the resource root at the assets in the source tree, gathers the distinct files named by
 * the table's groups and decodes them at 44100 Hz. The samples are then checked for length and
 * peak level and, for looped files, for how well the end meets the beginning. A new group has to
 * be added to the list in tableFiles, or its files go unmeasured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBuffer.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/io/FileUtils.h"
#include "game/audio/QNAudioControllerT.h"
#include "game/audio/SoundTemplate.h"
#include "tests/game/config/ConfigTestFixture.h"

namespace {

// The sound files the game ships, decoded as the engine decodes them.
class SoundAssetsTest : public ConfigTestFixture {
protected:
    void SetUp() override {
        ConfigTestFixture::SetUp();
        // Set after the base SetUp, so that it replaces whatever root was chosen there.
        eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    }
    void unloadTables() override { SoundTemplate::unload(); }

    // Every file of the table, with whether some key loops it.
    std::vector<std::pair<std::string, bool>> tableFiles() {
        std::vector<std::pair<std::string, bool>> files;
        std::set<std::string> seen;
        for (const char* group : {"Common", "BGM", "HomePage", "Homepage", "Spa", "Hair", "MakeUp", "DressUp",
                                  "ClearUp", "Sandwich", "CakeDesign", "GiftPackage", "Story", "Show", "FreeMode"}) {
            for (SoundTemplate* record : SoundTemplate::Lis(group)) {
                // split appends without clearing, so each record needs a fresh vector.
                std::vector<std::string> names;
                QNAudioControllerT<SoundTemplate>::split(record->Files, ":", names);
                for (const std::string& name : names) {
                    // The insert reports true only for a name not seen before, so a file shared by
                    // several keys, such as button.mp3, is listed once.
                    if (seen.insert(name).second) files.emplace_back(name, record->Loop);
                }
            }
        }
        return files;
    }

    static bool decode(const std::string& file, eng::AudioBuffer& out) {
        std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(file);
        auto decoder = eng::AudioDecoder::forData(file, bytes.data(), bytes.size());
        // Having no decoder for the data counts as a failure just like a decode that goes wrong.
        return decoder && decoder->decode(file, bytes.data(), bytes.size(), 44100, out);
    }
};

float peak(const eng::AudioBuffer& buffer) {
    // An empty buffer gives 0, which fails the lower bound in the test below.
    float highest = 0.0f;
    for (float s : buffer.samples) highest = std::max(highest, std::fabs(s));
    return highest;
}

TEST_F(SoundAssetsTest, EveryFileDecodesWithHeadroom) {
    for (const auto& [file, looped] : tableFiles()) {
        SCOPED_TRACE(file);
        eng::AudioBuffer buffer;
        ASSERT_TRUE(decode(file, buffer));
        EXPECT_GT(buffer.duration(), 0.05);
        EXPECT_LT(peak(buffer), 0.95f);   // never clipped
        EXPECT_GT(peak(buffer), 0.2f);    // and not near silence
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (file.rfind("sound/BGM", 0) == 0) {
            EXPECT_GE(buffer.duration(), 15.0);
            EXPECT_LE(buffer.duration(), 30.0);
        } else {
            EXPECT_LE(buffer.duration(), 3.5);  // effects stay short
        }
    }
}

TEST_F(SoundAssetsTest, LoopsJoinWithoutAGapOrAClick) {
    for (const auto& [file, looped] : tableFiles()) {
        if (!looped) continue;
        SCOPED_TRACE(file);
        eng::AudioBuffer buffer;
        ASSERT_TRUE(decode(file, buffer));
        const std::vector<float>& s = buffer.samples;  // left channel at even indices
        const size_t frames = buffer.frames();
        // The loop starts with sound at once: the encoder's delay is not left in.
        double start = 0.0;
        // These are the first 441 frames, 10 ms at 44100 Hz. Their root mean square must exceed
        // 0.001; an opening of pure silence would give 0.
        for (size_t i = 0; i < 441; ++i) start += s[2 * i] * s[2 * i];
        EXPECT_GT(std::sqrt(start / 441.0), 1e-3);
        // The step across the seam is no bigger than the steps inside the sound.
        std::vector<float> steps;
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(s[2 * i] - s[2 * (i - 1)]));
        // Puts the 99.9th percentile in its place without a full sort. Of 44100 steps it is the
        // one at index 44055, so the 44 largest cannot raise the limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float typical = steps[steps.size() * 999 / 1000];
        // In a loop the last frame is followed by the first, so this difference is the step at the
        // seam.
        EXPECT_LE(std::fabs(s[0] - s[2 * (frames - 1)]), typical * 1.5f);
    }
}

}  // namespace
