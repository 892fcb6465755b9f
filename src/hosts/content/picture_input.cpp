#include "hosts/content/picture_input.h"

#include <cstring>

#include "hosts/content/colour_reduction.h"
#include "hosts/content/embedding_conditions.h"
#include "hosts/content/input_file.h"
#include "hosts/content/pcx_reader.h"
#include "hosts/content/pcx_writer.h"
#include "hosts/content/png_reader.h"
#include "hosts/run/printable_text.h"

namespace hosts {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far above any picture of 320x200 in either format; a larger file is not one.
constexpr std::size_t kLargestFile = 16u << 20;

// The length test comes first so that memcmp never reads past the end of a short file.
bool IsPng(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// "" when every pixel of the black rows is black on the DAC, else the first
// that is not, with its colour.
std::string BlackRowsProblem(const RgbImage& image) {
  for (int y = kBlackFirstRow; y <= kBlackLastRow; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const std::uint8_t* rgb = image.At(x, y);
      if (NearestLevel(rgb[0]) | NearestLevel(rgb[1]) | NearestLevel(rgb[2]))
        return "row " + std::to_string(y) + ", column " + std::to_string(x) + " is (" + std::to_string(rgb[0]) + "," +
               std::to_string(rgb[1]) + "," + std::to_string(rgb[2]) +
               "), not black; rows 62-181 must be black: the animation runs there";
    }
  return "";
}

// What the conversion of a PCX the intro could not embed as it is cost: the
// pixels whose colour on the DAC it changed.
std::string ConversionCost(const RgbImage& image, const ReducedPicture& reduced) {
  long changed = 0;
  for (std::size_t k = 0; k < reduced.pixels.size(); ++k) {
    const std::uint8_t* rgb = &image.rgb[3 * k];
    const Rgb6 wanted{NearestLevel(rgb[0]), NearestLevel(rgb[1]), NearestLevel(rgb[2])};
    changed += reduced.palette[reduced.pixels[k]] != wanted;
  }
  if (changed == 0) return "every pixel keeps its colour";
  return "its colours were reduced to the 229 free entries: " + std::to_string(changed) +
         (changed == 1 ? " pixel changed colour" : " pixels changed colour");
}

bool Fail(const std::string& name, const std::string& reason, std::string& error) {
  error = PrintablePath(name) + ": " + reason;
  return false;
}

}  // namespace

bool LoadPicture(const std::string& path, std::vector<std::uint8_t>& pcx, std::string& error, std::string& notice) {
  std::string bytes, reason;
  std::size_t size = 0;
  switch (ReadInputFile(path, kLargestFile, bytes, reason, size)) {
    case InputRead::kRead: break;
    case InputRead::kRefused: return Fail(path, reason, error);
    case InputRead::kTooLarge: return Fail(path, "larger than 16 MB: not a 320x200 picture", error);
  }
  return PictureFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), path, pcx, error, notice);
}

bool PictureFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name, std::vector<std::uint8_t>& pcx,
                      std::string& error, std::string& notice) {
  RgbImage image;
  std::string reason, unmet;
  if (IsPng(bytes)) {
    if (!ReadPng(bytes, image, reason)) return Fail(name, reason, error);
  } else if (!bytes.empty() && bytes[0] == 10) {
    // A PCX the intro can embed as it is stays byte for byte the same.
    unmet = UnmetEmbeddingCondition(bytes);
    if (unmet.empty()) {
      pcx = bytes;
      notice.clear();
      return true;
    }
    if (!ReadPcx(bytes, image, reason)) return Fail(name, reason, error);
  } else {
    return Fail(name, "neither a PNG nor a PCX picture", error);
  }
  if (reason = BlackRowsProblem(image); !reason.empty()) return Fail(name, reason, error);
  const ReducedPicture reduced = ReduceColours(image);
  // A PNG is always converted; a PCX converted says why, and what it cost.
  notice = unmet.empty() ? ""
                         : PrintablePath(name) + ": converted, not embedded as it is: " + unmet + "; " +
                               ConversionCost(image, reduced);
  pcx = EncodePcx(reduced);
  return true;
}

}  // namespace hosts
