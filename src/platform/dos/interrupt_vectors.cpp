/*
 * Wraps DOS's vector calls, passing each handler as an offset and segment pair.
 */
#include "interrupt_vectors.h"

#include "interrupt_call.h"

namespace dos {

FarPointer GetInterruptVector(uint8_t vector) {
  Registers r;
  r.ax = uint16_t(0x3500 | vector);
  CallDos(&r);
  return FarPointer{r.bx, r.es};
}

void SetInterruptVector(uint8_t vector, FarPointer handler) {
  Registers r;
  r.ax = uint16_t(0x2500 | vector);
  // DOS takes the new handler in DS:DX, so the default DS is replaced here.
  r.ds = handler.segment;
  r.dx = handler.offset;
  CallDos(&r);
}

FarPointer OwnHandler(void (*handler)()) {
  return FarPointer{Offset(reinterpret_cast<const void*>(handler)), DataSegment()};
}

}  // namespace dos
