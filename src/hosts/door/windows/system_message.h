// Windows' words for an error code, for the door's one-line messages.
#pragma once

#include <string>

namespace hosts {

// The system's message for `code` (GetLastError's or WSAGetLastError's),
// one line, with the number: "The pipe has been ended. (109)".
std::string SystemMessage(unsigned long code);

}  // namespace hosts
