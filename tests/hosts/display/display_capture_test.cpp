// What the hosts capture: the closing screen as the text renderer draws
// it, and the refresh count its blink phases come from.
#include "hosts/display/display_capture.h"

#include <gtest/gtest.h>

#include "hosts/display/text_renderer.h"
#include "support/intro_run.h"

namespace {

// The machine as the intro leaves it, started from a yellow-on-blue prompt.
const pc::Machine& ClosingMachine() {
  // Both statics live for the whole program, and the machine must come first because the
  // initialiser of exit_code runs the intro on it. Later calls find both ready and return the same
  // machine in its final state.
  static pc::Machine machine(pc::MachineConfig{.start_attribute = 0x1E});
  static const uint8_t exit_code = [] {
    testing_support::IntroRun run;
    run.after_frame = testing_support::KeyAfter(5);
    return testing_support::Run(run, machine);
  }();
  // Checked on each call, so a test that asks for the machine fails if the one run did not end
  // with 0.
  EXPECT_EQ(exit_code, 0);
  return machine;
}

TEST(DisplayCaptureTest, TheClosingScreenIs720x400OfTheTextFontInItsAttributesWithTheCursorInRow5) {
  const pc::Machine& machine = ClosingMachine();
  ASSERT_TRUE(machine.InTextMode());
  const hosts::IndexedImage image = hosts::CaptureDisplay(machine, hosts::kStillRefresh);
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 400);
  EXPECT_EQ(image.palette[0], (hosts::Rgb8{0, 0, 0}));
  EXPECT_EQ(image.palette[1], (hosts::Rgb8{0, 0, 170}));
  EXPECT_EQ(image.palette[15], (hosts::Rgb8{255, 255, 255}));

  const pc::TextScreen& text = machine.Text();
  // Rows count from 0, so cursor_row 4 is the row 5 of the test's name.
  ASSERT_EQ(text.cursor_row, 4);
  ASSERT_EQ(text.cursor_column, 0);
  ASSERT_EQ(text.At(0, 0).attribute, 0x01);
  ASSERT_EQ(text.At(2, 0).attribute, 0x0F);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const pc::TextCell& cell = text.At(row, column);
      const bool cursor = row == 4 && column == 0;
      for (int line = 0; line < 16; ++line) {
        const uint8_t bits = hosts::TextFontRow(cell.character, line);
        for (int x = 0; x < 9; ++x) {
          const bool lit = x < 8 ? (bits & (0x80 >> x)) != 0 : false;  // no line-drawing characters here
          // The low four bits are the colour of lit pixels and bits 4 to 6 that of the rest: 0x01
          // gives 1 on 0. Bit 7 does not enter the colour.
          uint8_t want = lit ? cell.attribute & 0x0F : (cell.attribute >> 4) & 0x07;
          if (cursor && (line == 13 || line == 14) && x < 8) want = cell.attribute & 0x0F;
          ASSERT_EQ(image.pixels[size_t(row * 16 + line) * 720 + column * 9 + x], want)
              << "row " << row << " column " << column << " line " << line << " x " << x;
        }
      }
    }
  }
  // The first letter is really there, in blue: "I" has lit pixels.
  int lit = 0;
  for (int line = 0; line < 16; ++line)
    for (int x = 0; x < 9; ++x) lit += image.pixels[size_t(line) * 720 + x] == 1;
  EXPECT_GT(lit, 10);
}

TEST(DisplayCaptureTest, RefreshNumbersCountRetraceStartsSinceTheModeSet) {
  // An anchor other than zero shows that refreshes are counted from the mode set and not from time
  // zero.
  const pc::Picoseconds anchor = 123'456'789;
  const pc::RetraceSchedule schedule(pc::kTextTiming, anchor);
  EXPECT_EQ(hosts::RefreshNumber(schedule, anchor), 0u);
  for (const int64_t k : {0LL, 1LL, 15LL, 16LL, 31LL, 32LL, 700'870LL, 10'000'000LL}) {
    const pc::Picoseconds start = schedule.RetraceStart(k);
    EXPECT_EQ(hosts::RefreshNumber(schedule, start), uint64_t(k)) << k;
    EXPECT_EQ(hosts::RefreshNumber(schedule, start + 1), uint64_t(k)) << k;
    if (k > 0) {
      // One picosecond before a start still belongs to the refresh before it. k = 0 is left out
      // because no number precedes it.
      EXPECT_EQ(hosts::RefreshNumber(schedule, start - 1), uint64_t(k - 1)) << k;
    }
  }
}

}  // namespace
