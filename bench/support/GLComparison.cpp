/*
 * Runs the picture check, the timing, the second check, the teardown and the ratio in that order.
 */
#include "bench/support/GLComparison.h"

#include "bench/support/RatioReporter.h"
#include "bench/support/RawGL.h"

int runGLComparison(int argc, char** argv, const GLComparison& c) {
    auto samePicture = [&c] { return drawSamePicture(c.bench, c.width, c.height, c.drawOurs, c.drawRaw); };
    if (!samePicture()) {
        c.tearDown();
        return 1;
    }
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    const bool stillSame = samePicture();
    // The second check still draws with both sides, so teardown waits for it; the ratio needs only
    // the times in the reporter.
    c.tearDown();
    const bool printed = stillSame && printRatio(reporter, c.ratio, c.ours, c.baseline);
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
