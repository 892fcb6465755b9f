/*
 * Chooses how glyphs are encoded from the codeset's name and TERM, then writes them one at a time
 * in that encoding. A glyph that the charset cannot carry becomes one '?', so each call still
 * fills a cell.
 */
#include "hosts/cells/terminal_charset.h"

#include <cctype>
#include <clocale>
#include <cstring>

#include "hosts/cells/cell_grid.h"
#include "hosts/display/cp437.h"
#include "hosts/os/charset.h"

namespace hosts {

namespace {
// Drops punctuation and case, so "UTF-8" and "utf8" compare equal.
bool NamesUtf8(std::string codeset) {
  std::string letters;
  for (char c : codeset)
    if (std::isalnum(static_cast<unsigned char>(c))) letters += char(std::tolower(static_cast<unsigned char>(c)));
  return letters == "utf8";
}

// The half block in `codeset`.
unsigned char HalfBlockIn(const std::string& codeset) { return os::SingleByteIn(codeset, "\xE2\x96\x80"); }

}  // namespace

TerminalCharset CharsetFor(const std::string& codeset, const char* term) {
  if (NamesUtf8(codeset)) return {};
  TerminalCharset charset{false, HalfBlockIn(codeset)};
  // Used only when the codeset itself offers no byte for the half block.
  if (charset.half_block == 0 && term && std::strcmp(term, "linux") == 0) charset.half_block = 0xDF;
  return charset;
}

TerminalCharset LocaleCharset(const char* term) { return CharsetFor(os::TerminalCodeset(), term); }

void AppendGlyph(std::string& out, char32_t glyph, const TerminalCharset& charset) {
  if (charset.utf8) {
    out += Utf8(glyph >= 0x20 && glyph != 0x7F ? glyph : U'?');
  } else if (charset.code_page_437) {
    // The glyphs at the control bytes' codes (01h-1Fh, 7Fh) would be acted
    // on by the caller's terminal, not drawn.
    const std::optional<uint8_t> code = Cp437Code(glyph);
    // The range is tested on the code page byte, not on the glyph, whose own value may be far
    // above 7Fh.
    out += code && *code >= 0x20 && *code != 0x7F ? char(*code) : '?';
  } else if (glyph >= 0x20 && glyph < 0x7F) {
    out += char(glyph);
  } else {
    out += glyph == kUpperHalfBlock && charset.half_block ? char(charset.half_block) : '?';
  }
}

}  // namespace hosts
