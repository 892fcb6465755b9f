// The scroller message a user gives: 1 to 255 characters, each printable
// ASCII (32-126), from the command line or a UTF-8 file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosts {

// `text` as the message's characters, a leading byte-order mark not one of
// them; false with `error` one line naming `source` and the position (from
// 1) of the first character refused.
bool MessageFromText(const std::string& text, const std::string& source, std::vector<uint8_t>& message,
                     std::string& error);

// The message in the file `path`; one line end at the end of the file is
// not part of it.
bool LoadMessageFile(const std::string& path, std::vector<uint8_t>& message, std::string& error);

}  // namespace hosts
