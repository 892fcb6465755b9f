// Runs the whole intro on a fresh software PC and lets a test look at the
// machine after every frame.
#pragma once

#include <cstdint>
#include <functional>

#include "intro/intro_sequence.h"
#include "platform/pc/machine.h"
#include "platform/pc/program_runner.h"

namespace testing_support {

struct IntroRun {
  pc::MachineConfig config;
  // Called after every completed frame; may press keys or inspect memory.
  std::function<void(pc::Machine&, uint32_t frame)> after_frame;
  bool key_waiting_at_start = false;
};

class FrameHook final : public pc::MachineObserver {
 public:
  explicit FrameHook(const IntroRun& run) : run_(run) {}
  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override {
    if (run_.after_frame) run_.after_frame(machine, frame);
  }

 private:
  const IntroRun& run_;
};

inline constexpr uint16_t kSpace = 0x3920;

// Returns the exit code; the machine is left as the program left it.
inline uint8_t Run(const IntroRun& run, pc::Machine& machine) {
  FrameHook hook(run);
  machine.SetObserver(&hook);
  if (run.key_waiting_at_start) machine.Keyboard().Press(kSpace);
  const uint8_t code = pc::RunProgram(machine, intro::RunIntro);
  machine.SetObserver(nullptr);
  return code;
}

// A key press right after frame n.
inline std::function<void(pc::Machine&, uint32_t)> KeyAfter(uint32_t n) {
  return [n](pc::Machine& m, uint32_t frame) {
    if (frame == n) m.Keyboard().Press(kSpace);
  };
}

}  // namespace testing_support
