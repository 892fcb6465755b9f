// Software interrupts into the BIOS and DOS with a register block, the way
// real-mode C compilers' intr() works: the block's registers are loaded, the
// interrupt raised, and the registers and flags written back.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace dos {

inline uint16_t DataSegment() {
  uint16_t segment;
  asm("movw %%ds, %w0" : "=r"(segment));
  return segment;
}

inline constexpr uint16_t kCarryFlag = 0x0001;
inline constexpr uint16_t kZeroFlag = 0x0040;

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
  uint16_t ds = DataSegment(), es = DataSegment();
  uint16_t flags = 0;

  bool Carry() const { return (flags & kCarryFlag) != 0; }
};
// interrupt_call.S knows these offsets.
static_assert(offsetof(Registers, ds) == 12 && offsetof(Registers, es) == 14 && offsetof(Registers, flags) == 16);

// Pointers into the program (DS:DX and the like) are offsets in its one
// segment, below 64 KB.
inline uint16_t Offset(const void* pointer) { return uint16_t(reinterpret_cast<uintptr_t>(pointer)); }

extern "C" void CallVideoBios(Registers* registers);     // INT 10h
extern "C" void CallKeyboardBios(Registers* registers);  // INT 16h
extern "C" void CallDos(Registers* registers);           // INT 21h

}  // namespace dos
