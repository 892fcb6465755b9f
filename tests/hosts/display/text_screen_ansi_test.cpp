/*
 * Checks the conversion of a text screen to ANSI-coloured lines, first on the screens an intro run
 * leaves behind and then on a small screen built by hand.
 */
#include "hosts/display/text_screen_ansi.h"

#include <gtest/gtest.h>

#include "support/intro_run.h"

namespace {

// The screen is returned by value because the machine that holds it is destroyed on return.
pc::TextScreen ScreenAfter(const testing_support::IntroRun& run) {
  pc::Machine machine;
  testing_support::Run(run, machine);
  return machine.Text();
}

TEST(TerminalCreditsTest, ClosingScreenInBlueAndBrightWhite) {
  testing_support::IntroRun run;
  run.key_waiting_at_start = true;
  run.config.start_attribute = 0x1E;  // yellow on blue: the closing screen does not care
  EXPECT_EQ(hosts::TextScreenAsAnsi(ScreenAfter(run)),
            "\x1b[34mIntro C0Ded By : Ravlok Of Kyr\x1b[0m\n"
            "\n"
            "\x1b[97mCall Vorrlynx  ( K4LiX MemBa BoREd )\x1b[0m\n"
            "               \x1b[97m2 GigZ OnLinE 24h AdAy\x1b[0m\n");
}

TEST(TerminalCreditsTest, AfterABreakOnlyTheFirstLineAndTheCaret) {
  testing_support::IntroRun run;
  run.after_frame = [](pc::Machine& m, uint32_t frame) {
    if (frame == 10) m.Keyboard().CtrlBreak();
  };
  EXPECT_EQ(hosts::TextScreenAsAnsi(ScreenAfter(run)),
            "\x1b[34mIntro C0Ded By : Ravlok Of Kyr\x1b[0m\n\x1b[34m^C\x1b[0m\n");
}

TEST(TerminalCreditsTest, ColoursFollowEachRunOfText) {
  pc::TextScreen screen;
  screen.Clear(0x07);
  EXPECT_EQ(hosts::TextScreenAsAnsi(screen), "");

  const char* text = "ab cd";
  // The space with 4Fh starts no new colour, since it shows no foreground: "ab " stays one run in
  // 91. Row 0 is empty and becomes a bare newline, and the blanks after the last character are
  // dropped.
  const uint8_t attributes[] = {0x0C, 0x0C, 0x4F, 0x02, 0x0A};  // background bits are ignored
  for (int i = 0; i < 5; ++i) screen.At(1, 3 + i) = pc::TextCell{uint8_t(text[i]), attributes[i]};
  screen.At(1, 10) = pc::TextCell{0xB0, 0x07};  // not ASCII
  EXPECT_EQ(hosts::TextScreenAsAnsi(screen), "\n   \x1b[91mab \x1b[32mc\x1b[92md  \x1b[37m?\x1b[0m\n");
}

}  // namespace
