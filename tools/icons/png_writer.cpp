/*
 * Writes an RGBA image as a PNG in two layers. WriteRgbaPng owns the file handle and the table of
 * row pointers, while WriteStream creates and frees the libpng structures. The rows point straight
 * into the image's pixels, which must stay alive until the write is done.
 */
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace icons {

namespace {

// libpng reports errors by longjmp: nothing non-trivial lives in here.
std::string WriteStream(FILE* file, const RgbaImage& image, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  // An error in a libpng call below jumps back here with a nonzero value, so both structures are
  // freed on that path too.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "PNG encoder failed";
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

}  // namespace

std::string WriteRgbaPng(const std::string& path, const RgbaImage& image) {
  // libpng reads the rows as raw bytes, four to a pixel, so padding in Rgba would garble the
  // picture.
  static_assert(sizeof(Rgba) == 4);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::strerror(errno);
  std::vector<png_bytep> rows(size_t(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(const_cast<Rgba*>(&image.pixels[size_t(y) * image.width]));
  std::string error = WriteStream(file, image, rows.data());
  // Buffered bytes may reach the disk only on closing, so a full disk can first show up here. An
  // earlier encoder error takes precedence.
  if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
  return error;
}

}  // namespace icons
