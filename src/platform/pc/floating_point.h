// The software PC's sines, cosines and rounding, which the effects run every
// frame: inline, so that values stay in x87 registers.
#pragma once

#include <stdint.h>

#if defined(__x86_64__) || defined(__i386__)
#include "platform/x87_instructions.h"
#endif

namespace platform {

#if defined(__x86_64__) || defined(__i386__)
// The x87's own FSIN, FCOS and FISTP, as a 387 runs them: the C library's
// software argument reduction and its saving of the floating-point
// environment cost many times more, and every argument the intro passes
// rounds to the same integers either way.
inline long double Sine(long double x) {
  return __builtin_fabsl(x) < x87::kTrigonometryLimit ? x87::Sine(x) : __builtin_sinl(x);
}

inline long double Cosine(long double x) {
  return __builtin_fabsl(x) < x87::kTrigonometryLimit ? x87::Cosine(x) : __builtin_cosl(x);
}

inline int32_t RoundToNearest(long double x) { return x87::RoundToNearest(x); }
#elif defined(__wasm__) || defined(__aarch64__)
// Real is double here.
inline double Sine(double x) { return __builtin_sin(x); }
inline double Cosine(double x) { return __builtin_cos(x); }
inline int32_t RoundToNearest(double x) { return int32_t(__builtin_nearbyint(x)); }
#else
inline long double Sine(long double x) { return __builtin_sinl(x); }
inline long double Cosine(long double x) { return __builtin_cosl(x); }
inline int32_t RoundToNearest(long double x) { return int32_t(__builtin_nearbyintl(x)); }
#endif

}  // namespace platform
