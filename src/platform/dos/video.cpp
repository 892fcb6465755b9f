// BIOS video modes, graphics memory and the ROM's 8x8 character set.
#include "interrupt_call.h"
#include "platform/platform.h"

namespace platform {

namespace {
constexpr Frame kGraphicsMemory = 0xA000;
constexpr Frame kRomSegment = 0xF000;
constexpr uint16_t kRomFontOffset = 0xFA6E;
}  // namespace

Frame VideoMemory() { return kGraphicsMemory; }

void SetVideoMode(uint8_t mode) {
  dos::Registers r;
  r.ax = mode;  // AH = 00h
  dos::CallVideoBios(&r);
}

uint8_t RomFontByte(uint8_t code, uint8_t row) {
  return PeekByte(kRomSegment, uint16_t(kRomFontOffset + 8 * code + row));
}

}  // namespace platform
