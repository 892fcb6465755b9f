// Frame accessors of the software PC: a frame is plain host memory, so every
// accessor is a single load or store the compiler can see through.
#pragma once

#include <stdint.h>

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

}  // namespace platform
