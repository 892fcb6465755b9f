// Reading and replacing interrupt vectors through DOS (INT 21h, AH = 35h
// and 25h).
#pragma once

#include <stdint.h>

namespace dos {

struct FarPointer {
  uint16_t offset;
  uint16_t segment;

  bool operator==(const FarPointer&) const = default;
};

FarPointer GetInterruptVector(uint8_t vector);
void SetInterruptVector(uint8_t vector, FarPointer handler);
// A handler of this program: its code is in the program's one segment.
FarPointer OwnHandler(void (*handler)());

}  // namespace dos
