/*
 * Steps the scroller from its set-up state and checks the flags, scroll position and pixels it
 * leaves. A step shifts the lit flags in WaveTable one column left, feeds the glyph column at
 * ScrollPos into column 80, plots the lit cells into the back buffer and moves ScrollPos on. Tests
 * set these globals directly inside RunAfterSetUp, and those that check pixels after repeated
 * steps clear the band in between.
 */
#include "effects/dot_scroller.h"

#include <algorithm>
#include <vector>

#include "effects/effects_fixture.h"
#include "effects/frame_step.h"
#include "effects/reference_model.h"
#include "platform/pc/rom_font.h"
#include "support/frame_steps.h"

namespace {

using effects::ScrollPos;
using effects::ScrollStep;
using effects::WaveTable;

// A dot lands 30 rows below its cell's stored offset: 19523 for row 1, column 1 becomes byte
// 29123, which is screen row 91, pixel 3.
constexpr int kDotDrop = 30 * 320;

class DotScrollerTest : public testing_support::EffectsTest {
 protected:
  // Lit cells as (row, column), row-major.
  static std::vector<std::pair<int, int>> LitCells() {
    std::vector<std::pair<int, int>> lit;
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (WaveTable[row][column].lit) lit.emplace_back(row, column);
      }
    }
    return lit;
  }

  int NonZeroBytes() { return int(64000 - std::count(BackBuffer(), BackBuffer() + 64000, 0)); }
};

TEST_F(DotScrollerTest, FirstStepFeedsABlankColumnAndMovesToTheNextGlyphColumn) {
  RunAfterSetUp([&] {
    EXPECT_EQ(ScrollPos, 1);
    ScrollStep();
    EXPECT_EQ(ScrollPos, 2);
    EXPECT_TRUE(LitCells().empty());
    EXPECT_EQ(NonZeroBytes(), 0);
  });
}

TEST_F(DotScrollerTest, ScrollPosRuns1To1119ThenStartsAgain) {
  RunAfterSetUp([] {
    // Three passes and five more steps cross the restart three times: step 1119 begins at 1119 and
    // step 1120 at 1, not 0.
    for (int k = 1; k <= 3 * reference::kPassFrames + 5; ++k) {
      ASSERT_EQ(ScrollPos, (k - 1) % reference::kPassFrames + 1) << "before step " << k;
      ScrollStep();
      ASSERT_GE(ScrollPos, 1);
      ASSERT_LE(ScrollPos, 1119);
    }
  });
}

TEST_F(DotScrollerTest, Step32FeedsTheFirstGlyphColumnOfTheCOfCall) {
  RunAfterSetUp([] {
    // ScrollPos / 8 picks the character, so positions 1 to 31 lie in the four leading spaces and
    // 32 is the leftmost pixel of character 4.
    for (int k = 1; k <= 31; ++k) {
      ScrollStep();
      for (int row = 1; row <= 8; ++row) ASSERT_EQ(WaveTable[row][80].lit, 0) << "step " << k;
    }
    ASSERT_EQ(ScrollPos, 32);
    ASSERT_EQ(reference::kMessage[4], 'C');
    ScrollStep();
    int lit = 0;
    for (int row = 1; row <= 8; ++row) {
      const int left_pixel = pc::RomFontByte('C', uint8_t(row - 1)) >> 7;
      EXPECT_EQ(WaveTable[row][80].lit, left_pixel) << "row " << row;
      lit += left_pixel;
    }
    EXPECT_GT(lit, 0) << "the font's C has no pixel in its left column";
  });
}

// Feeding only blank glyph columns after one lit flag lets that flag be
// followed alone across the wave, dot and all.
TEST_F(DotScrollerTest, EnteringFlagMovesOneColumnLeftPerStepAndLeavesAfter80) {
  RunAfterSetUp([&] {
    ScrollPos = 32;  // first column of the C
    // Finds the topmost lit row of the glyph column at ScrollPos; the rows above it are unlit, so
    // only those below need clearing after the step.
    int row = 1;
    while (row <= 8 && !effects::FontBit(int16_t(row))) ++row;
    ASSERT_LE(row, 8);
    ScrollStep();
    for (int other = row + 1; other <= 8; ++other) WaveTable[other][80].lit = 0;
    ASSERT_EQ(LitCells(), (std::vector<std::pair<int, int>>{{row, 80}}));
    for (int n = 1; n <= 80; ++n) {
      testing_support::ClearBand();
      ScrollPos = 1;  // a blank column of the first space
      ScrollStep();
      // The 80th step would put the flag in column 0, which is no dot column, so the checks after
      // the loop take over.
      if (n == 80) break;
      ASSERT_EQ(LitCells(), (std::vector<std::pair<int, int>>{{row, 80 - n}})) << n << " steps later";
      ASSERT_EQ(NonZeroBytes(), 1);
      ASSERT_EQ(BackBuffer()[WaveTable[row][80 - n].offset + kDotDrop], 255 - 2 * row);
    }
    EXPECT_TRUE(LitCells().empty());
    EXPECT_EQ(NonZeroBytes(), 0);
  });
}

TEST_F(DotScrollerTest, SharedPixelKeepsTheLowerGlyphRowsColour) {
  RunAfterSetUp([&] {
    // Rows 7 and 8 share a pixel in column 1, and one step moves both flags there from column 2.
    // Row 8 gives 255 - 16 = 239, where row 7 would give 241.
    WaveTable[7][2].lit = 1;
    WaveTable[8][2].lit = 1;
    ScrollPos = 1;
    ScrollStep();
    ASSERT_EQ(WaveTable[7][1].offset, WaveTable[8][1].offset);
    EXPECT_EQ(BackBuffer()[WaveTable[8][1].offset + kDotDrop], 239);
    EXPECT_EQ(NonZeroBytes(), 1);
  });
}

// Over a whole pass every byte written is the dot of a lit cell, in the
// colour of the lowest lit glyph row on that pixel, on a dot column in rows
// 79-159; nothing else is touched.
TEST_F(DotScrollerTest, StepsWriteOnlyTheDotsOfLitCells) {
  RunAfterSetUp([&] {
    int dots_seen = 0;
    for (int k = 1; k <= reference::kPassFrames; ++k) {
      ScrollStep();
      pc::FrameBytes expected{};
      for (const auto& [row, column] : LitCells()) {
        const int offset = WaveTable[row][column].offset + kDotDrop;
        expected[offset] = uint8_t(255 - 2 * row);
        ++dots_seen;
        ASSERT_EQ(offset % 320 % 4, 3) << offset;
        ASSERT_GE(offset / 320, 79) << offset;
        ASSERT_LE(offset / 320, 159) << offset;
      }
      const auto mismatch = std::mismatch(expected.begin(), expected.end(), BackBuffer());
      ASSERT_EQ(mismatch.first - expected.begin(), 64000) << "step " << k << ": first wrong offset";
      // Dots of earlier steps would otherwise remain and differ from expected, which holds a
      // single step.
      testing_support::ClearBand();
    }
    EXPECT_GT(dots_seen, 0);
  });
}

// Every cell's dot position, lit or not, and no other byte.
TEST_F(DotScrollerTest, EraseDotsZeroesTheDotPositionOfEveryCellAndNothingElse) {
  RunAfterSetUp([&] {
    std::vector<bool> dot_position(64000);
    for (int row = 1; row <= 8; ++row)
      for (int column = 1; column <= 80; ++column) dot_position[WaveTable[row][column].offset + kDotDrop] = true;
    // The fill runs from 1 to 251, so a zero found afterwards can only come from EraseDots.
    for (int offset = 0; offset < 64000; ++offset) BackBuffer()[offset] = uint8_t(offset % 251 + 1);
    WaveTable[3][40].lit = 1;
    effects::EraseDots();
    int zeroed = 0;
    for (int offset = 0; offset < 64000; ++offset) {
      ASSERT_EQ(BackBuffer()[offset], dot_position[offset] ? 0 : offset % 251 + 1) << offset;
      zeroed += dot_position[offset];
    }
    // Counts bytes, not cells: the 640 cells share 554 distinct positions.
    EXPECT_EQ(zeroed, 554);
  });
}

}  // namespace
