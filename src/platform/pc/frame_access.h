// Frame accessors of the software PC: a frame is plain host memory, so every
// accessor is a single load or store the compiler can see through. The
// floating-point primitives the effects run every frame are inline here too.
#pragma once

#include <stdint.h>

#if defined(__x86_64__) || defined(__i386__)
#include "platform/x87_math.h"
#endif

namespace platform {

using Frame = uint8_t*;

inline void PokeByte(Frame frame, uint16_t offset, uint8_t value) { frame[offset] = value; }

inline uint8_t PeekByte(Frame frame, uint16_t offset) { return frame[offset]; }

inline void CopyDwords(Frame dst, Frame src, uint16_t offset, uint16_t count) {
  __builtin_memcpy(dst + offset, src + offset, uint32_t{count} * 4u);
}

inline void FillWords(Frame frame, uint16_t offset, uint16_t count, uint16_t value) {
  uint8_t* p = frame + offset;
  if (uint8_t(value) == uint8_t(value >> 8)) {
    __builtin_memset(p, uint8_t(value), uint32_t{count} * 2u);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) {
    p[2 * i] = uint8_t(value);
    p[2 * i + 1] = uint8_t(value >> 8);
  }
}

// Byte by byte, low byte first; the compiler merges neighbouring stores.
class FrameWriter {
 public:
  FrameWriter(Frame frame, uint16_t base) : at_(frame + base) {}

  void Byte(uint16_t displacement, uint8_t value) const { at_[displacement] = value; }
  void Word(uint16_t displacement, uint16_t value) const {
    at_[displacement] = uint8_t(value);
    at_[displacement + 1] = uint8_t(value >> 8);
  }
  void Dword(uint16_t displacement, uint32_t value) const {
    Word(displacement, uint16_t(value));
    Word(uint16_t(displacement + 2), uint16_t(value >> 16));
  }

 private:
  uint8_t* at_;
};

// --- Floating point, inline so that values stay in x87 registers.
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
