#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/SanitizerOptions.h"

#define ZARVELLE_LSAN_OPTIONS "print_suppressions=0:suppressions=" ZARVELLE_SOURCE_DIR "/tests/lsan.supp"

// Sanitizer settings of every test program, in force also when a program is run by hand. They are
// weak, so a test program with needs of its own (the JVM test) defines its own instead.
extern "C" __attribute__((weak)) const char* __asan_default_options() { return ZARVELLE_ASAN_OPTIONS; }
extern "C" __attribute__((weak)) const char* __ubsan_default_options() { return "print_stacktrace=1"; }
extern "C" __attribute__((weak)) const char* __tsan_default_options() { return "halt_on_error=1"; }
extern "C" __attribute__((weak)) const char* __lsan_default_options() { return ZARVELLE_LSAN_OPTIONS; }

namespace {

// The programs a test starts (the host) read their sanitizer settings from the environment only:
// ours go in front of what the caller set, so the caller's own flags still win.
void passOnToChildren(const char* name, const char* ours) {
    const char* given = std::getenv(name);
    std::string value = ours;
    if (given && *given) value += std::string(":") + given;
    setenv(name, value.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    passOnToChildren("ASAN_OPTIONS", ZARVELLE_ASAN_TLS_OPTION);
    passOnToChildren("LSAN_OPTIONS", ZARVELLE_LSAN_OPTIONS);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
