// INTRO.COM as DOS runs it, started by TESTRUN.COM in DOSBox: the exit code,
// the closing screen, the cursor, the key left waiting, standard output.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "dosbox_session.h"
#include "intro_on_dos.h"
#include "programs/run_report.h"
#include "run_length.h"

namespace {

using testing_support::ExpectScreen;
using testing_support::kGraphicsMode;
using testing_support::kRunnerKey;
using testing_support::kTextMode;
using testing_support::RunIntro;
using testing_support::RunReport;
using testing_support::TextRow;

// Row 1 is not listed and so must be blank. The leading spaces of row 3 belong to its text and are
// expected in 0Fh, not in the blank attribute.
constexpr TextRow kClosingScreen[] = {
    {0, "Intro C0Ded By : Ravlok Of Kyr", 0x01},
    {2, "Call Vorrlynx  ( K4LiX MemBa BoREd )", 0x0F},
    {3, "               2 GigZ OnLinE 24h AdAy", 0x0F},
};

// BreakExit writes ^C in the current attribute, still the 01h of the first line, on the row that
// ConsoleLineEnd has just moved to.
constexpr TextRow kBrokenClosingScreen[] = {
    {0, "Intro C0Ded By : Ravlok Of Kyr", 0x01},
    {1, "^C", 0x01},
};

struct NormalEnding {
  const char* name;
  const char* options;
  // Black background, the foreground of the attribute under the cursor at
  // the start: DOSBox's prompt is 07h.
  uint8_t blank_attribute;
};

// GoogleTest finds this by argument-dependent lookup and prints the options instead of the
// struct's raw bytes.
void PrintTo(const NormalEnding& ending, std::ostream* out) { *out << "TESTRUN.COM " << ending.options; }

class IntroEndsNormally : public testing::TestWithParam<NormalEnding> {};

TEST_P(IntroEndsNormally, ClosingScreenCursorKeyAndExitCode) {
  const auto run = RunIntro(GetParam().options);
  ASSERT_TRUE(run);
  const RunReport& r = run->report;
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.video_mode, kTextMode);
  ExpectScreen(r, kClosingScreen, GetParam().blank_attribute);
  // The last text is on row 3, and the line end after it leaves the cursor at the start of row 4.
  EXPECT_EQ(r.cursor_row, 4);
  EXPECT_EQ(r.cursor_column, 0);
  EXPECT_TRUE(r.key_waiting) << "the key that ended the animation was read";
  EXPECT_EQ(r.waiting_key, kRunnerKey);
  EXPECT_EQ(run->standard_output, "") << "the closing screen went through DOS standard output";
  EXPECT_EQ(r.break_vector_after, r.break_vector_before) << "INT 1Bh not restored";
}

INSTANTIATE_TEST_SUITE_P(Dos, IntroEndsNormally,
                         testing::Values(NormalEnding{"KeyWaitingFromTheStart", "k", 0x07},
                                         // The blink bit is dropped, the blue background cleared.
                                         NormalEnding{"BlinkingYellowOnBlueUnderTheCursor", "ka", 0x0E},
                                         // The console's start-up switches to text mode 3 first.
                                         NormalEnding{"StartedInGraphicsMode", "kg", 0x07}),
                         [](const testing::TestParamInfo<NormalEnding>& info) { return std::string(info.param.name); });

TEST(IntroOnDos, CtrlBreakStopsTheClosingScreenAfterItsFirstLine) {
  const auto run = RunIntro("b");
  ASSERT_TRUE(run);
  const RunReport& r = run->report;
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(r.video_mode, kTextMode);
  ExpectScreen(r, kBrokenClosingScreen, 0x07);
  // ^C stands on row 1, and the line end after it moves the cursor to row 2.
  EXPECT_EQ(r.cursor_row, 2);
  EXPECT_EQ(r.cursor_column, 0);
  // A value of 0000h alone would not show that a word is waiting, so both fields are checked.
  EXPECT_TRUE(r.key_waiting) << "the BIOS's Ctrl-Break word was read";
  EXPECT_EQ(r.waiting_key, 0x0000);
  EXPECT_EQ(run->standard_output, "");
  EXPECT_EQ(r.break_vector_after, r.break_vector_before) << "INT 1Bh not restored";
}

// Some BIOSes put no word in the buffer for a Ctrl-Break: the break alone
// must end the animation, and the closing screen as before.
TEST(IntroOnDos, CtrlBreakWithoutABufferWordEndsTheAnimationToo) {
  const auto run = RunIntro("n");
  ASSERT_TRUE(run);
  const RunReport& r = run->report;
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(r.video_mode, kTextMode);
  ExpectScreen(r, kBrokenClosingScreen, 0x07);
  EXPECT_EQ(r.cursor_row, 2);
  EXPECT_EQ(r.cursor_column, 0);
  EXPECT_FALSE(r.key_waiting);
  EXPECT_EQ(r.break_vector_after, r.break_vector_before) << "INT 1Bh not restored";
}

TEST(IntroOnDos, TooLittleMemoryForTheFrameIsAHeapOverflow) {
  const auto run = RunIntro("km");
  ASSERT_TRUE(run);
  const RunReport& r = run->report;
  EXPECT_EQ(r.exit_code, 203);
  // HeapOverflowError writes through DOS standard output, not the console, so its text lands in
  // STDOUT.TXT.
  EXPECT_EQ(run->standard_output, "Runtime error 203: heap overflow\r\n");
  EXPECT_EQ(r.video_mode, kGraphicsMode) << "nothing switches back to text mode";
  EXPECT_EQ(r.waiting_key, kRunnerKey);
  EXPECT_EQ(r.break_vector_after, r.break_vector_before) << "INT 1Bh not restored";
}

// DOS loads a .COM into any block its file fits in; the start-up finds no
// room for the zeroed data and the stack behind it and stops before
// anything else happens.
TEST(IntroOnDos, TooLittleMemoryForTheProgramItselfStopsAtTheStart) {
  const auto run = RunIntro("ks");
  ASSERT_TRUE(run);
  const RunReport& r = run->report;
  EXPECT_EQ(r.exit_code, 8);
  EXPECT_EQ(run->standard_output, "Not enough memory\r\n");
  EXPECT_EQ(r.video_mode, kTextMode);
  // One tick is allowed because even a very short run can cross a tick boundary.
  EXPECT_LE(r.elapsed_ticks, 1u) << "the start-up fade ran";
  EXPECT_EQ(r.waiting_key, kRunnerKey);
}

// At the test's own cycles and at DOSBox's default for a real-mode
// program, about a 386SX.
class RunLengthOnDos : public testing::TestWithParam<int> {};

TEST_P(RunLengthOnDos, RunTakesOneRefreshPerFrameAndTheStartUpFadeDelays) {
  const auto run = RunIntro("k", GetParam());
  ASSERT_TRUE(run);
  EXPECT_EQ(run->report.exit_code, 0);
  // Too few ticks point to a skipped wait or delay, too many to frames that missed their refresh.
  EXPECT_GE(run->report.elapsed_ticks, testing_support::kFewestTicks);
  EXPECT_LE(run->report.elapsed_ticks, testing_support::kMostTicksWhenEveryFrameFits);
}

INSTANTIATE_TEST_SUITE_P(Dos, RunLengthOnDos,
                         testing::Values(testing_support::kTestCycles, testing_support::kDefaultCycles),
                         [](const testing::TestParamInfo<int>& info) { return "Cycles" + std::to_string(info.param); });

}  // namespace
