#pragma once

// Address-sanitizer settings shared by the test programs and the programs they start.
//
// The sanitizer of this toolchain tracks the thread-local blocks that libraries opened at run time
// (the GL driver's compiler among them) allocate on first use, and guesses each block's bounds
// from its address: a block that happens to start 16 bytes into a page is taken for an old C
// library's layout, its bounds are read from the bytes before it, and the leak check at exit
// crashes scanning the bogus range. Those blocks belong to the driver, whose leaks are suppressed
// anyway, so they are not tracked; the program's own thread-local data is static and still scanned.
#define ZARVELLE_ASAN_TLS_OPTION "intercept_tls_get_addr=0"
#define ZARVELLE_ASAN_OPTIONS "detect_leaks=1:" ZARVELLE_ASAN_TLS_OPTION
