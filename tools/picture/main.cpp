// make_picture: draws the intro's 320x200 backdrop and writes it as a PCX file.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include "banner.h"
#include "board_line.h"
#include "canvas.h"
#include "logo.h"
#include "palette.h"
#include "pcx_writer.h"
#include "rules.h"

namespace {

constexpr int topRuleRow = 59;
constexpr int bottomRuleRow = 182;

void printUsage(std::ostream& out) {
  out << "usage: make_picture OUT.pcx\n"
         "Draws the intro picture (logo, rules, banner) and writes it to OUT.pcx.\n";
}

picture::Canvas drawPicture() {
  picture::Canvas canvas;
  picture::drawLogo(canvas);
  picture::drawBoardLine(canvas);
  picture::drawRule(canvas, topRuleRow);
  picture::drawRule(canvas, bottomRuleRow);
  picture::drawBanner(canvas);
  return canvas;
}

bool writeFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    printUsage(std::cout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '\0') {
    std::cerr << "make_picture: expected one argument, the output file (see --help)\n";
    return 2;
  }
  if (argv[1][0] == '-') {
    std::cerr << "make_picture: unknown option " << argv[1] << " (see --help)\n";
    return 2;
  }
  const auto bytes = picture::encodePcx(drawPicture(), picture::buildPalette());
  errno = 0;
  if (!writeFile(argv[1], bytes)) {
    std::cerr << "make_picture: cannot write " << argv[1] << ": "
              << (errno != 0 ? std::strerror(errno) : "write failed") << '\n';
    return 1;
  }
  return 0;
}
