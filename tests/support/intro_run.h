// Runs the whole intro on a fresh software PC and lets a test look at the
// machine after every frame.
#pragma once

#include <cstdint>
#include <functional>

#include "hosts/run/run_intro.h"
#include "platform/pc/machine.h"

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

inline constexpr uint16_t kSpace = hosts::kScheduledKey;

// Returns the exit code; the machine is left as the program left it.
inline uint8_t Run(const IntroRun& run, pc::Machine& machine) {
  FrameHook hook(run);
  hosts::RunDescription keys;
  if (run.key_waiting_at_start) keys.key_after = 0;
  return hosts::RunIntroOn(machine, keys, &hook);
}

// A key press right after frame n.
inline std::function<void(pc::Machine&, uint32_t)> KeyAfter(uint32_t n) {
  return [n](pc::Machine& m, uint32_t frame) {
    if (frame == n) m.Keyboard().Press(kSpace);
  };
}

}  // namespace testing_support
