// Runs a command for a test: its output into files, optionally with a
// pseudo-terminal as its controlling terminal, always bounded in time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ChildSpec {
  std::vector<std::string> argv;
  std::vector<std::string> unset_env;  // names removed from the environment
  std::vector<std::pair<std::string, std::string>> set_env;
  std::string stdout_path = "/dev/null";
  std::string stderr_path = "/dev/null";
  std::string working_directory;      // empty: the test's own
  bool controlling_terminal = false;  // a new session on a fresh pty
  int cpu = -1;                       // >= 0: runs on this CPU only
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildSpec& spec);
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status, 128 + n when killed by signal n; empty while it still
  // runs after `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();
  void Signal(int signal);
  // What the child wrote to its terminal so far, carriage returns dropped.
  std::string TerminalOutput();

 private:
  pid_t pid_ = -1;
  int pty_master_ = -1;
  std::optional<int> status_;
  std::string terminal_output_;
};

}  // namespace testing_support
