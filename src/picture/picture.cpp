#include "picture/picture.h"

#include "assets/content.h"
#include "palette/dac.h"

namespace picture {

// The marker byte 12 and the 768-byte palette end the file, whose length
// the content gives.
void LoadPicturePalette() {
  const uint8_t* entry = assets::ShownPicture + (assets::ShownContent->picture_length - 768u);
  for (uint16_t i = 0; i <= 255; ++i, entry += 3)
    palette::SetColor(uint8_t(i), entry[0] >> 2, entry[1] >> 2, entry[2] >> 2);
}

void DecodePicture() {
  DecodeRunLength(assets::ShownPicture, assets::ShownContent->picture_length - 769u, platform::VideoMemory());
}

DecodeResult DecodeRunLength(const uint8_t* data, uint32_t marker, platform::Frame frame) {
  uint32_t r = kRunLengthStart;
  uint32_t p = 0;
  for (;;) {
    // A byte below C0h is one pixel of that value, the commonest packet;
    // p is below the frame's end here, so it always fits.
    if ((data[r] & 0xC0) != 0xC0) {
      platform::PokeByte(frame, uint16_t(p), data[r]);
      ++p;
      if (r < marker) ++r;
      if (p == kFramePixels || r == marker) return DecodeResult{p, r};
      continue;
    }
    uint32_t count = data[r] & 0x3F;
    if (r < marker) ++r;
    // A packet that would step over the frame's end is cut there and ends
    // decoding: nothing is ever written past pixel 63999.
    const bool overflows = p + count > kFramePixels;
    if (overflows) count = kFramePixels - p;
    const uint8_t value = data[r];
    // A long run goes in two-byte units, its odd pixel last.
    uint32_t k = 0;
    if (count >= 8) {
      platform::FillWords(frame, uint16_t(p), uint16_t(count / 2), uint16_t(value << 8 | value));
      k = count & ~1u;
    }
    for (; k < count; ++k) platform::PokeByte(frame, uint16_t(p + k), value);
    p += count;
    if (r < marker) ++r;
    if (overflows || p == kFramePixels || r == marker) return DecodeResult{p, r};
  }
}

}  // namespace picture
