// Files that appear together or not at all, such as a made intro's program
// and page. Each is written whole and flushed under its temporary name in
// its own folder (output_temporary.h), and only then are they renamed, one
// after another, the file each replaces kept aside until all are in place.
// A failure before the last rename leaves every name as it was; a failed
// rename puts the files renamed before it back. Through a symbolic link the
// file it leads to is written and the link stays; a FIFO, a device, a
// folder, a socket, and two names of one file are refused before anything
// is written. SIGINT, SIGTERM and SIGHUP (on Windows the console's Ctrl+C,
// Ctrl-Break and closing) while the set is being written remove what it
// wrote so far and end the process with 128 + the signal (hosts/os/
// file_set.h); a run killed beyond catching leaves temporaries that the
// next one removes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hosts/os/file_set.h"

namespace hosts {

struct SetFile {
  std::string path;        // as given, and so as named in messages
  std::string_view bytes;  // held by the caller until the set is written
};

// The most files a set can have.
inline constexpr size_t kLargestFileSet = os::kMostSetFiles;

class OutputFileSet {
 public:
  explicit OutputFileSet(std::vector<SetFile> files);
  ~OutputFileSet();  // removes every temporary not renamed
  OutputFileSet(const OutputFileSet&) = delete;
  OutputFileSet& operator=(const OutputFileSet&) = delete;

  // Checks every name, then writes and flushes every temporary. "" or the
  // error line's end: "PATH: reason", PATH printable.
  std::string Prepare();
  // Renames every temporary, signals held off meanwhile. "" or the error
  // line's end; when a file could not be put back, it says what stands where.
  std::string Commit();

 private:
  struct Pending;
  std::string Check();
  std::string Rename();  // Commit's renames, interruptions held off
  std::string PutBack(size_t renamed);
  void Discard();

  std::vector<SetFile> files_;
  std::vector<Pending> pending_;
};

// Prepare, then Commit: "" or the error line's end.
std::string WriteFileSet(std::vector<SetFile> files);

}  // namespace hosts
