// The command's own exit statuses, next to the intro's exit codes (0, 4,
// 203, 255) that it hands on.
#pragma once

namespace hosts {

inline constexpr int kExitOutputFailed = 1;   // an output file could not be written
inline constexpr int kExitBadCommandLine = 2;  // one line on stderr names the bad option
inline constexpr int kExitNoWindow = 3;        // --window or --fullscreen could not open one
inline constexpr int kExitNoTerminal = 3;      // --terminal without a terminal on standard output
inline constexpr int kExitDisplayLost = 5;     // the X display connection was lost (server gone, xkill)
inline constexpr int kExitWindowClosed = 130;  // the window closed before the intro ended

}  // namespace hosts
