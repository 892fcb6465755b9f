#include "platform/pc/rom_font.h"

#include "platform/pc/rom_font_data.h"

namespace pc {

// Codes 128-255 live in a table the BIOS only points at; the ROM set has
// none of them, so the software PC shows them blank.
uint8_t RomFontByte(uint8_t code, uint8_t row) {
  if (code >= 128 || row >= 8) return 0;
  return kRomFontBytes[code * 8 + row];
}

}  // namespace pc
