/*
 * Blanks the grid with the cursor at the top left, and reads rows back as text.
 */
#include "platform/pc/text_screen.h"

namespace pc {

void TextScreen::Clear(uint8_t attribute) {
  cells.fill(TextCell{' ', attribute});
  cursor_row = 0;
  cursor_column = 0;
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) text += char(At(row, column).character);
  // On a blank row npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace pc
