/*
 * Starts a command in a forked child and follows it until it ends. Redirection, environment and
 * directory are changed in the child, between fork and execv, so the test process keeps its own.
 * Wait reaps the child once and keeps the result in status_, on which Running and the destructor
 * rely. While it waits it also drains the terminal into terminal_output_.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace testing_support {

ChildProcess::ChildProcess(const ChildSpec& spec) {
  std::string slave_name;
  if (spec.controlling_terminal) {
    // Opened before the fork, so parent and child agree on the slave's name. O_CLOEXEC keeps the
    // master out of the executed command.
    pty_master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty_master_ >= 0 && grantpt(pty_master_) == 0 && unlockpt(pty_master_) == 0) slave_name = ptsname(pty_master_);
  }
  pid_ = fork();
  if (pid_ != 0) return;
  // The child.
  if (spec.controlling_terminal) {
    setsid();
    // A session leader's first terminal becomes its controlling terminal.
    const int slave = open(slave_name.c_str(), O_RDWR);
    if (slave < 0) _exit(125);
  }
  // The output files are opened before chdir, so relative paths start from the test's directory,
  // not the child's.
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(spec.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(spec.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0) _exit(125);
  if (spec.cpu >= 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(spec.cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(125);
  }
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  for (const std::string& name : spec.unset_env) unsetenv(name.c_str());
  for (const auto& [name, value] : spec.set_env) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv;
  for (const std::string& arg : spec.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  if (!spec.working_directory.empty() && chdir(spec.working_directory.c_str()) != 0) _exit(126);
  execv(argv[0], argv.data());
  // _exit leaves out the exit handlers and buffered output copied from the test process.
  _exit(127);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && Running()) {
    kill(pid_, SIGKILL);
    Wait(std::chrono::seconds(5));
  }
  if (pty_master_ >= 0) close(pty_master_);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // A child can be reaped only once, so later calls answer from status_.
  while (!status_) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    // Checked after waitpid, so a zero timeout still polls once, as Running needs.
    if (std::chrono::steady_clock::now() >= deadline) break;
    TerminalOutput();  // keeps the pty from filling up
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

bool ChildProcess::Running() { return !Wait(std::chrono::milliseconds(0)); }

void ChildProcess::Signal(int signal) { kill(pid_, signal); }

std::string ChildProcess::TerminalOutput() {
  if (pty_master_ < 0) return terminal_output_;
  char buffer[4096];
  pollfd fd{pty_master_, POLLIN, 0};
  while (poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN)) {
    const ssize_t n = read(pty_master_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (buffer[i] != '\r') terminal_output_ += buffer[i];
  }
  return terminal_output_;
}

}  // namespace testing_support
