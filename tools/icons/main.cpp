// make_icons: the desktop icons, drawn from the logo of the intro's picture.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "icon_image.h"
#include "pcx_image.h"
#include "png_writer.h"

namespace {

// The list in kUsage repeats these sizes and must change with them. The cut-out is 44 pixels
// square, so 16 and 32 shrink it and the rest enlarge it.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

constexpr const char* kUsage =
    "usage: make_icons PICTURE.pcx OUTDIR\n"
    "Writes OUTDIR/NxN.png for N = 16, 32, 48, 64, 128 and 256: the first letter of the\n"
    "picture's logo on a clear background.\n";

}  // namespace

// Exits with 2 for wrong arguments and with 1 when reading, decoding or writing fails.
int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << "make_icons: expected the picture and an output folder (see --help)\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "make_icons: cannot read " << argv[1] << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  const icons::PcxResult picture = icons::DecodePcx(file);
  if (!picture.ok) {
    std::cerr << "make_icons: " << argv[1] << ": " << picture.error << "\n";
    return 1;
  }
  const icons::RgbaImage letter = icons::CutOutLogoLetter(picture.image);
  // Each size is filtered from the same cut-out, not from the previous icon, so rounding doesn't
  // add up. The first failed write ends the run and leaves the icons already written in place.
  for (int size : kSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    const std::string path = std::string(argv[2]) + "/" + name;
    // The output folder must already exist, since opening a file for writing doesn't create its
    // folder.
    const std::string error = icons::WriteRgbaPng(path, icons::BoxFilter(letter, size));
    if (!error.empty()) {
      std::cerr << "make_icons: cannot write " << path << ": " << error << "\n";
      return 1;
    }
  }
  return 0;
}
