// The 387's own sine, cosine and rounding: the intro's angles stay far
// below the 2^63 FSIN and FCOS take.
#pragma once

#include "platform/x87_instructions.h"

namespace platform {

inline long double Sine(long double x) { return x87::Sine(x); }
inline long double Cosine(long double x) { return x87::Cosine(x); }
inline int32_t RoundToNearest(long double x) { return x87::RoundToNearest(x); }

}  // namespace platform
