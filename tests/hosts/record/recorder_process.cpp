/*
 * Starts a child process in a prepared setting and waits for it within a time limit. StartChild
 * copies the arguments and the environment, points the standard streams at /dev/null and at files
 * in the child's folder, and spawns it. The pid then goes to WaitForChild, which polls through
 * WaitUntil and both ends and reaps a child that overruns. FileText can read the captured output
 * afterwards.
 */
#include "recorder_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::vector<std::string> Environment(bool without_display) {
  std::vector<std::string> variables;
  for (char** v = environ; *v; ++v) {
    const std::string text(*v);
    // The "=" in each prefix keeps variables whose names merely begin the same way.
    if (without_display && (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY="))) continue;
    variables.push_back(text);
  }
  return variables;
}

// The pointers borrow the strings' own buffers, so the strings must stay alive and unchanged until
// the spawn is done. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}
}  // namespace

pid_t StartChild(const ChildSetup& setup) {
  std::vector<std::string> argv = setup.argv;
  std::vector<std::string> environment = Environment(setup.without_display);
  const std::string out = (setup.folder / "out").string(), err = (setup.folder / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added. The output files are opened before the folder
  // changes, so a relative setup.folder is still resolved from the parent's working folder.
  posix_spawn_file_actions_addchdir_np(&actions, setup.folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  // Ignored signals and the blocked mask survive an exec. Resetting both keeps the test runner's
  // own settings from deciding how the child reacts to a signal.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  const std::vector<char*> args = Pointers(argv);
  const std::vector<char*> env = Pointers(environment);
  // posix_spawn returns an error number and may leave pid unspecified on failure, hence the
  // explicit -1. It does no PATH search, so argv[0] must be a path.
  if (posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Needs a real pid: StartChild's -1 must be caught first, because wait4 and kill give -1 a wider
// meaning than one child.
std::optional<int> WaitForChild(pid_t pid, double seconds, rusage* usage) {
  rusage ignored{};
  int status = 0;
  // With WNOHANG wait4 returns 0 while the child runs and its pid once it has been reaped.
  if (WaitUntil([&] { return ::wait4(pid, &status, WNOHANG, usage ? usage : &ignored) == pid; }, seconds))
    return status;
  ::kill(pid, SIGKILL);
  ::wait4(pid, &status, 0, usage ? usage : &ignored);
  // The wait after SIGKILL blocks until the child is reaped, so no zombie is left and the usage is
  // still filled in.
  return std::nullopt;
}

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the deadline, so it runs at least once even with a limit of
  // zero.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing_support
