#include "hosts/cells/cell_painter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using hosts::Cell;
using hosts::CellGrid;
using hosts::ColourDepth;
using hosts::kDefaultColour;

// Just enough of a terminal to replay what the painter sends: cursor
// position, cursor forward, clear, 24-bit and default SGR, UTF-8 text,
// with the pending wrap of the last column.
class MiniTerminal {
 public:
  MiniTerminal(int columns, int rows) { screen_.Reset(columns, rows); }

  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b') {
        ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
        size_t end = i + 2;
        while (!(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
        Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
        continue;
      }
      char32_t c = uint8_t(bytes[i]);
      int length = 1;
      if (c >= 0xE0) {
        c = ((c & 0x0F) << 12) | ((uint8_t(bytes[i + 1]) & 0x3F) << 6) | (uint8_t(bytes[i + 2]) & 0x3F);
        length = 3;
      }
      Put(c);
      i += size_t(length);
    }
  }

  const CellGrid& Screen() const { return screen_; }

 private:
  static std::vector<int> Numbers(const std::string& parameters) {
    std::vector<int> numbers;
    std::string digits;
    for (char ch : parameters + ";") {
      if (ch == ';') {
        numbers.push_back(digits.empty() ? 0 : std::stoi(digits));
        digits.clear();
      } else {
        digits += ch;
      }
    }
    return numbers;
  }

  void Control(const std::string& parameters, char final) {
    const std::vector<int> n = Numbers(parameters);
    if (final == 'H') {
      row_ = n[0] - 1, column_ = n[1] - 1, wrap_ = false;
    } else if (final == 'C') {
      column_ = std::min(screen_.columns - 1, column_ + std::max(1, n[0])), wrap_ = false;
    } else if (final == 'J') {
      ASSERT_EQ(n[0], 2);
      for (Cell& cell : screen_.cells) cell = Cell{U' ', kDefaultColour, background_};
    } else if (final == 'm') {
      for (size_t i = 0; i < n.size(); ++i) {
        if (n[i] == 0) foreground_ = background_ = kDefaultColour;
        if (n[i] == 39) foreground_ = kDefaultColour;
        if (n[i] == 49) background_ = kDefaultColour;
        if ((n[i] == 38 || n[i] == 48) && n[i + 1] == 2) {
          (n[i] == 38 ? foreground_ : background_) = uint32_t(n[i + 2] << 16 | n[i + 3] << 8 | n[i + 4]);
          i += 4;
        }
      }
    } else {
      FAIL() << "unexpected control " << final;
    }
  }

  void Put(char32_t c) {
    if (wrap_) {
      column_ = 0, row_ = std::min(row_ + 1, screen_.rows - 1), wrap_ = false;
    }
    screen_.At(row_, column_) = Cell{c, foreground_, background_};
    if (column_ + 1 < screen_.columns) {
      ++column_;
    } else {
      wrap_ = true;
    }
  }

  CellGrid screen_;
  int row_ = 0, column_ = 0;
  bool wrap_ = false;
  uint32_t foreground_ = kDefaultColour, background_ = kDefaultColour;
};

class CellPainterTest : public testing::Test {
 protected:
  static constexpr int kColumns = 13, kRows = 5;

  CellPainterTest() : painter_(ColourDepth::kTrueColour), terminal_(kColumns, kRows) { grid_.Reset(kColumns, kRows); }

  std::string Paint() {
    std::string out;
    painter_.Paint(grid_, out);
    terminal_.Feed(out);
    return out;
  }

  hosts::CellPainter painter_;
  MiniTerminal terminal_;
  CellGrid grid_;
};

// Frame after frame of random changes, few colours so that runs share them:
// the terminal always ends up showing exactly the grid.
TEST_F(CellPainterTest, TheTerminalShowsEachGridAfterItsPaint) {
  std::mt19937 random(7);
  const uint32_t colours[] = {kDefaultColour, 0x000000, 0xFF8000, 0x123456};
  for (int frame = 0; frame < 40; ++frame) {
    const int changes = frame % 5 == 0 ? kColumns * kRows : int(random() % 12);
    for (int i = 0; i < changes; ++i) {
      Cell& cell = grid_.cells[random() % grid_.cells.size()];
      cell = Cell{random() % 2 ? hosts::kUpperHalfBlock : U'x', colours[random() % 4], colours[random() % 4]};
    }
    Paint();
    ASSERT_EQ(terminal_.Screen().cells, grid_.cells) << "frame " << frame;
  }
}

TEST_F(CellPainterTest, SendsOnlyWhatChangedWithColoursOnlyWhenTheyChange) {
  for (Cell& cell : grid_.cells) cell = Cell{hosts::kUpperHalfBlock, 0x010203, 0x040506};
  const std::string first = Paint();
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u) << "a first paint starts from a cleared screen";
  EXPECT_EQ(Paint(), "") << "nothing changed, nothing sent";

  // Two neighbours and one cell further on in the row, in one new colour.
  grid_.At(2, 3).foreground = grid_.At(2, 4).foreground = grid_.At(2, 9).foreground = 0xFFFFFF;
  EXPECT_EQ(Paint(), "\x1b[3;4H\x1b[38;2;255;255;255m\xe2\x96\x80\xe2\x96\x80\x1b[4C\xe2\x96\x80");

  // After the last column the cursor waits to wrap: a full move follows.
  grid_.At(1, kColumns - 1).glyph = U'a';
  grid_.At(2, 0).glyph = U'b';
  EXPECT_EQ(Paint(), "\x1b[2;13H\x1b[38;2;1;2;3ma\x1b[3;1Hb");
  EXPECT_EQ(terminal_.Screen().cells, grid_.cells);
}

TEST_F(CellPainterTest, InvalidateRedrawsEverythingButBlanks) {
  grid_.At(0, 0) = Cell{U'q', 0x111111, kDefaultColour};
  Paint();
  painter_.Invalidate();
  terminal_.Feed("\x1b[1;1Hjunk");  // someone else wrote on the screen
  const std::string again = Paint();
  EXPECT_EQ(again, "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;2;17;17;17mq");
  EXPECT_EQ(terminal_.Screen().cells, grid_.cells);
}

// Under a budget the top row changes at every picture; the bottom row
// changed once. Starting each paint from the top, the bottom row never gets
// its turn; resuming where the last paint was cut, it does, and the screen
// still ends up as the grid.
TEST_F(CellPainterTest, ResumingWhereCutReachesTheCellsBelowBusyOnes) {
  Paint();
  for (int column = 0; column < kColumns; ++column) grid_.At(kRows - 1, column).glyph = U'z';
  for (const bool resuming : {false, true}) {
    hosts::CellPainter painter(ColourDepth::kTrueColour);
    if (resuming) painter.ResumeWhereCut();
    MiniTerminal terminal(kColumns, kRows);
    std::string out;
    painter.Paint(grid_, out);
    terminal.Feed(out);
    grid_.At(kRows - 1, 0).glyph = U'y';
    for (int picture = 0; picture < 30; ++picture) {
      for (int column = 0; column < kColumns; ++column) grid_.At(0, column).glyph = picture % 2 ? U'a' : U'b';
      out.clear();
      painter.Paint(grid_, out, 8);
      terminal.Feed(out);
    }
    EXPECT_EQ(terminal.Screen().At(kRows - 1, 0).glyph == U'y', resuming) << resuming;
    out.clear();
    EXPECT_TRUE(painter.Paint(grid_, out));
    terminal.Feed(out);
    EXPECT_EQ(terminal.Screen().cells, grid_.cells);
  }
}

}  // namespace
