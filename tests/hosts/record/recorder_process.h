// The recorder run as a child process, as a user or a script runs it: its
// own folder, its output in files there, the watched signals at their
// defaults, and every wait bounded.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ChildSetup {
  std::vector<std::string> argv;
  std::filesystem::path folder;  // the working folder; stdout goes to "out" and stderr to "err" in it
  bool without_display = false;  // DISPLAY and WAYLAND_DISPLAY unset
};

// The child's pid, or -1.
pid_t StartChild(const ChildSetup& setup);

// Its wait status once it has ended, or nullopt (and it is killed) if it
// has not within `seconds`. `usage` receives its resource usage.
std::optional<int> WaitForChild(pid_t pid, double seconds, rusage* usage = nullptr);

// Polls `condition` until it holds or `seconds` have passed.
bool WaitUntil(const std::function<bool()>& condition, double seconds);

// The text of a file, "" when it cannot be read.
std::string FileText(const std::filesystem::path& path);

}  // namespace testing_support
