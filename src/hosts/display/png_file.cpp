/*
 * Encodes an indexed image through libpng into an OutputFile. WriteIndexedPng prepares the palette
 * and row pointers, WritePngStream runs the encoder, and the callbacks pass bytes to the file and
 * errors back through one shared PngErrors. Commit is reached only after the whole stream was
 * written.
 */
#include "hosts/display/png_file.h"

#include <png.h>

#include <vector>

#include "hosts/run/output_file.h"

namespace hosts {

namespace {
// libpng's messages come here instead of going to stderr on their own.
struct PngErrors {
  OutputFile& file;
  std::string message;
};

// Must not return to libpng, so it jumps to the setjmp in WritePngStream. The message is stored
// first, in an object the caller owns, and so outlives the jump.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngErrors*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void WriteToFile(png_structp png, png_bytep data, png_size_t size) {
  auto* errors = static_cast<PngErrors*>(png_get_io_ptr(png));
  // A failed write becomes a libpng error, which ends the encoding through OnPngError.
  if (!errors->file.Write(data, size)) png_error(png, "write failed");
}

// Given explicitly because libpng may otherwise fall back to a flush that treats the I/O pointer
// as a FILE*.
void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; keep everything it can skip trivially
// destructible inside the guarded region.
bool WritePngStream(PngErrors& errors, const IndexedImage& image, png_colorp colours, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  if (!png) {
    errors.message = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    errors.message = "out of memory";
    return false;
  }
  // Set before the calls that write; an error in any of them resumes here, where both structs are
  // freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &errors, WriteToFile, FlushNothing);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A text screen stores just its 16 colours, though its indices still take 8 bits each.
  png_set_PLTE(png, info, colours, image.palette_size);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

std::string WriteIndexedPng(const std::string& path, const IndexedImage& image) {
  OutputFile file(path);
  if (!file.Error().empty()) return file.Error();
  // These vectors live here, outside the function that longjmp leaves, so their destructors still
  // run after an error.
  std::vector<png_color> colours(size_t(image.palette_size));
  for (int i = 0; i < image.palette_size; ++i)
    colours[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
  std::vector<png_bytep> rows(size_t(image.height));
  // libpng's row type is not const, but writing only reads the pixels.
  for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(&image.pixels[size_t(y) * image.width]);
  PngErrors errors{file, ""};
  if (!WritePngStream(errors, image, colours.data(), rows.data())) {
    // A failed write is the file's to explain; anything else, libpng's.
    return file.Error().empty() ? "PNG encoder: " + errors.message : file.Error();
  }
  return file.Commit();
}

}  // namespace hosts
