#include <gtest/gtest.h>

#include "tests/support/SanitizerOptions.h"

// Sanitizer settings of every test program, in force also when a program is run by hand. They are
// weak, so a test program with needs of its own (the JVM test) defines its own instead.
extern "C" __attribute__((weak)) const char* __asan_default_options() { return ZARVELLE_ASAN_OPTIONS; }
extern "C" __attribute__((weak)) const char* __ubsan_default_options() { return "print_stacktrace=1"; }
extern "C" __attribute__((weak)) const char* __tsan_default_options() { return "halt_on_error=1"; }
extern "C" __attribute__((weak)) const char* __lsan_default_options() {
    return "print_suppressions=0:suppressions=" ZARVELLE_SOURCE_DIR "/tests/lsan.supp";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
