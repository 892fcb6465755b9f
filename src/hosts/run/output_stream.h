// Opening a FIFO or a character device to write to, without waiting
// forever: a FIFO nobody reads yet is waited on for a while, and said so.
#pragma once

#include <string>

namespace hosts {

// How long a FIFO's reader is waited for, and after how long without one
// a line on stderr says that the program waits.
inline constexpr int kReaderWaitSeconds = 10;
inline constexpr int kReaderWaitNoticeMilliseconds = 500;

// The descriptor of `path` opened for writing (blocking writes), or -1
// and the reason in `error`. A signal caught while waiting ends the wait.
int OpenOutputStream(const std::string& path, std::string& error, int wait_seconds = kReaderWaitSeconds);

}  // namespace hosts
