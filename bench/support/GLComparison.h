#pragma once

#include <functional>

// The run of a benchmark of the engine against hand-written GL: both sides must draw one picture
// before timing and still after it, and only then is the ratio printed.
struct GLComparison {
    const char* bench;                  // the program, for messages
    const char* ratio;                  // the name on the RATIO line
    const char* ours;                   // the engine side's benchmark
    const char* baseline;               // the hand-written side's benchmark
    int width, height;                  // the screen both sides draw
    std::function<void()> drawOurs;     // one frame of each side, ending in glFinish
    std::function<void()> drawRaw;
    std::function<void()> tearDown;     // releases both sides once timing is over
};

// Runs the comparison's benchmarks with the command line's flags; 0 once the ratio is printed.
int runGLComparison(int argc, char** argv, const GLComparison& comparison);
