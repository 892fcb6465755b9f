// Picture files drawn for the tests: PNGs through libpng's simplified API,
// truecolour PCX files in three planes, and the decoding of a PCX with the
// intro's own decoder.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/content/pcx_fixture.h"
#include "hosts/display/image.h"
#include "picture/picture.h"

namespace testing_support {

// 8-bit red, green, blue (and alpha when `channels` is 4), or grey when 1.
struct PixelBuffer {
  int width = 320, height = 200, channels = 3;
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(std::size_t(width) * height * channels, 0);

  std::uint8_t* At(int x, int y) { return &bytes[(std::size_t(y) * width + x) * channels]; }

  static PixelBuffer Sized(int width, int height, int channels) {
    PixelBuffer b;
    b.width = width;
    b.height = height;
    b.channels = channels;
    b.bytes.assign(std::size_t(width) * height * channels, 0);
    return b;
  }
};

inline std::vector<std::uint8_t> EncodePng(const PixelBuffer& buffer) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(buffer.width);
  image.height = png_uint_32(buffer.height);
  image.format = buffer.channels == 1 ? PNG_FORMAT_GRAY : buffer.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, buffer.bytes.data(), 0, nullptr);
  std::vector<std::uint8_t> png(size);
  png_image_write_to_memory(&image, png.data(), &size, 0, buffer.bytes.data(), 0, nullptr);
  png.resize(size);
  return png;
}

// A truecolour PNG of 16 bits per channel (each byte v as v * 257), Adam7
// interlaced: the forms the simplified writer does not make.
inline std::vector<std::uint8_t> EncodeInterlaced16BitPng(const PixelBuffer& rgb) {
  std::vector<std::uint8_t> png;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(writer);
  png_set_write_fn(
      writer, &png,
      [](png_structp w, png_bytep data, png_size_t size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(w));
        out->insert(out->end(), data, data + size);
      },
      [](png_structp) {});
  png_set_IHDR(writer, info, png_uint_32(rgb.width), png_uint_32(rgb.height), 16, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  std::vector<std::uint8_t> wide(rgb.bytes.size() * 2);
  for (std::size_t k = 0; k < rgb.bytes.size(); ++k)
    wide[2 * k] = wide[2 * k + 1] = rgb.bytes[k];  // big-endian v * 257
  std::vector<png_bytep> rows(std::size_t(rgb.height));
  for (int y = 0; y < rgb.height; ++y) rows[y] = &wide[std::size_t(y) * rgb.width * 6];
  png_write_image(writer, rows.data());
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return png;
}

// An 8-bit palette PNG of the picture's indices, its palette on the 8-bit scale.
inline std::vector<std::uint8_t> EncodeIndexedPng(const IndexedPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 320;
  image.height = 200;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  std::array<std::uint8_t, 768> colormap;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) colormap[3 * i + c] = hosts::Expand6To8(picture.palette[i][c]);
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, colormap.data());
  std::vector<std::uint8_t> png(size);
  png_image_write_to_memory(&image, png.data(), &size, 0, picture.pixels.data(), 0, colormap.data());
  png.resize(size);
  return png;
}

// The picture's colours as the DAC shows them, on the 8-bit scale.
inline PixelBuffer TrueColour(const IndexedPicture& picture) {
  PixelBuffer buffer;
  for (std::size_t k = 0; k < picture.pixels.size(); ++k)
    for (int c = 0; c < 3; ++c) buffer.bytes[3 * k + c] = hosts::Expand6To8(picture.palette[picture.pixels[k]][c]);
  return buffer;
}

// A 24-bit PCX: each row its red, green and blue plane, every byte a run of one.
inline std::vector<std::uint8_t> ThreePlanePcx(const PixelBuffer& rgb) {
  std::vector<std::uint8_t> pcx = PlainPcx(IndexedPicture{});
  pcx.resize(128);
  pcx[65] = 3;
  for (int y = 0; y < 200; ++y)
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < 320; ++x) {
        pcx.push_back(0xC1);
        pcx.push_back(rgb.bytes[(std::size_t(y) * 320 + x) * 3 + c]);
      }
  return pcx;
}

// A PCX of up to 16 colours, the palette in the header: `bits` 4 in one
// plane (two pixels a byte, the first in the high half), or 1 in `planes`
// planes (eight pixels a byte, plane 0 the index's lowest bit).
inline std::vector<std::uint8_t> FewColourPcx(const std::vector<std::uint8_t>& indices,
                                              const std::array<hosts::Rgb8, 16>& palette, int bits, int planes) {
  std::vector<std::uint8_t> pcx = PlainPcx(IndexedPicture{});
  pcx.resize(128);
  const int bytes_per_line = 320 * bits / 8;
  pcx[3] = std::uint8_t(bits);
  pcx[65] = std::uint8_t(planes);
  pcx[66] = std::uint8_t(bytes_per_line);
  pcx[67] = 0;
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) pcx[16 + 3 * i + c] = palette[i][c];
  for (int y = 0; y < 200; ++y)
    for (int plane = 0; plane < planes; ++plane)
      for (int b = 0; b < bytes_per_line; ++b) {
        std::uint8_t byte = 0;
        const std::uint8_t* row = &indices[std::size_t(y) * 320];
        if (bits == 4)
          byte = std::uint8_t(row[2 * b] << 4 | row[2 * b + 1]);
        else
          for (int k = 0; k < 8; ++k) byte = std::uint8_t(byte << 1 | (row[8 * b + k] >> plane & 1));
        pcx.push_back(0xC1);
        pcx.push_back(byte);
      }
  return pcx;
}

struct DecodedPcx {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(64000, 0);
  std::array<hosts::Rgb6, 256> palette{};  // what the DAC gets: each byte divided by four
  picture::DecodeResult result{};
};

// As the intro takes it: the run-length data into a frame, the palette from
// the file's last 768 bytes.
inline DecodedPcx DecodeAsTheIntro(std::vector<std::uint8_t> pcx) {
  DecodedPcx decoded;
  decoded.result = picture::DecodeRunLength(pcx.data(), std::uint32_t(pcx.size() - 769), decoded.pixels.data());
  const std::uint8_t* palette = pcx.data() + pcx.size() - 768;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) decoded.palette[i][c] = std::uint8_t(palette[3 * i + c] >> 2);
  return decoded;
}

}  // namespace testing_support
