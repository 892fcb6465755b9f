// Frame accessors of the real-mode DOS program. A frame is a segment outside
// the program's own 64 KB (A000h, the heap block, B800h, the ROM), reached
// through FS, or ES/DS for the string instructions. GCC's own code relies on
// DS = ES = SS, so every accessor puts ES and DS back as it found them.
//
// platform.h reaches the back end only through this header, so the port and
// floating-point operations it calls per pixel and per palette entry are
// made inline here as well.
#pragma once

#include <stdint.h>

#include "port_access.h"

namespace platform {

using Frame = uint16_t;

// The offset goes into BX, SI or DI, the registers 16-bit addressing takes,
// so that it needs no widening: the sprite and dot loops poke per pixel.
inline void PokeByte(Frame frame, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %b2, %%fs:(%w1)" : : "r,r,r"(frame), "b,S,D"(offset), "q,q,q"(value));
}

inline uint8_t PeekByte(Frame frame, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%w2), %b0" : "=q,q,q"(value) : "r,r,r"(frame), "b,S,D"(offset));
  return value;
}

inline uint16_t PeekWord(Frame frame, uint16_t offset) {
  uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%w2), %w0" : "=r,r,r"(value) : "r,r,r"(frame), "b,S,D"(offset));
  return value;
}

// GS is left to the writer alone: no other code of the program or the BIOS
// touches it, so it keeps the frame's segment between the stores. The
// destinations are memory operands, so a constant displacement goes into
// the store itself, and a constant value is stored as an immediate.
class FrameWriter {
 public:
  FrameWriter(Frame frame, uint16_t base) : base_(base) { asm volatile("movw %w0, %%gs" : : "r"(frame)); }

  void Byte(uint16_t displacement, uint8_t value) const {
    asm volatile("movb %1, %%gs:%0" : "=m"(At<uint8_t>(displacement)) : "qi"(value));
  }
  void Word(uint16_t displacement, uint16_t value) const {
    asm volatile("movw %1, %%gs:%0" : "=m"(At<uint16_t>(displacement)) : "ri"(value));
  }
  void Dword(uint16_t displacement, uint32_t value) const {
    asm volatile("movl %1, %%gs:%0" : "=m"(At<uint32_t>(displacement)) : "ri"(value));
  }

 private:
  // An address in the segment, not in the program's own memory.
  template <typename T>
  T& At(uint16_t displacement) const {
    return *reinterpret_cast<T*>(base_ + displacement);
  }

  uint32_t base_;
};

inline void CopyDwords(Frame dst, Frame src, uint16_t offset, uint16_t count) {
  uint32_t source = offset, destination = offset, n = count;
  asm volatile(
      "pushw %%ds\n\tpushw %%es\n\t"
      "movw %w3, %%es\n\tmovw %w4, %%ds\n\t"
      "rep movsl\n\t"
      "popw %%es\n\tpopw %%ds"
      : "+S"(source), "+D"(destination), "+c"(n)
      : "r"(dst), "r"(src)
      : "memory");
}

// Two words per store, and the odd one last: SHR leaves it in the carry,
// which the string instructions keep.
inline void FillWords(Frame frame, uint16_t offset, uint16_t count, uint16_t value) {
  uint32_t destination = offset, n = count;
  asm volatile(
      "pushw %%es\n\tmovw %w2, %%es\n\t"
      "shrl $1, %%ecx\n\t"
      "rep stosl\n\t"
      "adcl %%ecx, %%ecx\n\t"
      "rep stosw\n\t"
      "popw %%es"
      : "+D"(destination), "+c"(n)
      : "r"(frame), "a"(uint32_t{value} << 16 | value)
      : "memory", "cc");
}

}  // namespace platform
