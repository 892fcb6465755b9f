#include "hosts/content/pcx_reader.h"

#include <algorithm>
#include <array>

#include "hosts/content/embedding_conditions.h"
#include "hosts/content/picture_size.h"
#include "hosts/display/image.h"

namespace hosts {

namespace {

int Word(const std::vector<std::uint8_t>& file, std::size_t offset) { return file[offset] | file[offset + 1] << 8; }

// The scan lines one after another, each plane's `bytes_per_line` bytes in
// turn; runs may cross a line's end, as older writers let them.
bool Unpack(const std::vector<std::uint8_t>& file, std::size_t end, bool run_length, std::size_t line_bytes,
            std::vector<std::uint8_t>& lines, std::string& reason) {
  // `line_bytes` covers all planes of a row, so dividing a position by it gives the row named in
  // the errors.
  const std::size_t total = line_bytes * kPictureHeight;
  lines.assign(total, 0);
  std::size_t r = kPcxHeaderBytes, p = 0;
  while (p < total) {
    if (r >= end) {
      reason = "truncated: the picture data ends in row " + std::to_string(p / line_bytes);
      return false;
    }
    std::size_t count = 1;
    // Without run-length encoding a byte of 0xC0 or more is plain data, so the count form is
    // recognised only when `run_length` is set.
    if (run_length && (file[r] & 0xC0) == 0xC0) {
      count = file[r] & 0x3F;
      if (++r >= end) {
        reason = "truncated: the picture data ends in row " + std::to_string(p / line_bytes);
        return false;
      }
    }
    const std::uint8_t value = file[r++];
    // A run longer than the room left is cut at the end of the last line, which keeps the writes
    // inside `lines`.
    for (; count > 0 && p < total; --count) lines[p++] = value;
  }
  return true;
}

}  // namespace

bool ReadPcx(const std::vector<std::uint8_t>& file, RgbImage& image, std::string& reason) {
  if (file.size() < kPcxHeaderBytes) {
    reason = "truncated: " + std::to_string(file.size()) + " bytes, less than a PCX header";
    return false;
  }
  const long width = long(Word(file, 8)) - Word(file, 4) + 1, height = long(Word(file, 10)) - Word(file, 6) + 1;
  if (reason = PictureSizeProblem(width, height); !reason.empty()) return false;
  const int bits = file[3], planes = file[65], encoding = file[2];
  const bool indexed256 = bits == 8 && planes == 1, truecolour = bits == 8 && planes == 3;
  const bool sixteen = (bits == 4 && planes == 1) || (bits == 1 && planes == 4), mono = bits == 1 && planes == 1;
  if (!indexed256 && !truecolour && !sixteen && !mono) {
    reason = "a PCX of " + PcxLayoutText(bits, planes) +
             " is not supported (8 bits in 1 or 3 planes, 4 bits in 1, 1 bit in 1 or 4 are)";
    return false;
  }
  if (encoding > 1) {
    reason = "PCX encoding " + std::to_string(encoding) + " is not supported (0 and 1, run-length, are)";
    return false;
  }
  const std::size_t bytes_per_line = std::size_t(Word(file, 66));
  if (bytes_per_line * 8 < std::size_t(kPictureWidth) * std::size_t(bits)) {
    reason = std::to_string(bytes_per_line) + " bytes per line, too few for the 320 pixels of a row";
    return false;
  }
  // A 256-colour picture's palette follows the data; 16 colours are in the
  // header; one bit is black and white.
  std::size_t end = file.size();
  std::array<Rgb8, 256> colours{};
  if (indexed256) {
    if (file.size() < kPcxHeaderBytes + kPcxPaletteBytes + 1 ||
        file[file.size() - kPcxPaletteBytes - 1] != kPcxPaletteMarker) {
      reason = "truncated, or without its 256-colour palette: no marker byte 12 769 bytes before the end";
      return false;
    }
    end = file.size() - kPcxPaletteBytes - 1;
  }
  // A palette of multiples of 4 holds DAC levels times four, as the intro
  // stores its own: each is that level exactly. Any other is a paint
  // program's, on the full 0-255 scale, and goes to the nearest levels as a
  // PNG's colours do.
  const std::uint8_t* palette = indexed256 ? file.data() + end + 1 : file.data() + 16;
  const std::size_t palette_bytes = indexed256 ? kPcxPaletteBytes : 48;
  const bool dac_levels = std::all_of(palette, palette + palette_bytes, [](std::uint8_t b) { return b % 4 == 0; });
  for (std::size_t k = 0; k < palette_bytes; ++k)
    colours[k / 3][k % 3] = dac_levels ? Expand6To8(std::uint8_t(palette[k] >> 2)) : palette[k];
  if (mono) {
    colours[0] = {0, 0, 0};
    colours[1] = {255, 255, 255};
  }

  std::vector<std::uint8_t> lines;
  const std::size_t line_bytes = bytes_per_line * std::size_t(planes);
  if (!Unpack(file, end, encoding == 1, line_bytes, lines, reason)) return false;

  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.rgb.resize(std::size_t(kPicturePixels) * 3);
  for (int y = 0; y < kPictureHeight; ++y) {
    const std::uint8_t* line = &lines[std::size_t(y) * line_bytes];
    for (int x = 0; x < kPictureWidth; ++x) {
      std::uint8_t* out = &image.rgb[(std::size_t(y) * kPictureWidth + x) * 3];
      if (truecolour) {
        for (int c = 0; c < 3; ++c) out[c] = line[std::size_t(c) * bytes_per_line + x];
        continue;
      }
      int index = 0;
      if (bits == 8)
        index = line[x];
      else if (bits == 4)
        index = line[x / 2] >> (x % 2 ? 0 : 4) & 15;
      else  // one bit in each plane, plane 0 the lowest bit of the index
        for (int plane = 0; plane < planes; ++plane)
          index |= (line[std::size_t(plane) * bytes_per_line + x / 8] >> (7 - x % 8) & 1) << plane;
      for (int c = 0; c < 3; ++c) out[c] = colours[index][c];
    }
  }
  return true;
}

}  // namespace hosts
