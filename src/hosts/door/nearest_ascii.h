// For a caller whose terminal takes only ASCII: each character of the text
// screen as the ASCII one that looks most like it.
#pragma once

#include <cstdint>

namespace hosts {

// `code`, a code page 437 character, as printable ASCII: itself from 20h to
// 7Eh; a letter without its accent, a line of box drawing as - = | or +,
// blocks and shades as #, and so on; a space for NUL and the no-break
// space; '?' for what looks like nothing in ASCII.
char NearestAscii(uint8_t code);

}  // namespace hosts
