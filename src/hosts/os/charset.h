// The character set text reaches the user's terminal in.
#pragma once

#include <string>

namespace os {

// The charset's name: the locale's that the environment sets (LC_ALL,
// LC_CTYPE, LANG) on POSIX, as nl_langinfo(CODESET) gives it; the console's
// output code page on Windows ("UTF-8", or "CP437" and the like).
std::string TerminalCodeset();

// The one byte `utf8` (one character) is in `codeset`; 0 where it has none
// or the codeset is unknown.
unsigned char SingleByteIn(const std::string& codeset, const char* utf8);

}  // namespace os
