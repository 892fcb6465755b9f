// A digest of what the display shows after every frame of a whole run:
// video memory and the DAC, one line per frame ("FRAME HASH"), then
// "frames N exit C". Two builds whose lines are equal have shown the same
// frames. No test framework here: bench/frame_digest prints the same lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hosts/run/run_intro.h"
#include "platform/pc/machine.h"

namespace testing_support {

// FNV-1a over eight bytes at a time, then the rest byte by byte. A
// multiplication carries a change only upwards, so each word's step also
// folds the high half down: two changed words cannot cancel out in the
// high bits alone.
inline uint64_t MixDigest(uint64_t hash, const uint8_t* bytes, size_t length) {
  constexpr uint64_t kPrime = 0x100000001b3ull;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * kPrime;
    hash ^= hash >> 32;
  }
  for (; i < length; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

inline uint64_t DisplayDigest(const pc::Machine& machine) {
  uint64_t hash = 0xcbf29ce484222325ull;
  hash = MixDigest(hash, machine.VideoMemory().data(), machine.VideoMemory().size());
  return MixDigest(hash, machine.TheDac().Colours()[0].data(), sizeof(pc::DacColours));
}

// `before_digest`, when given, sees the machine after each frame just
// before its digest is taken.
inline std::vector<std::string> FrameDigests(const hosts::RunDescription& run,
                                             const std::function<void(pc::Machine&, uint32_t)>& before_digest = {}) {
  class Digests final : public pc::MachineObserver {
   public:
    Digests(std::vector<std::string>& lines, const std::function<void(pc::Machine&, uint32_t)>& before)
        : lines_(lines), before_(before) {}
    void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override {
      if (before_) before_(machine, frame);
      char line[40];
      std::snprintf(line, sizeof line, "%u %016llx", frame, static_cast<unsigned long long>(DisplayDigest(machine)));
      lines_.push_back(line);
    }

   private:
    std::vector<std::string>& lines_;
    const std::function<void(pc::Machine&, uint32_t)>& before_;
  };
  std::vector<std::string> lines;
  pc::Machine machine;
  Digests observer(lines, before_digest);
  const uint8_t exit_code = hosts::RunIntroOn(machine, run, &observer);
  lines.push_back("frames " + std::to_string(machine.FramesCompleted()) + " exit " + std::to_string(exit_code));
  return lines;
}

}  // namespace testing_support
