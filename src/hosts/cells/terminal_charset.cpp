#include "hosts/cells/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstring>

#include "hosts/cells/cell_grid.h"
#include "hosts/display/cp437.h"

namespace hosts {

namespace {
bool NamesUtf8(std::string codeset) {
  std::string letters;
  for (char c : codeset)
    if (std::isalnum(static_cast<unsigned char>(c))) letters += char(std::tolower(static_cast<unsigned char>(c)));
  return letters == "utf8";
}

// The half block in `codeset`, by the C library's own conversion tables.
unsigned char HalfBlockIn(const std::string& codeset) {
  const iconv_t converter = iconv_open(codeset.c_str(), "UTF-8");
  if (converter == iconv_t(-1)) return 0;
  char in[] = "\xE2\x96\x80";
  char out[8] = {};
  char* in_at = in;
  char* out_at = out;
  size_t in_left = 3, out_left = sizeof out;
  const size_t converted = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  const bool one_byte = converted != size_t(-1) && in_left == 0 && out_at == out + 1;
  return one_byte ? static_cast<unsigned char>(out[0]) : 0;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}
}  // namespace

TerminalCharset CharsetFor(const std::string& codeset, const char* term) {
  if (NamesUtf8(codeset)) return {};
  TerminalCharset charset{false, HalfBlockIn(codeset)};
  if (charset.half_block == 0 && term && std::strcmp(term, "linux") == 0) charset.half_block = 0xDF;
  return charset;
}

TerminalCharset LocaleCharset(const char* term) {
  // Only the character type: numbers and messages stay as they are.
  std::setlocale(LC_CTYPE, "");
  return CharsetFor(nl_langinfo(CODESET), term);
}

void AppendGlyph(std::string& out, char32_t glyph, const TerminalCharset& charset) {
  if (charset.utf8) {
    AppendUtf8(out, glyph >= 0x20 && glyph != 0x7F ? glyph : U'?');
  } else if (charset.code_page_437) {
    // The glyphs at the control bytes' codes (01h-1Fh, 7Fh) would be acted
    // on by the caller's terminal, not drawn.
    const std::optional<uint8_t> code = Cp437Code(glyph);
    out += code && *code >= 0x20 && *code != 0x7F ? char(*code) : '?';
  } else if (glyph >= 0x20 && glyph < 0x7F) {
    out += char(glyph);
  } else {
    out += glyph == kUpperHalfBlock && charset.half_block ? char(charset.half_block) : '?';
  }
}

}  // namespace hosts
