#pragma once

#include <map>
#include <string>
#include <vector>

namespace artwork {

// Hand-drawn glyphs, one string per row, '#' for ink.
struct BitmapFont {
  int height;
  int space_width;
  std::map<char, std::vector<std::string>> glyphs;
};

// Inked pixels of one line of text set in a bitmap font.
struct InkGrid {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;

  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

// Sets `text` left to right with `tracking` blank columns between glyphs.
InkGrid SetText(const BitmapFont& font, const std::string& text, int tracking);

}  // namespace artwork
