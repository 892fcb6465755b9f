// Sines, cosines and rounding on the x87, as a 387 computes them. FSIN and
// FCOS take operands below 2^63 in magnitude; FISTP rounds in the control
// word's mode, which the start-up sets to round to nearest.
#pragma once

#include <stdint.h>

namespace platform::x87 {

inline constexpr long double kTrigonometryLimit = 0x1p63L;

inline long double Sine(long double x) {
  long double result;
  asm("fsin" : "=t"(result) : "0"(x));
  return result;
}

inline long double Cosine(long double x) {
  long double result;
  asm("fcos" : "=t"(result) : "0"(x));
  return result;
}

inline int32_t RoundToNearest(long double x) {
  int32_t result;
  asm("fistpl %0" : "=m"(result) : "t"(x) : "st");
  return result;
}

}  // namespace platform::x87
