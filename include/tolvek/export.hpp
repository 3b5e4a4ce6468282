#pragma once

// The library's shared object exports only what these headers declare with
// TOLVEK_API; everything else in it is compiled hidden (-fvisibility=hidden).
#if defined(__GNUC__)
#define TOLVEK_API __attribute__((visibility("default")))
#else
#define TOLVEK_API
#endif
