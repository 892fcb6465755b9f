/*
 * Names the console's code page and converts single characters to it through the system's tables.
 */
#include "hosts/os/charset.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace os {

std::string TerminalCodeset() {
  const UINT page = GetConsoleOutputCP();
  if (page == CP_UTF8) return "UTF-8";
  // Page 0 means there is no console to ask, so the OEM page stands in.
  return "CP" + std::to_string(page == 0 ? GetOEMCP() : page);
}

// By the system's own code page tables; "UTF-8" and "CPnnn" alone.
unsigned char SingleByteIn(const std::string& codeset, const char* utf8) {
  if (codeset.rfind("CP", 0) != 0) return 0;
  const UINT page = UINT(std::strtoul(codeset.c_str() + 2, nullptr, 10));
  wchar_t wide[4] = {};
  const int wide_length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, int(std::strlen(utf8)), wide, 4);
  // A character beyond U+FFFF takes two UTF-16 units and is refused.
  if (wide_length != 1 || page == 0) return 0;
  char out[8] = {};
  BOOL defaulted = FALSE;
  // Without best fit, a missing character sets `defaulted` instead of becoming a lookalike.
  const int n = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide, 1, out, sizeof out, nullptr, &defaulted);
  return n == 1 && !defaulted ? static_cast<unsigned char>(out[0]) : 0;
}

}  // namespace os
