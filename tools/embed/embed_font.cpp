// Turns the editable font text into the software PC's ROM font bytes.
//
//   embed_font FONT.txt HEADER
#include <fstream>
#include <iostream>
#include <sstream>

#include "font_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: embed_font FONT.txt HEADER\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "embed_font: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const font_text::ParseResult font = font_text::Parse(text.str());
  if (!font.ok) {
    std::cerr << argv[1] << ": " << font.error << "\n";
    return 1;
  }
  std::ofstream h(argv[2]);
  h << "// Generated from " << argv[1] << " by embed_font; do not edit.\n#pragma once\n\n#include <cstdint>\n\n"
    << "namespace pc {\n\ninline constexpr uint8_t kRomFontBytes[128 * 8] = {";
  for (size_t i = 0; i < font.bytes.size(); ++i) h << (i % 8 == 0 ? "\n    " : " ") << unsigned(font.bytes[i]) << ",";
  h << "\n};\n\n}  // namespace pc\n";
  if (!h) {
    std::cerr << "embed_font: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
