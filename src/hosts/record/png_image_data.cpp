#include "hosts/record/png_image_data.h"

#include <png.h>

#include <cstring>

namespace hosts {

namespace {
// Repeated rows and runs of one colour dominate a scaled frame: the Up and
// Sub filters turn them into zeros. zlib's default level halves the file
// that its fast levels give, for about 1.6 times the time.
constexpr int kCompressionLevel = 6;
constexpr int kFilters = PNG_FILTER_SUB | PNG_FILTER_UP;

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* buffer = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  buffer->insert(buffer->end(), data, data + length);
}

uint32_t ReadBigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The IDAT payloads of a complete PNG, joined.
std::vector<uint8_t> ImageData(const std::vector<uint8_t>& png) {
  std::vector<uint8_t> data;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = ReadBigEndian32(&png[at]);
    if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
      data.insert(data.end(), png.begin() + long(at + 8), png.begin() + long(at + 8 + length));
    at += 12 + length;
  }
  return data;
}

// libpng reports errors by longjmp: nothing here needs destroying on the way.
// `row` is the place that `fill_row(y)` fills with row y of `area`.
template <typename FillRow>
bool WritePng(std::vector<uint8_t>& out, PixelRectangle area, png_bytep row, FillRow fill_row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToBuffer, nullptr);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilters);
  png_set_IHDR(png, info, png_uint_32(area.width), png_uint_32(area.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < area.height; ++y) {
    fill_row(y);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

CompressedImage CompressIndexed(const IndexedImage& image, PixelRectangle area) {
  std::vector<png_byte> row(size_t(area.width) * 3);
  auto fill_row = [&](int y) {
    const uint8_t* from = &image.pixels[size_t(area.top + y) * image.width + area.left];
    for (int x = 0; x < area.width; ++x) std::memcpy(&row[size_t(x) * 3], image.palette[from[x]].data(), 3);
  };
  std::vector<uint8_t> png;
  if (!WritePng(png, area, row.data(), fill_row)) return {{}, "PNG encoder failed"};
  return {ImageData(png), ""};
}

}  // namespace hosts
