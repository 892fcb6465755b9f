// One headless run of Debian's DOSBox with a configuration of its own: fixed
// cycles, no sound, a fresh temporary directory as drive C: that holds the
// project's DOS programs, and `exit` after the command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Well above what every frame of the intro needs to fit in one refresh.
inline constexpr int kTestCycles = 20000;
// What DOSBox's default, cycles=auto, gives a real-mode program.
inline constexpr int kDefaultCycles = 3000;

class DosboxSession {
 public:
  DosboxSession();
  ~DosboxSession();
  DosboxSession(const DosboxSession&) = delete;
  DosboxSession& operator=(const DosboxSession&) = delete;

  // Runs `command` at the C:\> prompt. False when DOSBox failed or ran
  // into the time limit.
  bool Run(const std::string& command, int cycles = kTestCycles, int time_limit_seconds = 60);

  // The file the run left on drive C:, if any.
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& name) const;
  // DOSBox's own output, for failure messages.
  std::string Log() const;

 private:
  std::filesystem::path dir_;
};

}  // namespace testing_support
