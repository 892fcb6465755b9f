#include "hosts/content/png_reader.h"

#include <png.h>

#include <algorithm>

#include "hosts/content/embedding_conditions.h"
#include "hosts/content/picture_size.h"

namespace hosts {

namespace {

// libpng's progressive reader: it stops inflating at the first data after
// the last row, where the reader that pulls its input would inflate all the
// rest of the stream, however much (gigabytes of zeros in a 16 MB file).
struct PngDecoding {
  std::uint8_t* rgba;  // 320 x 200 x 4
  bool last_pass_interlaced = false;
  bool rows_done = false;
  std::string reason;
};

// Fed a piece at a time, so that little follows the last row into libpng.
constexpr std::size_t kPieceBytes = 16 * 1024;

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* decoding = static_cast<PngDecoding*>(png_get_error_ptr(png));
  if (decoding->reason.empty()) decoding->reason = std::string("PNG: ") + message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Apart, so that no string is alive where libpng may jump.
bool SizeFits(png_uint_32 width, png_uint_32 height, PngDecoding& decoding) {
  decoding.reason = PictureSizeProblem(long(width), long(height));
  return decoding.reason.empty();
}

void OnInfo(png_structp png, png_infop info) {
  auto* decoding = static_cast<PngDecoding*>(png_get_progressive_ptr(png));
  if (!SizeFits(png_get_image_width(png, info), png_get_image_height(png, info), *decoding)) png_longjmp(png, 1);
  // Every colour type and depth becomes 8-bit red, green, blue, alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  decoding->last_pass_interlaced = png_set_interlace_handling(png) > 1;
  png_read_update_info(png, info);
}

void OnRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
  auto* decoding = static_cast<PngDecoding*>(png_get_progressive_ptr(png));
  if (row == nullptr || y >= png_uint_32(kPictureHeight)) return;
  png_progressive_combine_row(png, decoding->rgba + std::size_t(y) * kPictureWidth * 4, row);
  // Interlaced rows come in seven passes; the last row of the last one ends
  // the picture.
  if (y == png_uint_32(kPictureHeight - 1) && pass == (decoding->last_pass_interlaced ? 6 : 0))
    decoding->rows_done = true;
}

// libpng leaves by longjmp: everything here is trivially destructible or
// owned outside.
bool Decode(const std::vector<std::uint8_t>& file, PngDecoding& decoding) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, OnPngError, OnPngWarning);
  if (!png) {
    decoding.reason = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    decoding.reason = "out of memory";
    return false;
  }
  std::size_t at = 0;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_progressive_read_fn(png, &decoding, OnInfo, OnRow, nullptr);
  // Nothing after the rows is read: what lies there cannot change the picture.
  while (!decoding.rows_done && at < file.size()) {
    const std::size_t piece = std::min(kPieceBytes, file.size() - at);
    png_process_data(png, info, const_cast<png_bytep>(file.data() + at), piece);
    at += piece;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!decoding.rows_done) decoding.reason = "truncated PNG";
  return decoding.rows_done;
}

}  // namespace

bool ReadPng(const std::vector<std::uint8_t>& file, RgbImage& image, std::string& reason) {
  std::vector<std::uint8_t> rgba(std::size_t(kPicturePixels) * 4);
  PngDecoding decoding{rgba.data(), false, false, ""};
  if (!Decode(file, decoding)) {
    reason = decoding.reason;
    return false;
  }
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.rgb.resize(std::size_t(kPicturePixels) * 3);
  for (std::size_t k = 0; k < std::size_t(kPicturePixels); ++k) {
    const unsigned alpha = rgba[4 * k + 3];
    for (int c = 0; c < 3; ++c) image.rgb[3 * k + c] = std::uint8_t((rgba[4 * k + c] * alpha + 127) / 255);
  }
  return true;
}

}  // namespace hosts
