/*
 * Sets a line of text in two passes, the first adding up the width so that the grid can be
 * allocated once, the second copying the ink.
 */
#include "bitmap_font.h"

#include <stdexcept>

namespace artwork {

namespace {

// Null stands for a space, which has width but no ink; other characters without a glyph throw.
const std::vector<std::string>* GlyphFor(const BitmapFont& font, char c) {
  if (c == ' ') return nullptr;
  const auto found = font.glyphs.find(c);
  if (found == font.glyphs.end()) throw std::invalid_argument(std::string("no glyph for '") + c + "'");
  return &found->second;
}

int Advance(const BitmapFont& font, char c) {
  const auto* glyph = GlyphFor(font, c);
  // The first row sets the glyph's width, so a glyph needs at least one row and none longer than
  // the first.
  return glyph ? static_cast<int>(glyph->front().size()) : font.space_width;
}

}  // namespace

InkGrid SetText(const BitmapFont& font, const std::string& text, int tracking) {
  InkGrid grid;
  grid.height = font.height;
  // Tracking goes between characters only: widths 5 and 4 with tracking 2 make 11.
  for (std::size_t i = 0; i < text.size(); ++i)
    grid.width += Advance(font, text[i]) + (i + 1 < text.size() ? tracking : 0);
  grid.ink.assign(static_cast<std::size_t>(grid.width) * grid.height, false);

  int x = 0;
  for (char c : text) {
    if (const auto* glyph = GlyphFor(font, c)) {
      for (int row = 0; row < font.height; ++row)
        for (std::size_t col = 0; col < (*glyph)[row].size(); ++col)
          if ((*glyph)[row][col] == '#') grid.ink[row * grid.width + x + static_cast<int>(col)] = true;
    }
    x += Advance(font, c) + tracking;
  }
  return grid;
}

}  // namespace artwork
