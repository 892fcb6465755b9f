// Text mode memory (B800h): 80 x 25 cells of character and attribute, and
// the BIOS cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pc {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const TextCell&) const = default;
};

struct TextScreen {
  std::array<TextCell, kTextColumns * kTextRows> cells{};
  int cursor_row = 0;  // 0-based
  int cursor_column = 0;

  TextCell& At(int row, int column) { return cells[row * kTextColumns + column]; }
  const TextCell& At(int row, int column) const { return cells[row * kTextColumns + column]; }
  void Clear(uint8_t attribute);
  // The characters of one row with trailing blanks removed.
  std::string RowText(int row) const;
};

}  // namespace pc
