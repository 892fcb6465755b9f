// Output files as this system makes them: always binary (no line ends
// rewritten), never inherited by a program started meanwhile, a vanished
// reader reported as an error, and a finished file put in place over any
// file of that name.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace os {

// The longest name a file can have in a folder: NAME_MAX on Linux, and
// NTFS's limit.
inline constexpr size_t kLongestFileName = 255;

// The file at `path` created, or emptied where it is there, and opened for
// writing; never through a symbolic link. The descriptor, or -1 with errno
// set.
int CreateTemporary(const std::string& path);

// The file at `path` opened for reading, bytes as they are, without waiting
// on a FIFO's writer. The descriptor, or -1 with errno set.
int OpenInput(const std::string& path);

// Whether `path` names a device by its name alone, in any folder: Windows'
// NUL, CON, AUX, PRN, COM1-9 and LPT1-9, with any extension (none on
// POSIX, where a device is told by what stands there).
bool IsDeviceName(const std::string& path);

// Whether a stat() mode is a socket's (none is, on Windows).
bool IsSocketMode(unsigned mode);

// An existing stream (a pipe, a character device) opened for writing; the
// descriptor, or -1 with errno set.
int OpenStream(const std::string& path);

// write(), a reader that went away reported as EPIPE, never by a signal
// that would end the process.
ssize_t WriteSome(int fd, const void* data, size_t size);

// The standard streams as bytes, as on POSIX: Windows' C run-time would
// write every "\n" of a text shot to standard output as "\r\n" and end
// standard input at a ^Z. A console shows "\n" alone as a new line.
void StandardStreamsAsBytes();

// Renames `from` to `to`, replacing a file already at `to`; 0, or an errno.
int RenameOver(const std::string& from, const std::string& to);

}  // namespace os
