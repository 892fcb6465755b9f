/*
 * Decodes a PNG held in memory with libpng and flattens it to RGB. ReadPng owns the buffers and
 * lends them to Decode; libpng pulls bytes through ReadFromBytes and reports errors to OnPngError,
 * which jumps back into Decode. One PngSource serves both callbacks and carries the reason out.
 */
#include "hosts/content/png_reader.h"

#include <png.h>

#include <cstring>

#include "hosts/content/embedding_conditions.h"
#include "hosts/content/picture_size.h"

namespace hosts {

namespace {

// `file` is a reference, so the bytes must outlive the decode; `at` never passes its size.
struct PngSource {
  const std::vector<std::uint8_t>& file;
  std::size_t at = 0;
  std::string reason;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  // A reason already set is kept: "truncated PNG" is not replaced by the words passed to
  // png_error.
  if (source->reason.empty()) source->reason = std::string("PNG: ") + message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // Compared by subtraction, as `at + size` could overflow.
  if (size > source->file.size() - source->at) {
    source->reason = "truncated PNG";
    png_error(png, "truncated");
  }
  std::memcpy(data, source->file.data() + source->at, size);
  source->at += size;
}

// Apart, so that no string is alive where libpng may jump.
bool SizeFits(png_uint_32 width, png_uint_32 height, PngSource& source) {
  source.reason = PictureSizeProblem(long(width), long(height));
  return source.reason.empty();
}

// libpng leaves by longjmp: everything here is trivially destructible or
// owned outside.
bool Decode(PngSource& source, std::vector<std::uint8_t>& rgba) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
  if (!png) {
    source.reason = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    source.reason = "out of memory";
    return false;
  }
  png_bytep rows[kPictureHeight];
  // Set before the reading calls, which may jump here on error; the reason is filled in by then.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadFromBytes);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  if (!SizeFits(png_get_image_width(png, info), png_get_image_height(png, info), source)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Every colour type and depth becomes 8-bit red, green, blue, alpha.
  png_set_expand(png);
  // With expand and add_alpha this leaves four bytes per pixel whatever the file holds, the size
  // `rgba` is allocated for.
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  for (int y = 0; y < kPictureHeight; ++y) rows[y] = &rgba[std::size_t(y) * kPictureWidth * 4];
  png_read_image(png, rows);
  // Reads on to the end chunk, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool ReadPng(const std::vector<std::uint8_t>& file, RgbImage& image, std::string& reason) {
  PngSource source{file, 0, ""};
  std::vector<std::uint8_t> rgba(std::size_t(kPicturePixels) * 4);
  if (!Decode(source, rgba)) {
    reason = source.reason;
    return false;
  }
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.rgb.resize(std::size_t(kPicturePixels) * 3);
  for (std::size_t k = 0; k < std::size_t(kPicturePixels); ++k) {
    const unsigned alpha = rgba[4 * k + 3];
    // Rounded to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100; alpha 255 leaves the
    // value as it is and alpha 0 gives 0.
    for (int c = 0; c < 3; ++c) image.rgb[3 * k + c] = std::uint8_t((rgba[4 * k + c] * alpha + 127) / 255);
  }
  return true;
}

}  // namespace hosts
