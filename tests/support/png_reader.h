// Reads a PNG the hosts wrote back through libpng.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/display/image.h"

namespace testing_support {

struct PngFile {
  int color_type = -1;  // -1 when the file could not be read
  int bit_depth = 0;
  // Size and palette always; the indices only of an 8-bit palette image.
  hosts::IndexedImage image;
};

inline PngFile ReadPng(const std::string& path) {
  PngFile read;
  read.image.palette_size = 0;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return read;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    hosts::IndexedImage& image = read.image;
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0) image.palette_size = count;
    for (int i = 0; i < image.palette_size; ++i) image.palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
    const int color_type = png_get_color_type(png, info), bit_depth = png_get_bit_depth(png, info);
    if (color_type == PNG_COLOR_TYPE_PALETTE && bit_depth == 8) {
      image.pixels.resize(size_t(image.width) * image.height);
      std::vector<png_bytep> rows(size_t(image.height));
      for (int y = 0; y < image.height; ++y) rows[y] = &image.pixels[size_t(y) * image.width];
      png_read_image(png, rows.data());
    }
    read.color_type = color_type;
    read.bit_depth = bit_depth;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return read;
}

// An 8-bit palette PNG (a headless shot or text PNG) as indices and palette.
inline hosts::IndexedImage ReadIndexedPng(const std::string& path) { return ReadPng(path).image; }

}  // namespace testing_support
