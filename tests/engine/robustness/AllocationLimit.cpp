#include "tests/support/SanitizerOptions.h"

// In the sanitizer build any single allocation above 128 MB aborts this program: a size taken
// from a crafted file on trust shows up as a crash instead of a slow pass. (The shared test main
// declares these options weak; this definition replaces them for this program only.)
extern "C" const char* __asan_default_options() {
    return ZARVELLE_ASAN_OPTIONS ":max_allocation_size_mb=128";
}
