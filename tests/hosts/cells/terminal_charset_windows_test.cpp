// The half block in the console's code page, by Windows' own tables: the
// code pages that have it, those that do not, and names that are no code
// page.
#include <gtest/gtest.h>

#include "hosts/cells/cell_grid.h"
#include "hosts/cells/terminal_charset.h"

namespace {

TEST(TerminalCharsetTest, TheHalfBlockIsWrittenInTheConsolesCodePageOrNotAtAll) {
  struct Case {
    const char* codeset;
    std::string half_block;  // as written; "?" where the code page has none
  };
  const Case cases[] = {
      {"UTF-8", "\xE2\x96\x80"},
      {"CP437", "\xDF"},    // the console's own
      {"CP850", "\xDF"},    // Western Europe's console
      {"CP20866", "\x8B"},  // KOI8-R
      {"CP1252", "?"},      // Windows' Latin-1 has no blocks
      {"CP0", "?"},
      {"KOI8-R", "?"},  // iconv's name, no code page's
  };
  for (const Case& c : cases) {
    const hosts::TerminalCharset charset = hosts::CharsetFor(c.codeset, "xterm");
    std::string out;
    hosts::AppendGlyph(out, 'A', charset);
    hosts::AppendGlyph(out, hosts::kUpperHalfBlock, charset);
    EXPECT_EQ(out, "A" + c.half_block) << c.codeset;
    EXPECT_EQ(charset.HasHalfBlock(), c.half_block != "?") << c.codeset;
  }
}

}  // namespace
