// A program made as `intro make` makes it, with the largest picture a .COM holds, a
// 255-character message of the heaviest glyphs and credit lines in code
// page 437, run by DOS as INTRO.COM is: its closing screen, exit code 0,
// the key left waiting, and every frame in one refresh at DOSBox's default
// 3000 cycles.
#include <gtest/gtest.h>

#include <fstream>

#include "hosts/content/content_options.h"
#include "hosts/make/dos_program.h"
#include "intro_on_dos.h"
#include "run_length.h"
#include "support/sized_pcx.h"
#include "support/temporary_folder.h"

namespace {

using testing_support::TextRow;

class MadeProgramOnDos : public testing_support::TemporaryFolderTest {};

TEST_F(MadeProgramOnDos, ClosingScreenExitKeyAndEveryFrameInOneRefresh) {
  const std::string intro_com = testing_support::Slurp(INTRO_COM);
  const size_t largest = hosts::LargestDosPicture({intro_com.begin(), intro_com.end()});
  ASSERT_GT(largest, testing_support::kShortestSizedPcx);
  const std::vector<uint8_t> picture = testing_support::SizedPcx(largest);
  std::ofstream(In("board.pcx"), std::ios::binary).write(reinterpret_cast<const char*>(picture.data()), picture.size());
  std::string message;
  while (message.size() < 255) message += "@#WM";
  message.resize(255);
  std::ofstream(In("message.txt")) << message << "\n";
  // ╔══ ... ╗ (C9h CDh BBh), an é (82h), leading spaces, and ☺ ♪ ◙ ⌂, the
  // glyphs of codes 01h, 0Dh, 0Ah and 7Fh, which the console draws.
  std::ofstream(In("credits.txt")) << "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90 MY BOARD \xE2\x95\x97\n"
                                   << "Call the Caf\xC3\xA9 BBS\n"
                                   << "        at 2400 baud \xE2\x98\xBA\xE2\x99\xAA\xE2\x97\x99\xE2\x8C\x82\n";
  // Made as `intro make` makes it, also in a build without the web page.
  hosts::ContentOptions options;
  options.picture = In("board.pcx");
  options.message_file = In("message.txt");
  options.credits = In("credits.txt");
  hosts::LoadedContent content;
  std::string error, notice;
  ASSERT_TRUE(hosts::LoadContent(options, content, error, notice)) << error;
  std::vector<uint8_t> program;
  ASSERT_TRUE(hosts::MadeDosProgram({intro_com.begin(), intro_com.end()}, content, program, error)) << error;
  // The stack's top, at file offset 2 in paragraphs, the segment's last.
  ASSERT_EQ(program[2] | program[3] << 8, 0xFFF) << "not the largest program";

  const auto run = testing_support::RunIntro("k", testing_support::kDefaultCycles, &program);
  ASSERT_TRUE(run);
  const testing_support::RunReport& r = run->report;
  EXPECT_EQ(r.exit_code, 0) << run->standard_output;
  EXPECT_EQ(run->standard_output, "");
  EXPECT_EQ(r.video_mode, testing_support::kTextMode);
  const TextRow screen[] = {{0, "\xC9\xCD\xCD MY BOARD \xBB", 0x01},
                            {2, "Call the Caf\x82 BBS", 0x0F},
                            {3, "        at 2400 baud \x01\x0D\x0A\x7F", 0x0F}};
  testing_support::ExpectScreen(r, screen, 0x07);
  EXPECT_EQ(r.cursor_row, 4);
  EXPECT_EQ(r.cursor_column, 0);
  EXPECT_TRUE(r.key_waiting);
  EXPECT_EQ(r.waiting_key, testing_support::kRunnerKey);
  EXPECT_GE(r.elapsed_ticks, testing_support::kFewestTicks);
  EXPECT_LE(r.elapsed_ticks, testing_support::kMostTicksWithTheLargestPicture);
}

}  // namespace
