// POSIX's side of the test support's commands: a shell command line run by
// /bin/sh in a folder.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

// This test process's id, for names of its own.
inline long TestProcessId() { return long(::getpid()); }

// Runs `command` (a shell command line) in `folder`, stdin from /dev/null,
// stdout and stderr into the files `out` and `err`: its exit status, or -1
// when it did not exit.
inline int RunCommandIn(const std::string& folder, const std::string& command, const std::string& out,
                        const std::string& err) {
  const std::string line = "cd '" + folder + "' && " + command + " >'" + out + "' 2>'" + err + "' </dev/null";
  const int raw = std::system(line.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace testing_support
