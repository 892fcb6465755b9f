/*
 * Builds the file in memory in its fixed order: a 128-byte header, the run-length coded rows from
 * the top, then a marker byte and 768 palette bytes. Readers find the palette by counting back
 * from the end of the file, so nothing may follow it.
 */
#include "pcx_writer.h"

namespace artwork {

namespace {

constexpr int kHeaderSize = 128;
constexpr std::uint8_t kPaletteMarker = 12;
constexpr int kLongestRun = 63;
// Bytes with both top bits set are count bytes, so such pixels always need a run.
constexpr std::uint8_t kCountFlag = 0xC0;

// Low byte first, as PCX requires: 319 is stored as 0x3F, 0x01.
void PutWord(std::vector<std::uint8_t>& out, std::size_t offset, int value) {
  out[offset] = static_cast<std::uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Maps 0..63 to 0..252.
std::uint8_t DacToByte(std::uint8_t intensity) { return static_cast<std::uint8_t>(intensity * 4); }

void PutHeader(std::vector<std::uint8_t>& out, const Palette& palette) {
  out.assign(kHeaderSize, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version with a 256-colour palette
  out[2] = 1;   // run-length encoding
  out[3] = 8;   // bits per pixel
  // The window's corners are inclusive, hence the - 1; its top left corner stays zero from the
  // assign above.
  PutWord(out, 8, Canvas::kWidth - 1);
  PutWord(out, 10, Canvas::kHeight - 1);
  PutWord(out, 12, Canvas::kWidth);
  PutWord(out, 14, Canvas::kHeight);
  for (int i = 0; i < 16; ++i) {
    out[16 + 3 * i] = DacToByte(palette[i].r);
    out[17 + 3 * i] = DacToByte(palette[i].g);
    out[18 + 3 * i] = DacToByte(palette[i].b);
  }
  out[65] = 1;  // planes
  PutWord(out, 66, Canvas::kWidth);
}

// Runs stop at the row's end, so each row decodes on its own.
void PutRow(std::vector<std::uint8_t>& out, const Canvas& canvas, int y) {
  int x = 0;
  while (x < Canvas::kWidth) {
    const std::uint8_t value = canvas.At(x, y);
    int run = 1;
    while (x + run < Canvas::kWidth && run < kLongestRun && canvas.At(x + run, y) == value) ++run;
    // Three pixels of 5 become 0xC3, 5. A lone 5 is stored bare, but a lone 200 has both top bits
    // set and becomes 0xC1, 200.
    if (run > 1 || (value & kCountFlag) == kCountFlag) out.push_back(static_cast<std::uint8_t>(kCountFlag | run));
    out.push_back(value);
    x += run;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePcx(const Canvas& canvas, const Palette& palette) {
  std::vector<std::uint8_t> out;
  PutHeader(out, palette);
  for (int y = 0; y < Canvas::kHeight; ++y) PutRow(out, canvas, y);
  out.push_back(kPaletteMarker);
  for (const Rgb& entry : palette) {
    out.push_back(DacToByte(entry.r));
    out.push_back(DacToByte(entry.g));
    out.push_back(DacToByte(entry.b));
  }
  return out;
}

}  // namespace artwork
