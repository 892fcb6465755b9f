// Prints a digest of the display after every frame of a whole intro run:
// video memory and the DAC, one line per frame. Two builds whose listings
// are equal have shown the same frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hosts/run/run_intro.h"

namespace {

uint64_t Mix(uint64_t hash, const uint8_t* bytes, size_t length) {
  constexpr uint64_t kPrime = 0x100000001b3ull;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * kPrime;
  }
  for (; i < length; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

class DigestObserver final : public pc::MachineObserver {
 public:
  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override {
    uint64_t hash = 0xcbf29ce484222325ull;
    hash = Mix(hash, machine.VideoMemory().data(), machine.VideoMemory().size());
    hash = Mix(hash, machine.TheDac().Colours()[0].data(), sizeof(pc::DacColours));
    std::printf("%u %016llx\n", frame, static_cast<unsigned long long>(hash));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_digest KEY_AFTER\n");
    return 2;
  }
  hosts::RunDescription run;
  run.key_after = uint32_t(std::strtoul(argv[1], nullptr, 10));
  pc::Machine machine;
  DigestObserver observer;
  const uint8_t exit_code = hosts::RunIntroOn(machine, run, &observer);
  std::printf("frames %u exit %u\n", machine.FramesCompleted(), unsigned(exit_code));
  return 0;
}
