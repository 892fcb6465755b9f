#include <array>
#include <set>

#include "effects/dot_scroller.h"
#include "effects/effects_fixture.h"
#include "effects/reference_model.h"

namespace {

using effects::WaveTable;
using testing_support::EffectsTest;

// Screen row of a cell's wave point, taken back out of its offset.
int CellY(int row, int column) { return (WaveTable[row][column].offset - (4 * column - 1)) / 320 + 1; }

class WaveTableTest : public EffectsTest {};

TEST_F(WaveTableTest, EndColumnsHoldTheirCheckRows) {
  struct Case {
    int column;
    std::array<int, 8> y;  // rows 1-8
  };
  const Case cases[] = {
      {1, {62, 58, 56, 53, 52, 51, 50, 50}},
      {80, {130, 130, 129, 127, 125, 122, 119, 115}},
  };
  RunAfterSetUp([&] {
    for (const Case& c : cases) {
      for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(CellY(row, c.column), c.y[row - 1]) << "row " << row << " column " << c.column;
    }
  });
}

TEST_F(WaveTableTest, CornerCellsHaveTheirOffsets) {
  RunAfterSetUp([] {
    EXPECT_EQ(WaveTable[1][1].offset, 19523);
    EXPECT_EQ(WaveTable[8][80].offset, 36799);
  });
}

// Every cell is the wave formula evaluated by the C library and rounded to
// nearest, sits on its dot column and starts unlit.
TEST_F(WaveTableTest, EveryCellIsTheRoundedWaveOnItsDotColumn) {
  RunAfterSetUp([] {
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const effects::WaveCell& cell = WaveTable[row][column];
        EXPECT_EQ(cell.offset, (reference::WaveY(row, column) - 1) * 320 + 4 * column - 1) << row << "," << column;
        EXPECT_GE(cell.offset, 15683);
        EXPECT_LE(cell.offset, 41599);
        EXPECT_EQ(cell.lit, 0);
      }
    }
  });
}

TEST_F(WaveTableTest, CellsCover554DistinctPixelsWithRowsSevenAndEightOfColumnOneOnOne) {
  RunAfterSetUp([] {
    std::set<uint16_t> pixels;
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 80; ++column) pixels.insert(WaveTable[row][column].offset);
    }
    EXPECT_EQ(pixels.size(), 554u);
    EXPECT_EQ(WaveTable[7][1].offset, WaveTable[8][1].offset);
    // In the middle of the wave every row lies below the one before.
    for (int column = 18; column <= 61; ++column) {
      for (int row = 2; row <= 8; ++row) EXPECT_GT(CellY(row, column), CellY(row - 1, column)) << row << "," << column;
    }
  });
}

}  // namespace
