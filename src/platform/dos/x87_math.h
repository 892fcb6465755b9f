// Sines, cosines and rounding on the 387. FSIN and FCOS take operands below
// 2^63 in magnitude; the intro's angles stay below 2^16. FISTP rounds in the
// control word's mode, which the start-up sets to round to nearest.
#pragma once

#include <stdint.h>

namespace platform {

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

}  // namespace platform
