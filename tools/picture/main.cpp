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

constexpr int kTopRuleRow = 59;
constexpr int kBottomRuleRow = 182;

void PrintUsage(std::ostream& out) {
  out << "usage: make_picture OUT.pcx\n"
         "Draws the intro picture (logo, rules, banner) and writes it to OUT.pcx.\n";
}

// Later parts paint over earlier ones. The board line starts at row 44, inside the logo's area,
// which reaches row 55, so it has to follow the logo.
artwork::Canvas DrawPicture() {
  artwork::Canvas canvas;
  artwork::DrawLogo(canvas);
  artwork::DrawBoardLine(canvas);
  artwork::DrawRule(canvas, kTopRuleRow);
  artwork::DrawRule(canvas, kBottomRuleRow);
  artwork::DrawBanner(canvas);
  return canvas;
}

// Replaces an existing file. A failed open or write leaves the stream in a failed state, so one
// check at the end covers every step.
bool WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so an error that appears only then still reaches the check below.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    PrintUsage(std::cout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '\0') {
    std::cerr << "make_picture: expected one argument, the output file (see --help)\n";
    return 2;
  }
  // A file whose name starts with a dash can still be given as ./-name.
  if (argv[1][0] == '-') {
    std::cerr << "make_picture: unknown option " << argv[1] << " (see --help)\n";
    return 2;
  }
  const auto bytes = artwork::EncodePcx(DrawPicture(), artwork::BuildPalette());
  // Cleared so that a stale value from earlier calls is not reported as the cause; streams need
  // not set errno, hence the fallback text.
  errno = 0;
  if (!WriteFile(argv[1], bytes)) {
    std::cerr << "make_picture: cannot write " << argv[1] << ": "
              << (errno != 0 ? std::strerror(errno) : "write failed") << '\n';
    return 1;
  }
  return 0;
}
