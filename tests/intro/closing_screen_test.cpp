/*
 * Runs the whole intro on an emulated machine and inspects the text screen it leaves, cell by cell
 * or row by row, along with the exit code and standard output. The runs differ in how the
 * animation ends: a key waiting from the start gives the full credits and 0, a Ctrl-Break during
 * it cuts them short and gives 255.
 */
#include "intro/closing_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/intro_run.h"

namespace {

using testing_support::IntroRun;

// One starting attribute and what it leads to. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct StartScreen {
  const char* name;
  uint8_t attribute;
  // The low four bits of the attribute: 0x1E gives 0x0E, and 0xCF loses both its blink bit and its
  // red background to give 0x0F.
  uint8_t blank_attribute;  // black background, the start foreground
};

class ClosingScreenTest : public ::testing::TestWithParam<StartScreen> {};

TEST_P(ClosingScreenTest, CreditLinesOnBlackWhateverTheStartingAttribute) {
  IntroRun run;
  // Set before the machine is built from this config, so that the screen starts out in this
  // attribute.
  run.config.start_attribute = GetParam().attribute;
  run.key_waiting_at_start = true;
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);

  const pc::TextScreen& screen = machine.Text();
  const std::string rows[] = {"Intro C0Ded By : Ravlok Of Kyr", "", "Call Vorrlynx  ( K4LiX MemBa BoREd )",
                              "               2 GigZ OnLinE 24h AdAy"};
  // The 0 for the second row is never compared: that row has no text, so all its cells take the
  // blank attribute.
  const uint8_t attributes[] = {0x01, 0, 0x0F, 0x0F};
  for (int row = 0; row < pc::kTextRows; ++row) {
    const std::string text = row < 4 ? rows[row] : "";
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell& cell = screen.At(row, column);
      const bool written = column < int(text.size());
      const char want = written ? text[column] : ' ';
      // Cells past the end of a text must be blank like the rows below, so a leftover from the
      // starting screen fails in either character or attribute.
      const uint8_t want_attribute = written ? attributes[row] : GetParam().blank_attribute;
      ASSERT_EQ(cell.character, uint8_t(want)) << "row " << row + 1 << " column " << column + 1;
      ASSERT_EQ(cell.attribute, want_attribute) << "row " << row + 1 << " column " << column + 1;
    }
  }
  EXPECT_EQ(screen.cursor_row, 4);
  EXPECT_EQ(screen.cursor_column, 0);
}

INSTANTIATE_TEST_SUITE_P(Attributes, ClosingScreenTest,
                         ::testing::Values(StartScreen{"LightGreyOnBlack", 0x07, 0x07},
                                           StartScreen{"YellowOnBlue", 0x1E, 0x0E},
                                           StartScreen{"BlinkingWhiteOnRed", 0xCF, 0x0F}),
                         [](const auto& info) { return std::string(info.param.name); });

// The break comes at frame 100 and 64 more frames complete before the text appears, 164 in all.
// The first credit line is still written; "^C" takes the next row and the cursor ends below it.
TEST(ClosingScreenBreakTest, CtrlBreakStopsAfterTheFirstLineWith255) {
  IntroRun run;
  run.after_frame = [](pc::Machine& m, uint32_t frame) {
    if (frame == 100) m.Keyboard().CtrlBreak();
  };
  pc::Machine machine(run.config);
  EXPECT_EQ(testing_support::Run(run, machine), 255);
  // The break ends the animation like a key.
  EXPECT_EQ(machine.FramesCompleted(), 100u + 64u);
  const pc::TextScreen& screen = machine.Text();
  EXPECT_EQ(screen.RowText(0), "Intro C0Ded By : Ravlok Of Kyr");
  EXPECT_EQ(screen.RowText(1), "^C");
  for (int row = 2; row < pc::kTextRows; ++row) EXPECT_EQ(screen.RowText(row), "") << "row " << row + 1;
  EXPECT_EQ(screen.cursor_row, 2);
  EXPECT_EQ(screen.cursor_column, 0);
}

// The credits are written to the screen alone, so a successful run leaves this output empty.
TEST(ClosingScreenOutputTest, NothingGoesToStandardOutput) {
  IntroRun run;
  run.key_waiting_at_start = true;
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);
  EXPECT_EQ(machine.StandardOutput(), "");
}

}  // namespace
