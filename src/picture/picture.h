// The content's PCX picture: its palette into the DAC, its run-length data
// straight into video memory. No header field is parsed: the positions
// follow from the file's length alone, so the picture must be one a tool
// checked (320x200, runs ending exactly at pixel 64000, marker, palette).
#pragma once

#include <stdint.h>

#include "platform/platform.h"

namespace picture {

inline constexpr uint32_t kFramePixels = 64000;
inline constexpr uint32_t kRunLengthStart = 128;

void LoadPicturePalette();
void DecodePicture();

struct DecodeResult {
  uint32_t pixels;         // p when decoding stopped
  uint32_t read_position;  // r when decoding stopped
};

// The decoder itself, over run-length data that starts at offset 128 of
// `data` and whose palette marker is at `marker`. Reads stay below or at
// `marker`, writes stay inside the 64000-byte frame.
DecodeResult DecodeRunLength(const uint8_t* data, uint32_t marker, platform::Frame frame);

}  // namespace picture
