// In the sanitizer build any single allocation above 128 MB aborts this program: a size taken
// from a crafted file on trust shows up as a crash instead of a slow pass. (The shared test main
// declares these options weak; this definition replaces them for this program only.)
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:max_allocation_size_mb=128";
}
