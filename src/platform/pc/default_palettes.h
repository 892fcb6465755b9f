// The colours a VGA BIOS mode set loads into the DAC, and how the text
// modes' 16 attribute colours reach it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/dac.h"

namespace pc {

// Mode 13h: the 16 CGA colours, 16 greys, nine 24-step hue rings at three
// intensities and three saturations, and 8 blacks.
const DacColours& GraphicsModeDefaultColours();

// Text modes: entries 0-63 hold the 64 colours of the EGA (two bits per
// primary); the BIOS leaves the rest black.
const DacColours& TextModeDefaultColours();

// The attribute controller's power-on mapping of text colours 0-15 to DAC
// entries: 0-5 direct, brown through entry 14h, 7 direct, bright ones 38h-3Fh.
inline constexpr std::array<uint8_t, 16> kTextColourToDac = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                             0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

}  // namespace pc
