// The picture on the VGA's text screen: all 80 x 50 half-cells, each the
// mean of its own 4 x 4 pixels, and the text screen's code page 437 kept.
#include "hosts/cells/block_screen.h"

#include <gtest/gtest.h>

#include <random>

#include "hosts/display/display_capture.h"

namespace {

using hosts::Rgb8;

hosts::IndexedImage RandomPicture() {
  std::mt19937 random(7);
  hosts::IndexedImage image{hosts::kGraphicsWidth, hosts::kGraphicsHeight,
                            std::vector<uint8_t>(size_t(hosts::kGraphicsWidth * hosts::kGraphicsHeight))};
  for (Rgb8& colour : image.palette) colour = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
  for (uint8_t& pixel : image.pixels) pixel = uint8_t(random());
  return image;
}

// The rounded mean of the 4 x 4 pixels from (x, y), by hand.
Rgb8 MeanOfFourByFour(const hosts::IndexedImage& image, int x, int y) {
  int sum[3] = {0, 0, 0};
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx)
      for (int c = 0; c < 3; ++c) sum[c] += image.palette[image.pixels[size_t((y + dy) * image.width + x + dx)]][c];
  return {uint8_t((sum[0] + 8) / 16), uint8_t((sum[1] + 8) / 16), uint8_t((sum[2] + 8) / 16)};
}

TEST(BlockScreenTest, OnTheVgasTextScreenEachHalfCellIsFourByFourPixels) {
  const hosts::IndexedImage image = RandomPicture();
  for (const hosts::ColourDepth depth : {hosts::ColourDepth::kTrueColour, hosts::ColourDepth::k16}) {
    hosts::BlockScreen blocks(depth);
    blocks.Resize(80, 25, hosts::PictureFit::kVgaTextScreen);
    hosts::CellGrid grid;
    blocks.DrawPicture(image, grid);
    ASSERT_EQ(grid.columns * grid.rows, 80 * 25);
    int wrong = 0;
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        const hosts::Cell expected{hosts::kUpperHalfBlock,
                                   hosts::TerminalColour(MeanOfFourByFour(image, 4 * column, 8 * row), depth),
                                   hosts::TerminalColour(MeanOfFourByFour(image, 4 * column, 8 * row + 4), depth)};
        wrong += grid.At(row, column) != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(BlockScreenTest, TextKeepsCodePage437AndShowsNoControlCharacter) {
  pc::TextScreen text;
  text.At(0, 0) = {0xC9, 0x0F};  // ╔
  text.At(0, 1) = {0x82, 0x0F};  // é
  text.At(0, 2) = {0x07, 0x0F};  // a bell's code: its glyph, never the control
  text.At(0, 3) = {0x00, 0x0F};  // NUL: a space
  pc::DacColours dac{};
  hosts::BlockScreen blocks(hosts::ColourDepth::k16);
  blocks.Resize(80, 25);
  hosts::CellGrid grid;
  blocks.DrawText(text, dac, grid);
  EXPECT_EQ(grid.At(0, 0).glyph, U'\u2554');
  EXPECT_EQ(grid.At(0, 1).glyph, U'\u00e9');
  EXPECT_EQ(grid.At(0, 2).glyph, U'\u2022');  // •
  EXPECT_EQ(grid.At(0, 3).glyph, U' ');
}

}  // namespace
