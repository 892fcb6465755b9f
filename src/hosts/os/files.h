// Output files as this system makes them: always binary (no line ends
// rewritten), never inherited by a program started meanwhile, a vanished
// reader reported as an error, and a finished file put in place over any
// file of that name.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace os {

// A new file at `path`, opened for writing; fails with EEXIST where one is
// there. The descriptor, or -1 with errno set.
int CreateNewFile(const std::string& path);

// An existing stream (a pipe, a character device) opened for writing; the
// descriptor, or -1 with errno set.
int OpenStream(const std::string& path);

// write(), a reader that went away reported as EPIPE, never by a signal
// that would end the process.
ssize_t WriteSome(int fd, const void* data, size_t size);

// Renames `from` to `to`, replacing a file already at `to`; 0, or an errno.
int RenameOver(const std::string& from, const std::string& to);

}  // namespace os
