#pragma once
// Marks a pixel loop to be compiled twice, for the baseline CPU and for AVX2 (eight pixels a
// step), the faster picked when the program starts. Both run the same integer arithmetic, so
// their pixels are the same. Elsewhere (the browser build) it marks nothing, and so it does under
// ThreadSanitizer, whose instrumented picker would run before the sanitizer is up and crash.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__) && !defined(__EMSCRIPTEN__) && \
    !defined(__SANITIZE_THREAD__)
#define GUI_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define GUI_WIDE_LOOP
#endif
