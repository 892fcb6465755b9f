// The terminal's charset and kind, from the locale and TERM: UTF-8, or the
// half block as the locale's own byte, or none; and the terminals that
// cannot show the intro at all.
#include "hosts/cells/terminal_charset.h"

#include <gtest/gtest.h>

#include "hosts/cells/cell_grid.h"
#include "hosts/cells/terminal_colours.h"

namespace {

TEST(TerminalCharsetTest, TheHalfBlockIsWrittenInTheLocalesOwnCharsetOrNotAtAll) {
  struct Case {
    const char* codeset;
    const char* term;
    std::string half_block;  // as written; "?" where the charset has none
  };
  const Case cases[] = {
      {"UTF-8", "xterm-256color", "\xE2\x96\x80"},
      {"utf8", "xterm", "\xE2\x96\x80"},
      {"KOI8-R", "xterm", "\x8B"},          // KOI8-R's own block elements
      {"IBM437", "xterm", "\xDF"},          // CP437
      {"ANSI_X3.4-1968", "xterm", "?"},     // LANG=C
      {"ISO-8859-1", "xterm", "?"},         // Latin-1 has no blocks
      {"ANSI_X3.4-1968", "linux", "\xDF"},  // the console's CP437 font
      {"ISO-8859-1", nullptr, "?"},
  };
  for (const Case& c : cases) {
    const hosts::TerminalCharset charset = hosts::CharsetFor(c.codeset, c.term);
    std::string out;
    hosts::AppendGlyph(out, 'A', charset);
    hosts::AppendGlyph(out, hosts::kUpperHalfBlock, charset);
    EXPECT_EQ(out, "A" + c.half_block) << c.codeset << " " << (c.term ? c.term : "(unset)");
    EXPECT_EQ(charset.HasHalfBlock(), c.half_block != "?") << c.codeset;
  }
}

TEST(TerminalCharsetTest, TerminalsWithoutCursorAddressingOrColoursAreRefused) {
  struct Case {
    const char* term;
    bool colours_given;
    bool refused;
  };
  const Case cases[] = {
      {"xterm-256color", false, false},
      {"linux", false, false},
      {"screen", false, false},
      {"tmux-256color", false, false},
      {nullptr, false, true},
      {"", false, true},
      {"dumb", false, true},
      {"dumb", true, true},
      {"vt100", false, true},
      {"vt220-8bit", false, true},
      {"xterm-mono", false, true},
      {"vt100", true, false},
      {"vt100x", false, false},
  };
  for (const Case& c : cases) {
    const std::string why = hosts::WhyTerminalCannotPlay(c.term, c.colours_given);
    EXPECT_EQ(!why.empty(), c.refused) << (c.term ? c.term : "(unset)") << ": " << why;
    if (c.term && *c.term && c.refused) {
      EXPECT_NE(why.find(c.term), std::string::npos) << why;
    }
  }
}

}  // namespace
