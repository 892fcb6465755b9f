// A user's small text file read whole.
#pragma once

#include <string>
#include <string_view>

namespace hosts {

inline constexpr size_t kLargestTextFile = 64 * 1024;

// false with `error` one line ("FILE: cannot read it: reason", or too
// large); a FIFO or device is refused, never waited on.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// The byte-order mark Windows editors put before UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// `text` without a leading byte-order mark: it is no character of the text.
inline std::string WithoutByteOrderMark(const std::string& text) {
  return text.starts_with(kUtf8ByteOrderMark) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

}  // namespace hosts
