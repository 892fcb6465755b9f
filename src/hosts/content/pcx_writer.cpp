/*
 * Builds the file in one growing buffer: a zeroed header patched in place, then the rows as
 * run-length packets, then the palette. Header fields not written here stay zero.
 */
#include "hosts/content/pcx_writer.h"

namespace hosts {

namespace {

// Low byte first: 320 is stored as 0x40, 0x01.
void PutWord(std::vector<std::uint8_t>& out, std::size_t offset, int value) {
  out[offset] = std::uint8_t(value & 0xFF);
  out[offset + 1] = std::uint8_t(value >> 8);
}

}  // namespace

std::vector<std::uint8_t> EncodePcx(const ReducedPicture& picture) {
  std::vector<std::uint8_t> out(kPcxHeaderBytes, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // with a 256-colour palette
  out[2] = 1;   // run-length
  out[3] = 8;
  // The header holds the last column and row, counted from 0: 319 and 199.
  PutWord(out, 8, kPictureWidth - 1);
  PutWord(out, 10, kPictureHeight - 1);
  PutWord(out, 12, kPictureWidth);
  PutWord(out, 14, kPictureHeight);
  // The old 16-colour palette: the first 16 entries, as paint programs expect.
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) out[16 + 3 * i + c] = std::uint8_t(picture.palette[i][c] * 4);
  out[65] = 1;
  PutWord(out, 66, kPictureWidth);

  for (int y = 0; y < kPictureHeight; ++y) {
    const std::uint8_t* row = &picture.pixels[std::size_t(y) * kPictureWidth];
    for (int x = 0; x < kPictureWidth;) {
      const std::uint8_t value = row[x];
      int run = 1;
      while (x + run < kPictureWidth && run < 63 && row[x + run] == value) ++run;
      // Five pixels of 7 become 0xC5 0x07; a lone 0xC1 becomes 0xC1 0xC1, since on its own it
      // would be read as a count of one.
      if (run > 1 || value >= 0xC0) out.push_back(std::uint8_t(0xC0 | run));
      out.push_back(value);
      x += run;
    }
  }
  out.push_back(kPcxPaletteMarker);
  for (const Rgb6& colour : picture.palette)
    for (std::uint8_t level : colour) out.push_back(std::uint8_t(level * 4));
  return out;
}

}  // namespace hosts
