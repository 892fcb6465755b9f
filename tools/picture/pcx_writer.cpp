#include "pcx_writer.h"

namespace picture {

namespace {

constexpr int headerSize = 128;
constexpr std::uint8_t paletteMarker = 12;
constexpr int longestRun = 63;
// Bytes with both top bits set are count bytes, so such pixels always need a run.
constexpr std::uint8_t countFlag = 0xC0;

void putWord(std::vector<std::uint8_t>& out, std::size_t offset, int value) {
  out[offset] = static_cast<std::uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t dacToByte(std::uint8_t intensity) { return static_cast<std::uint8_t>(intensity * 4); }

void putHeader(std::vector<std::uint8_t>& out, const Palette& palette) {
  out.assign(headerSize, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version with a 256-colour palette
  out[2] = 1;   // run-length encoding
  out[3] = 8;   // bits per pixel
  putWord(out, 8, Canvas::width - 1);
  putWord(out, 10, Canvas::height - 1);
  putWord(out, 12, Canvas::width);
  putWord(out, 14, Canvas::height);
  for (int i = 0; i < 16; ++i) {
    out[16 + 3 * i] = dacToByte(palette[i].r);
    out[17 + 3 * i] = dacToByte(palette[i].g);
    out[18 + 3 * i] = dacToByte(palette[i].b);
  }
  out[65] = 1;  // planes
  putWord(out, 66, Canvas::width);
}

void putRow(std::vector<std::uint8_t>& out, const Canvas& canvas, int y) {
  int x = 0;
  while (x < Canvas::width) {
    const std::uint8_t value = canvas.at(x, y);
    int run = 1;
    while (x + run < Canvas::width && run < longestRun && canvas.at(x + run, y) == value) ++run;
    if (run > 1 || (value & countFlag) == countFlag) out.push_back(static_cast<std::uint8_t>(countFlag | run));
    out.push_back(value);
    x += run;
  }
}

}  // namespace

std::vector<std::uint8_t> encodePcx(const Canvas& canvas, const Palette& palette) {
  std::vector<std::uint8_t> out;
  putHeader(out, palette);
  for (int y = 0; y < Canvas::height; ++y) putRow(out, canvas, y);
  out.push_back(paletteMarker);
  for (const Rgb& entry : palette) {
    out.push_back(dacToByte(entry.r));
    out.push_back(dacToByte(entry.g));
    out.push_back(dacToByte(entry.b));
  }
  return out;
}

}  // namespace picture
