/*
 * Turns a user's file into PCX bytes that can be embedded. LoadPicture reads the file and hands it
 * to PictureFromBytes, which tells the format by the first bytes, passes a PCX that already fits
 * straight through, and otherwise decodes, checks the black rows, reduces the colours and encodes.
 * Failures go through Fail, and `pcx` is written only on success.
 */
#include "hosts/content/picture_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/content/colour_reduction.h"
#include "hosts/content/embedding_conditions.h"
#include "hosts/content/pcx_reader.h"
#include "hosts/content/pcx_writer.h"
#include "hosts/content/png_reader.h"

namespace hosts {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far above any picture of 320x200 in either format; a larger file is not one.
constexpr long kLargestFile = 16L << 20;

// The length test comes first so that memcmp never reads past the end of a short file.
bool IsPng(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// "" when every pixel of the black rows is black on the DAC, else the first
// that is not.
std::string BlackRowsProblem(const RgbImage& image) {
  for (int y = kBlackFirstRow; y <= kBlackLastRow; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const std::uint8_t* rgb = image.At(x, y);
      // The OR is zero only when all three levels are; the test is on the DAC level, so a dark
      // byte that maps to level 0 passes.
      if (NearestLevel(rgb[0]) | NearestLevel(rgb[1]) | NearestLevel(rgb[2]))
        return "row " + std::to_string(y) + ", column " + std::to_string(x) +
               " is not black; rows 62-181 must be black: the animation runs there";
    }
  return "";
}

bool Fail(const std::string& name, const std::string& reason, std::string& error) {
  error = name + ": " + reason;
  return false;
}

}  // namespace

bool LoadPicture(const std::string& path, std::vector<std::uint8_t>& pcx, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Fail(path, std::strerror(errno), error);
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[65536];
  bool failed = false;
  for (;;) {
    const std::size_t got = std::fread(block, 1, sizeof block, file);
    bytes.insert(bytes.end(), block, block + got);
    // Stops within one block of passing the limit, so a huge file is never held whole.
    if (long(bytes.size()) > kLargestFile) break;
    // A short read means the end or an error, and ferror tells which.
    if (got < sizeof block) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  // Saved here because fclose may change errno.
  const int read_errno = errno;
  std::fclose(file);
  if (failed) return Fail(path, std::strerror(read_errno), error);
  if (long(bytes.size()) > kLargestFile) return Fail(path, "larger than 16 MB: not a 320x200 picture", error);
  return PictureFromBytes(bytes, path, pcx, error);
}

bool PictureFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name, std::vector<std::uint8_t>& pcx,
                      std::string& error) {
  RgbImage image;
  std::string reason;
  if (IsPng(bytes)) {
    if (!ReadPng(bytes, image, reason)) return Fail(name, reason, error);
  } else if (!bytes.empty() && bytes[0] == 10) {
    // A PCX the intro can embed as it is stays byte for byte the same.
    if (UnmetEmbeddingCondition(bytes).empty()) {
      // The black-row check below is not run on this path: the embedding conditions alone decide.
      pcx = bytes;
      return true;
    }
    if (!ReadPcx(bytes, image, reason)) return Fail(name, reason, error);
  } else {
    return Fail(name, "neither a PNG nor a PCX picture", error);
  }
  if (reason = BlackRowsProblem(image); !reason.empty()) return Fail(name, reason, error);
  pcx = EncodePcx(ReduceColours(image));
  return true;
}

bool CheckEmbeddablePcx(const std::vector<std::uint8_t>& pcx, const std::string& name, std::string& error) {
  const std::string problem = UnmetEmbeddingCondition(pcx);
  if (problem.empty()) return true;
  return Fail(name, problem, error);
}

}  // namespace hosts
