// A name or a word the program echoes, made safe for a terminal and a log:
// one line, no control code that could move the cursor or colour the
// screen, and never a screenful. Plain C++ with no library behind it, so
// that every reader of user input can name what it read.
#pragma once

#include <cstddef>
#include <string>

namespace hosts {

// `text` as a one-line quotation: a line end as \n, a tab as \t, another
// C0 control or DEL as \xHH, a C1 control (U+0080-U+009F) as \uHHHH, a
// byte that is not part of well-formed UTF-8 as \xHH; at most `longest`
// bytes of it (and the rest of a UTF-8 character), then "...".
inline constexpr size_t kLongestEcho = 60;
std::string Printable(const std::string& text, size_t longest = kLongestEcho);

// A file's path in a message: room for any real one, but never a screenful.
inline constexpr size_t kLongestEchoedPath = 300;
inline std::string PrintablePath(const std::string& path) { return Printable(path, kLongestEchoedPath); }

// Whether `text` holds a control character: C0, DEL or C1.
bool HasControlCharacter(const std::string& text);

}  // namespace hosts
