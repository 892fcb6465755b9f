/*
 * Decodes a PCX file held in memory. The header fields and the palette's place are checked first,
 * because the buffer size and the end of the pixel data are derived from them. The runs are then
 * expanded into full stored lines, which are trimmed to the picture's width on copying. A refusal
 * returns a fresh result with an empty image.
 */
#include "pcx_image.h"

#include <cstddef>

namespace icons {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteSize = 1 + 256 * 3;  // marker byte, then the colours
constexpr uint8_t kPaletteMarker = 12;
constexpr uint8_t kCountFlag = 0xC0;

// Low byte first: 0x40, 0x01 gives 320. The caller must have checked that both bytes exist.
int Word(const std::vector<uint8_t>& file, size_t offset) { return file[offset] | file[offset + 1] << 8; }

PcxResult Refuse(std::string why) {
  PcxResult result;
  result.error = std::move(why);
  return result;
}

}  // namespace

PcxResult DecodePcx(const std::vector<uint8_t>& file) {
  if (file.size() < kHeaderSize + kPaletteSize) return Refuse("too short for a PCX header and palette");
  if (file[0] != 10 || file[2] != 1) return Refuse("not a run-length encoded PCX file");
  if (file[3] != 8 || file[65] != 1) return Refuse("not 8 bits per pixel in one plane");
  // The corner coordinates are inclusive, so 0 to 319 is 320 pixels wide.
  const int width = Word(file, 8) - Word(file, 4) + 1;
  const int height = Word(file, 10) - Word(file, 6) + 1;
  const int line_bytes = Word(file, 66);
  if (width <= 0 || height <= 0 || line_bytes < width) return Refuse("bad image size in the header");
  // The palette is found from the end of the file, and its marker is also the limit that pixel
  // data may not cross.
  const size_t palette_at = file.size() - kPaletteSize;
  if (file[palette_at] != kPaletteMarker) return Refuse("no 256-colour palette at the end");

  // Runs may cross the end of a line, so the lines are decoded as one stream.
  std::vector<uint8_t> lines(size_t(line_bytes) * size_t(height));
  size_t read = kHeaderSize;
  size_t written = 0;
  while (written < lines.size()) {
    if (read >= palette_at) return Refuse("pixel data ends early");
    uint8_t byte = file[read++];
    size_t count = 1;
    // With both top bits set, the low six are a count for the byte after: C5 07 gives five pixels
    // of 7. A pixel value of 0xC0 or more therefore has to be stored as a run, even a single one.
    if ((byte & kCountFlag) == kCountFlag) {
      count = byte & ~kCountFlag;
      if (read >= palette_at) return Refuse("pixel data ends inside a run");
      byte = file[read++];
    }
    if (count > lines.size() - written) return Refuse("a run overflows the image");
    for (size_t i = 0; i < count; ++i) lines[written++] = byte;
  }

  PcxResult result;
  result.ok = true;
  IndexedImage& image = result.image;
  image.width = width;
  image.height = height;
  image.pixels.reserve(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    // Stored lines can be longer than the picture is wide; the padding is dropped here.
    const auto line = lines.begin() + std::ptrdiff_t(y) * line_bytes;
    image.pixels.insert(image.pixels.end(), line, line + width);
  }
  for (size_t i = 0; i < 256; ++i) {
    const size_t at = palette_at + 1 + 3 * i;
    image.palette[i] = {file[at], file[at + 1], file[at + 2]};
  }
  return result;
}

}  // namespace icons
