/*
 * Feeds frame durations in milliseconds to a host::FrameTimes and checks the count, the worst
 * time, the 99th percentile and the text line made from them.
 */
#include "host/FrameTimes.h"

#include <gtest/gtest.h>

namespace {

using host::FrameTimes;

TEST(FrameTimesTest, SummarisesCountWorstAndNinetyNinthPercentile) {
    struct Case {
        std::vector<double> times;
        double worst;
        double p99;
    };
    // The expected percentile is the sorted time at rank 99 % of the count, rounded up. For 100
    // frames that is the 99th, 10.0; for 200 it is the 198th, 16.0, just below 30.0 and 40.0.
    std::vector<double> hundred(100, 10.0);
    hundred[37] = 50.0;  // one slow frame in a hundred is the 1 % above the 99th percentile
    std::vector<double> twoHundred(200, 16.0);
    twoHundred[5] = 40.0;
    twoHundred[150] = 30.0;  // the two slowest of two hundred
    const Case cases[] = {
        {{}, 0.0, 0.0},
        {{12.5}, 12.5, 12.5},
        {{3.0, 9.0, 6.0}, 9.0, 9.0},
        {hundred, 50.0, 10.0},
        {twoHundred, 40.0, 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times.size());
        FrameTimes times;
        for (double t : c.times) times.add(t);
        EXPECT_EQ(times.count(), c.times.size());
        EXPECT_DOUBLE_EQ(times.worst(), c.worst);
        EXPECT_DOUBLE_EQ(times.percentile99(), c.p99);
    }
}

TEST(FrameTimesTest, TheLineNamesFramesAndBothTimes) {
    FrameTimes times;
    for (double t : {16.6, 17.04, 33.35}) times.add(t);
    // Of three frames, rank 2.97 rounds up to 3, so the percentile equals the worst time.
    EXPECT_EQ(times.summary(), "zarvelle: 3 frames drawn, worst 33.4 ms, 99th percentile 33.4 ms");
    EXPECT_EQ(FrameTimes().summary(), "zarvelle: 0 frames drawn, worst 0.0 ms, 99th percentile 0.0 ms");
}

}  // namespace
