// How characters reach the terminal: in UTF-8, or as single bytes of the
// locale's own charset, in which the upper half block may have a byte (KOI8-R,
// CP437) or not (ASCII, ISO 8859-1). Without one the picture goes in whole
// cells, one colour each: half the vertical resolution, and no stray bytes.
// A DOS terminal takes every character of code page 437 as its byte.
#pragma once

#include <string>

namespace hosts {

struct TerminalCharset {
  bool utf8 = true;
  // The half block's byte where the charset is not UTF-8; 0 where it has none.
  unsigned char half_block = 0;
  // Every character code page 437 has goes as its byte, not only the half block.
  bool code_page_437 = false;
  bool HasHalfBlock() const { return utf8 || half_block != 0; }
};

// For the charset `codeset` names (as nl_langinfo(CODESET) does) on the
// terminal TERM names (nullptr when unset). The Linux console outside UTF-8
// mode shows its CP437 font, whose half block is DFh.
TerminalCharset CharsetFor(const std::string& codeset, const char* term);

// The charset of the locale the environment sets (LC_ALL, LC_CTYPE, LANG).
TerminalCharset LocaleCharset(const char* term);

// `glyph` as the charset writes it; '?' for anything it has no byte for.
// Outside UTF-8 only ASCII and the upper half block have bytes, unless the
// charset is code page 437, where all of its characters do. No control
// byte (below 20h, 7Fh) is ever written: a terminal would act on it.
void AppendGlyph(std::string& out, char32_t glyph, const TerminalCharset& charset);

}  // namespace hosts
