// libav explains its failures only in its log. Its log is kept quiet and
// the last error line is kept for the one-line message that names the file.
#pragma once

#include <string>

namespace hosts {

void RouteLibavLogToErrorCapture();

// The last error line libav logged since the previous call, or "".
std::string TakeLibavError();

// `what` failed with libav's error code `code`: one line, with the logged
// detail when there is one.
std::string LibavFailure(const std::string& what, int code);

}  // namespace hosts
