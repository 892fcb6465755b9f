// Turns an editable font text into a header holding its bytes.
//
//   embed_font FONT.txt HEADER NAMESPACE ARRAY ROWS GLYPHS
//
// ROWS scan lines a glyph, codes 0 to GLYPHS - 1.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "font_text.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: embed_font FONT.txt HEADER NAMESPACE ARRAY ROWS GLYPHS\n";
    return 2;
  }
  const font_text::FontShape shape{std::atoi(argv[5]), std::atoi(argv[6])};
  if (shape.rows < 1 || shape.glyphs < 1 || shape.glyphs > 256) {
    std::cerr << "embed_font: ROWS must be at least 1, GLYPHS 1 to 256\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "embed_font: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const font_text::ParseResult font = font_text::Parse(text.str(), shape);
  if (!font.ok) {
    std::cerr << argv[1] << ": " << font.error << "\n";
    return 1;
  }
  std::ofstream h(argv[2]);
  h << "// Generated from " << argv[1] << " by embed_font; do not edit.\n#pragma once\n\n#include <cstdint>\n\n"
    << "namespace " << argv[3] << " {\n\ninline constexpr uint8_t " << argv[4] << "[" << shape.glyphs << " * "
    << shape.rows << "] = {";
  for (size_t i = 0; i < font.bytes.size(); ++i)
    h << (i % size_t(shape.rows) == 0 ? "\n    " : " ") << unsigned(font.bytes[i]) << ",";
  h << "\n};\n\n}  // namespace " << argv[3] << "\n";
  if (!h) {
    std::cerr << "embed_font: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
