/*
 * Encodes an indexed image to a file through libpng and returns failures as text. WriteIndexedPng
 * opens the file and prepares the colour and row tables, then WritePngStream runs the encoder over
 * them. The tables belong to the caller, so a libpng jump skips no destructor of theirs, and the
 * file is closed whatever the encoder returned.
 */
#include "hosts/common/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace hosts {

namespace {
// libpng reports errors by longjmp; keep everything it can skip trivially
// destructible inside the guarded region.
std::string WritePngStream(FILE* file, const IndexedImage& image, png_colorp colours, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return "out of memory";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  // Zero on the first pass; a libpng error in a later call jumps back here with a nonzero value,
  // so both structs are freed here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "PNG encoder failed";
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, image.palette_size);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}
}  // namespace

std::string WriteIndexedPng(const std::string& path, const IndexedImage& image) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::strerror(errno);
  std::vector<png_color> colours(size_t(image.palette_size));
  for (int i = 0; i < image.palette_size; ++i) colours[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
  std::vector<png_bytep> rows(size_t(image.height));
  // Rows point into the image's own pixels, so it must stay unchanged until the encoder returns.
  for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(&image.pixels[size_t(y) * image.width]);
  std::string error = WritePngStream(file, image, colours.data(), rows.data());
  // Closing flushes buffered bytes, so a full disk may only show here. An earlier encoder error is
  // kept.
  if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
  return error;
}

}  // namespace hosts
