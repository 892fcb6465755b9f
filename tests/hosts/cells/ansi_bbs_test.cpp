/*
 * Paints grids through hosts::CellPainter in the kAnsiBbs dialect and replays the bytes on a model
 * terminal, so that the picture left on the screen is checked, whatever route the painter took to
 * it. Painter and model both live through a whole run of frames, because each paint builds on what
 * the last one left. The expected cells come from AppendGlyph and BbsColours. Two table tests then
 * hold the glyph bytes and the colour sequences to fixed values.
 */
#include "hosts/cells/ansi_bbs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hosts/cells/cell_painter.h"
#include "hosts/display/cp437.h"

namespace {

using hosts::BbsAttribute;
using hosts::Cell;
using hosts::CellDialect;
using hosts::CellGrid;
using hosts::ColourDepth;

// A terminal as DOS ones behave: CP437 bytes, cursor position and forward,
// clear, SGR 0, 1, 5, 30-37 and 40-47 only; writing the last column wraps
// at once, and wrapping off the last row scrolls the screen.
class AnsiSysTerminal {
 public:
  struct Shown {
    uint8_t byte = ' ';
    BbsAttribute colours;
    bool operator==(const Shown&) const = default;
  };

  AnsiSysTerminal(int columns, int rows) : columns_(columns), rows_(rows), cells_(size_t(columns * rows)) {}

  // Cursor, colours and cells carry over from one call to the next, so a picture may arrive in
  // several paints. A sequence may not: each call must end on a whole one, or the cut-off check
  // fails.
  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (bytes[i] != '\x1b') {
        ASSERT_GE(uint8_t(bytes[i]), 0x20) << "control byte at " << i;
        cells_[size_t(row_ * columns_ + column_)] = Shown{uint8_t(bytes[i]), attribute_};
        if (++column_ == columns_) {
          column_ = 0;
          if (++row_ == rows_) {
            // The rows are not moved up. The flag stays set for good, so one check after a frame
            // covers all frames before it as well.
            scrolled_ = true;
            row_ = rows_ - 1;
          }
        }
        ++i;
        continue;
      }
      // If ESC is the last byte, bytes[i + 1] is the string's terminating NUL, so this fails
      // without reading past the end.
      ASSERT_EQ(bytes[i + 1], '[');
      size_t end = i + 2;
      while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
      ASSERT_LT(end, bytes.size()) << "cut-off sequence";
      // For ESC[2;5H at i = 0, end is 5 and the parameters are the three characters "2;5".
      Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    }
  }

  const Shown& At(int row, int column) const { return cells_[size_t(row * columns_ + column)]; }
  bool Scrolled() const { return scrolled_; }

 private:
  void Control(const std::string& parameters, char final) {
    std::vector<int> n;
    std::string digits;
    // The added ';' flushes the last number. Empty parameters therefore give {0}, so n[0] exists
    // for every final byte and a bare ESC[m acts as a reset.
    for (const char c : parameters + ";") {
      if (c == ';') {
        n.push_back(digits.empty() ? 0 : std::stoi(digits));
        digits.clear();
      } else {
        ASSERT_TRUE(c >= '0' && c <= '9') << "not ANSI.SYS: " << parameters << final;
        digits += c;
      }
    }
    if (final == 'H') {
      ASSERT_EQ(n.size(), 2u);
      ASSERT_TRUE(n[0] >= 1 && n[0] <= rows_ && n[1] >= 1 && n[1] <= columns_);
      row_ = n[0] - 1;
      column_ = n[1] - 1;
    } else if (final == 'C') {
      // A count of 0 or none moves by one. Moving forward never wraps, so leaving the row is a
      // failure.
      column_ += n[0] == 0 ? 1 : n[0];
      ASSERT_LT(column_, columns_);
    } else if (final == 'J') {
      ASSERT_EQ(n[0], 2);
      // Cleared cells take the colours in force, so a clear sent before the colours are reset
      // would leave blanks with the old background.
      for (Shown& cell : cells_) cell = Shown{' ', attribute_};
    } else if (final == 'm') {
      for (const int p : n) {
        if (p == 0) {
          attribute_ = BbsAttribute{7, 0};
          bold_ = blink_ = false;
        } else if (p == 1) {
          bold_ = true;
        } else if (p == 5) {
          blink_ = true;
        } else if (p >= 30 && p <= 37) {
          attribute_.foreground = p - 30;
        } else if (p >= 40 && p <= 47) {
          attribute_.background = p - 40;
        } else {
          FAIL() << "SGR " << p;
        }
      }
      // Bold and blink are kept apart from the colour numbers, since 30-37 and 40-47 overwrite the
      // whole value. Bit 3 is put back here: 0;1;5;37;41 ends as 7 | 8 = 15 on 1 | 8 = 9.
      attribute_.foreground = (attribute_.foreground & 7) | (bold_ ? 8 : 0);
      attribute_.background = (attribute_.background & 7) | (blink_ ? 8 : 0);
    } else {
      FAIL() << "sequence ending in " << final;
    }
  }

  int columns_, rows_;
  std::vector<Shown> cells_;
  int row_ = 0, column_ = 0;
  BbsAttribute attribute_;
  bool bold_ = false, blink_ = false;
  bool scrolled_ = false;
};

constexpr int kColumns = 12, kRows = 5;

CellGrid RandomGrid(std::mt19937& random, bool bright_backgrounds) {
  CellGrid grid;
  grid.Reset(kColumns, kRows, Cell{U' ', hosts::kDefaultColour, 0});
  const char32_t glyphs[] = {U' ', hosts::kUpperHalfBlock, U'A', U'\u00e9'};
  for (Cell& cell : grid.cells) {
    if (random() % 3 == 0) continue;  // kept from the last grid's start
    // The braces fix the order of the random() calls from left to right, so a seed gives the same
    // grid with every compiler.
    cell = Cell{glyphs[random() % 4], uint32_t(random() % 16), uint32_t(random() % (bright_backgrounds ? 16 : 8))};
  }
  return grid;
}

uint8_t Cp437Byte(char32_t glyph) {
  std::string byte;
  hosts::AppendGlyph(byte, glyph, hosts::kCodePage437);
  // at(0) throws if nothing was appended, so a glyph without output cannot pass unnoticed.
  return uint8_t(byte.at(0));
}

AnsiSysTerminal::Shown Expected(const Cell& cell) {
  return {Cp437Byte(cell.glyph), hosts::BbsColours(cell.foreground, cell.background)};
}

// A space shows only its background.
bool LooksLike(const AnsiSysTerminal::Shown& shown, const AnsiSysTerminal::Shown& expected) {
  // Grey on blue and red on blue are the same blank, so the painter may leave out a foreground
  // change before a space.
  if (shown.byte == ' ' && expected.byte == ' ') return shown.colours.background == expected.colours.background;
  return shown == expected;
}

TEST(AnsiBbsPainterTest, ADosTerminalShowsEachGridAndNeverScrollsWithinAnyBudget) {
  // 0: no budget; else bytes a Paint. As the door paints too: resuming
  // where cut, short gaps of blanks crossed by writing them.
  for (const bool door : {false, true})
    for (const size_t budget : {size_t(0), size_t(1), size_t(37)}) {
      // The same seed for every combination, so all of them paint the same 30 grids.
      std::mt19937 random(7);
      hosts::CellPainter painter(ColourDepth::k16, Cell{U' ', hosts::kDefaultColour, 0}, hosts::kCodePage437,
                                 CellDialect::kAnsiBbs);
      if (door) {
        painter.ResumeWhereCut();
        painter.SpacesForShortGaps();
      }
      AnsiSysTerminal terminal(kColumns, kRows);
      for (int frame = 0; frame < 30; ++frame) {
        // Odd frames may have backgrounds 8-15 and even ones not, so blink has to be both set and
        // taken away again.
        const CellGrid grid = RandomGrid(random, frame % 2 == 1);
        std::string out;
        int paints = 0;
        // Paint returns false when the budget cut it short, and is called again with the same grid
        // until it has sent the rest.
        for (bool done = false; !done; ++paints) {
          out.clear();
          done = painter.Paint(grid, out, budget ? budget : SIZE_MAX);
          // A cell costs at most a cursor address, a full SGR and its byte.
          if (budget) {
            // The cell that crosses the budget is still finished. Here the longest address,
            // ESC[5;12H, is 7 bytes and the longest SGR, ESC[0;1;5;37;41m, is 14.
            EXPECT_LE(out.size(), budget + 8 + 16 + 1);
          }
          terminal.Feed(out);
          ASSERT_LT(paints, kColumns * kRows * 2) << "no progress";
        }
        if (!budget) {
          EXPECT_EQ(paints, 1);
        }
        for (int row = 0; row < kRows; ++row) {
          for (int column = 0; column < kColumns; ++column) {
            // Writing this cell would wrap off the last row and scroll, so its content cannot be
            // compared.
            if (row == kRows - 1 && column == kColumns - 1) continue;  // never written
            EXPECT_TRUE(LooksLike(terminal.At(row, column), Expected(grid.At(row, column))))
                << "budget " << budget << (door ? ", as the door" : "") << ", frame " << frame << ", cell " << row
                << "," << column;
          }
        }
        EXPECT_FALSE(terminal.Scrolled());
        std::string again;
        // The skipped corner cell must count as done too, or this paint would try it again.
        EXPECT_TRUE(painter.Paint(grid, again));
        EXPECT_EQ(again, "") << "an unchanged grid sends nothing";
      }
    }
}

TEST(AnsiBbsColoursTest, BrightByBoldAndBlinkAndOnlyAResetTakesThemAway) {
  struct Case {
    std::optional<BbsAttribute> from;
    BbsAttribute to;
    const char* sgr;
  };
  // No from means that the terminal's colours are unknown, so everything is stated after a reset.
  // From 12 to 9 bold stays on and 31 is enough. From 12 to 4 bold must go, which takes a 0, and
  // as that also drops the background, 40 is sent again.
  const Case cases[] = {
      {std::nullopt, {7, 0}, "\x1b[0;37;40m"},
      {std::nullopt, {15, 9}, "\x1b[0;1;5;37;41m"},
      {BbsAttribute{7, 0}, {4, 0}, "\x1b[34m"},
      {BbsAttribute{4, 0}, {12, 0}, "\x1b[1m"},
      {BbsAttribute{12, 0}, {9, 2}, "\x1b[31;42m"},
      {BbsAttribute{12, 0}, {4, 0}, "\x1b[0;34;40m"},
      {BbsAttribute{1, 8}, {1, 0}, "\x1b[0;31;40m"},
      {BbsAttribute{1, 8}, {9, 8}, "\x1b[1m"},
      {BbsAttribute{3, 5}, {3, 5}, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    hosts::AppendBbsColours(out, c.from, c.to);
    EXPECT_EQ(out, c.sgr) << c.to.foreground << " on " << c.to.background;
  }
}

TEST(AnsiBbsCharsetTest, EveryCodePage437CharacterGoesAsItsByteAndNoControlByteGoes) {
  struct Case {
    char32_t glyph;
    uint8_t byte;
  };
  const Case cases[] = {
      {hosts::kUpperHalfBlock, 0xDF},
      {U'~', '~'},
      {U'\u00e9', 0x82},
      {U'\u2554', 0xC9},  // box drawing
      {U'\u2588', 0xDB},
      {U'\u00a0', 0xFF},
      {U'\u03c0', 0xE3},
      {U'\x07', '?'},
      {U'\x1b', '?'},
      {U'\x7f', '?'},
      {U'\u20ac', '?'},  // none in CP437
      // Glyphs at control bytes' codes: the terminal would act on the byte.
      {U'\u263a', '?'},
      {U'\u2022', '?'},
      {U'\u2302', '?'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437Byte(c.glyph), c.byte) << uint32_t(c.glyph);
  // Every character code page 437 shows, round trip.
  for (int code = 0x20; code < 0x100; ++code) {
    // The glyph at 0x7F is U+2302, which the table above expects as '?', so it has no round trip.
    if (code == 0x7F) continue;
    EXPECT_EQ(Cp437Byte(hosts::Cp437Character(uint8_t(code))), code) << code;
  }
}

}  // namespace
