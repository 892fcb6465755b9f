/*
 * Checks the colour depth chosen from TERM and COLORTERM, and the SGR numbers written for a
 * colour. A colour takes two steps: TerminalColour turns RGB into a value for one depth, and the
 * two Append functions write that value. All three must be given the same depth.
 */
#include "hosts/cells/terminal_colours.h"

#include <gtest/gtest.h>

namespace {

using hosts::ColourDepth;

TEST(TerminalColoursTest, DepthFromTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColourDepth expected;
  };
  // Null stands for an unset variable. The linux console stays at 16 colours whatever COLORTERM
  // says.
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColourDepth::kTrueColour},
      {"xterm", "24bit", ColourDepth::kTrueColour},
      {"xterm-256color", nullptr, ColourDepth::k256},
      {"tmux-256color", "", ColourDepth::k256},
      {nullptr, nullptr, ColourDepth::k256},
      {"linux", "truecolor", ColourDepth::k16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hosts::DetectColourDepth(c.term, c.colorterm), c.expected)
        << (c.term ? c.term : "-") << " " << (c.colorterm ? c.colorterm : "-");
}

// The colour as the terminal is told it, foreground then background.
TEST(TerminalColoursTest, NearestColourAndItsCodes) {
  struct Case {
    hosts::Rgb8 rgb;
    ColourDepth depth;
    std::string expected;
  };
  // In the 256 colours, 67 is 16 + 36*1 + 6*2 + 3, the cube's levels 95, 135 and 175, and 244 is
  // the grey 8 + 10*12 = 128.
  const Case cases[] = {
      {{1, 2, 254}, ColourDepth::kTrueColour, "38;2;1;2;254;48;2;1;2;254"},
      {{255, 0, 0}, ColourDepth::k256, "38;5;196;48;5;196"},
      {{128, 128, 128}, ColourDepth::k256, "38;5;244;48;5;244"},  // the grey ramp beats the cube
      {{100, 140, 170}, ColourDepth::k256, "38;5;67;48;5;67"},    // cube 95, 135, 175
      {{0, 0, 170}, ColourDepth::k16, "34;44"},                   // VGA blue
      {{255, 255, 85}, ColourDepth::k16, "93;103"},               // VGA yellow: bright
      {{170, 85, 0}, ColourDepth::k16, "33;43"},                  // VGA brown
      {{170, 170, 170}, ColourDepth::k16, "37;47"},               // light grey: the last dark one
      {{85, 85, 85}, ColourDepth::k16, "90;100"},                 // dark grey: the first bright one
      {{255, 255, 255}, ColourDepth::k16, "97;107"},              // white: the last
  };
  for (const Case& c : cases) {
    const uint32_t colour = hosts::TerminalColour(c.rgb, c.depth);
    // The expected strings have ';' between numbers but none after the bracket, so the sequence is
    // opened first and substr(2) drops those two bytes.
    std::string out = "\x1b[";
    hosts::AppendForeground(out, colour, c.depth);
    hosts::AppendBackground(out, colour, c.depth);
    EXPECT_EQ(out.substr(2), c.expected);
  }
  std::string out = "\x1b[";
  // The default colour has no RGB, so it skips TerminalColour.
  hosts::AppendForeground(out, hosts::kDefaultColour, ColourDepth::kTrueColour);
  hosts::AppendBackground(out, hosts::kDefaultColour, ColourDepth::k16);
  EXPECT_EQ(out.substr(2), "39;49");
}

}  // namespace
