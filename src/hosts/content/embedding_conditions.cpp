/*
 * Decides whether a PCX can be embedded byte for byte, and words the condition that stops it. The
 * checks go from the size through the header and the run-length data to the palette, and the later
 * ones lean on the earlier: the size makes the fixed offsets readable, and the header settles the
 * 320x200 layout that the pixel count assumes. A coloured pixel in the black rows is only noted
 * during the walk and returned last, so it is reported when nothing else is wrong.
 */
#include "hosts/content/embedding_conditions.h"

#include <algorithm>

namespace hosts {

namespace {

// Low byte first: 3Fh, 01h is 63 + 256 = 319. The caller makes sure that both bytes exist.
int Word(const std::vector<std::uint8_t>& pcx, std::size_t offset) { return pcx[offset] | pcx[offset + 1] << 8; }

std::string Rgb6Text(const Rgb6& c) {
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

std::string HeaderProblem(const std::vector<std::uint8_t>& pcx) {
  if (pcx[0] != 10) return "not a PCX file (its first byte is not 10)";
  if (pcx[1] != 5) return "PCX version " + std::to_string(pcx[1]) + "; the intro embeds version 5";
  if (pcx[2] != 1) return "PCX encoding " + std::to_string(pcx[2]) + "; the intro embeds run-length encoding (1)";
  if (pcx[3] != 8 || pcx[65] != 1) return PcxLayoutText(pcx[3], pcx[65]) + "; the intro embeds 8 bits in one plane";
  const int left = Word(pcx, 4), top = Word(pcx, 6), right = Word(pcx, 8), bottom = Word(pcx, 10);
  if (left != 0 || top != 0 || right != kPictureWidth - 1 || bottom != kPictureHeight - 1)
    return "window (" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) + "," +
           std::to_string(bottom) + "); the intro embeds (0,0)-(319,199)";
  // Without padding at a row's end, pixel p lies in row p / 320 and column p % 320, as the walk
  // below takes it.
  if (Word(pcx, 66) != kPictureWidth) return std::to_string(Word(pcx, 66)) + " bytes per line; the intro embeds 320";
  return "";
}

// Walks the run-length packets as the intro's decoder takes them and keeps
// the first row that holds a non-zero pixel inside the black rows.
std::string StreamProblem(const std::vector<std::uint8_t>& pcx, std::string& band_problem) {
  // The marker stands 769 bytes before the end; the size check in UnmetEmbeddingCondition keeps
  // this from wrapping below zero.
  const std::size_t marker = pcx.size() - kPcxPaletteBytes - 1;
  std::size_t r = kPcxHeaderBytes;
  int p = 0;
  while (p < kPicturePixels) {
    if (r >= marker)
      return "the run-length data ends at pixel " + std::to_string(p) + " of 64000, before the palette marker";
    int count = 1;
    // Two top bits set make a packet of two bytes: C5h, 07h is five pixels of entry 7. A count of
    // zero (C0h) draws nothing but still moves `r`, so the loop ends.
    if ((pcx[r] & 0xC0) == 0xC0) {
      count = pcx[r] & 0x3F;
      if (++r >= marker)
        return "the run-length data ends at pixel " + std::to_string(p) + " of 64000, before the palette marker";
    }
    const std::uint8_t value = pcx[r++];
    // A single byte cannot get here, as p is below 64000; so the packet had two bytes and r - 2 is
    // its first.
    if (p + count > kPicturePixels)
      return "a run at byte " + std::to_string(r - 2) + " steps over pixel 64000, the picture's end";
    // The first pixel of this run inside the black rows, if it has one.
    const int start = std::max(p, kBlackFirstRow * kPictureWidth);
    // The black rows are pixels 19840 to 58239. A run of 20 from pixel 19830 is cut to 19840-19849
    // and reported at row 62, column 0; a run wholly outside gives start >= end.
    const int end = std::min(p + count, (kBlackLastRow + 1) * kPictureWidth);
    if (value != 0 && start < end && band_problem.empty())
      band_problem = "row " + std::to_string(start / kPictureWidth) + ", column " +
                     std::to_string(start % kPictureWidth) + " is entry " + std::to_string(value) +
                     "; rows 62-181 must be entry 0 (black): the animation runs there";
    p += count;
  }
  // `r` never passes the marker in the loop, so the difference is not negative.
  if (r != marker)
    return std::to_string(marker - r) + " bytes between the end of the run-length data and the palette marker";
  if (pcx[marker] != kPcxPaletteMarker) return "no palette marker (12) 769 bytes before the end of the file";
  return "";
}

std::string PaletteProblem(const std::vector<std::uint8_t>& pcx) {
  const std::size_t palette = pcx.size() - kPcxPaletteBytes;
  // Comes first so that the divisions by 4 below lose nothing: 252 is level 63, while 255 is
  // refused.
  for (std::size_t k = 0; k < kPcxPaletteBytes; ++k)
    if (pcx[palette + k] % 4 != 0)
      return "palette entry " + std::to_string(k / 3) + " holds " + std::to_string(pcx[palette + k]) +
             ", not a multiple of 4 (a 6-bit DAC level times 4)";
  for (const ReservedEntry& reserved : kReservedEntries) {
    // Three bytes an entry: entry 32 starts 96 bytes in, and 12, 24, 96 there give the levels
    // 3,6,24.
    const std::size_t at = palette + 3 * std::size_t(reserved.entry);
    const Rgb6 colour{std::uint8_t(pcx[at] / 4), std::uint8_t(pcx[at + 1] / 4), std::uint8_t(pcx[at + 2] / 4)};
    if (colour != reserved.colour)
      return "palette entry " + std::to_string(reserved.entry) + " is " + Rgb6Text(colour) + "; it must be " +
             Rgb6Text(reserved.colour) + " for " + reserved.user;
  }
  return "";
}

}  // namespace

std::string PcxLayoutText(int bits, int planes) {
  return std::to_string(bits) + (bits == 1 ? " bit" : " bits") + " per pixel in " + std::to_string(planes) +
         (planes == 1 ? " plane" : " planes");
}

std::string UnmetEmbeddingCondition(const std::vector<std::uint8_t>& pcx) {
  // At least 898 bytes: the header, one byte of data, the marker and the palette.
  if (pcx.size() < kPcxHeaderBytes + 1 + 1 + kPcxPaletteBytes)
    return std::to_string(pcx.size()) + " bytes, too short for a PCX with a 256-colour palette";
  if (std::string problem = HeaderProblem(pcx); !problem.empty()) return problem;
  std::string band_problem;
  if (std::string problem = StreamProblem(pcx, band_problem); !problem.empty()) return problem;
  if (std::string problem = PaletteProblem(pcx); !problem.empty()) return problem;
  return band_problem;
}

}  // namespace hosts
