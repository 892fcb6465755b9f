#include "hosts/os/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace os {

std::string TerminalCodeset() {
  // Only the character type: numbers and messages stay as they are.
  std::setlocale(LC_CTYPE, "");
  return nl_langinfo(CODESET);
}

// By the C library's own conversion tables.
unsigned char SingleByteIn(const std::string& codeset, const char* utf8) {
  const iconv_t converter = iconv_open(codeset.c_str(), "UTF-8");
  if (converter == iconv_t(-1)) return 0;
  char in[8] = {};
  std::strncpy(in, utf8, sizeof in - 1);
  char out[8] = {};
  char* in_at = in;
  char* out_at = out;
  size_t in_left = std::strlen(in), out_left = sizeof out;
  const size_t converted = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  const bool one_byte = converted != size_t(-1) && in_left == 0 && out_at == out + 1;
  return one_byte ? static_cast<unsigned char>(out[0]) : 0;
}

}  // namespace os
